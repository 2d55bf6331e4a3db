#include "fees/out_of_court.h"

#include <gtest/gtest.h>

#include <vector>

#include "calendar/clock.h"
#include "money/money_text.h"
#include "test_money.h"

namespace ranvelo {
namespace {

using testing_support::M;

TEST(ConstructionBoardFeesTest, AgreesWithTheScheduleAtEveryBound) {
  struct Case {
    const char *amount, *mediation, *conciliation, *arbitration;
  };
  const std::vector<Case> cases = {
      {"0", "10000", "20000", "50000"},
      {"1", "10000", "20000", "50000"},
      {"999999", "10000", "20000", "50000"},
      {"1000000", "10000", "20000", "50000"},  // n = 100 stays in the lower band
      {"1000000.5", "10020", "20040", "50100"},
      {"1000001", "10020", "20040", "50100"},
      {"1010000", "10020", "20040", "50100"},
      {"1234567", "10480", "20960", "52400"},
      {"4999999", "18000", "36000", "90000"},
      {"5000000", "18000", "36000", "90000"},
      {"5000001", "18015", "36025", "90060"},
      {"24999999", "48000", "86000", "210000"},
      {"25000000", "48000", "86000", "210000"},
      {"25000001", "48010", "86025", "210060"},
      {"99999999", "123000", "273500", "660000"},
      {"100000000", "123000", "273500", "660000"},
      {"100000001", "123010", "273515", "660020"},
      {"123456789", "146460", "308690", "706920"},
      {"99999999999", "100023000", "150123500", "200460000"},
  };
  for (const Case& c : cases) {
    const ConstructionBoardResult r = ConstructionBoardFees(M(c.amount));
    EXPECT_EQ(PlainDecimal(r.mediation), c.mediation) << c.amount;
    EXPECT_EQ(PlainDecimal(r.conciliation), c.conciliation) << c.amount;
    EXPECT_EQ(PlainDecimal(r.arbitration), c.arbitration) << c.amount;
  }
}

TEST(BarCentreFeesTest, AgreesWithBothSchedulesAtEveryBound) {
  struct Case {
    const char *amount, *tokyo, *daiichi_daini;
  };
  const std::vector<Case> cases = {
      {"0", "0", "0"},
      {"999", "0", "0"},
      {"999.9999", "0", "0"},
      {"1000", "80", "80"},
      {"12345", "960", "960"},
      {"1249999", "99920", "99920"},
      {"1250000", "100000", "100000"},
      {"3000999", "100000", "240000"},
      {"3001000", "100000", "240030"},
      {"4999999", "100000", "299970"},
      {"5000000", "150000", "300000"},  // Tokyo: a bound belongs to the upper band
      {"14999999", "150000", "599970"},
      {"15000000", "150000", "600000"},
      {"15001000", "150010", "600020"},
      {"50001000", "500010", "1100007"},
      {"100000000", "1000000", "1450000"},
      {"100001000", "1000005", "1450005"},
      {"1000001000", "5500005", "5950003"},
      {"99999999999", "500499995", "302949997"},
  };
  for (const Case& c : cases) {
    const auto rows = BarCentreFees(M(c.amount));
    EXPECT_EQ(PlainDecimal(rows[0].settlement), c.tokyo) << c.amount;
    EXPECT_EQ(PlainDecimal(rows[1].settlement), c.daiichi_daini) << c.amount;
    EXPECT_EQ(PlainDecimal(rows[2].settlement), c.daiichi_daini) << c.amount;
    for (const BarCentreRow& row : rows) {
      EXPECT_EQ(row.filing, M("10000"));
      EXPECT_EQ(row.hearing, M("5000"));
    }
  }
}

TEST(IndustrialPropertyFeesTest, AgreesWithTheScheduleAtEveryBound) {
  struct Case {
    const char *amount, *settlement;
  };
  const std::vector<Case> cases = {
      {"0", "0"},
      {"999", "0"},
      {"1000", "100"},
      {"12345", "1200"},
      {"2999999", "299900"},
      {"3000000", "300000"},
      {"3000999", "300000"},
      {"3001000", "300030"},
      {"99999999", "3209970"},
      {"100000000", "3210000"},
      {"100001000", "3210015"},
      {"99999999999", "1501709985"},
  };
  for (const Case& c : cases) {
    const IndustrialPropertyResult r = IndustrialPropertyFees(M(c.amount));
    EXPECT_EQ(r.hearing, M("30000")) << c.amount;
    EXPECT_EQ(PlainDecimal(r.settlement), c.settlement) << c.amount;
  }
}

TEST(NotarialDeedFeesTest, TheTableBeforeOctober2025AgreesAtEveryBound) {
  struct Case {
    const char *value, *contract, *will;
  };
  const std::vector<Case> cases = {
      {"0", "5000", "16000"},
      {"999999", "5000", "16000"},
      {"1000000", "5000", "16000"},  // a bound belongs to the lower band
      {"1000000.5", "7000", "18000"},
      {"1000000.0001", "7000", "18000"},
      {"1000001", "7000", "18000"},
      {"2000000", "7000", "18000"},
      {"2000001", "11000", "22000"},
      {"5000001", "17000", "28000"},
      {"10000001", "23000", "34000"},
      {"30000001", "29000", "40000"},
      {"50000001", "43000", "54000"},
      {"99999999", "43000", "54000"},
      {"100000000", "43000", "54000"},
      {"100000000.0001", "56000", "56000"},
      {"100000001", "56000", "56000"},
      {"150000000", "56000", "56000"},
      {"150000001", "69000", "69000"},
      {"299999999", "95000", "95000"},
      {"300000000", "95000", "95000"},
      {"300000001", "106000", "106000"},
      {"350000001", "117000", "117000"},
      {"999999999", "249000", "249000"},
      {"1000000000", "249000", "249000"},
      {"1000000001", "257000", "257000"},
      {"1050000001", "265000", "265000"},
      {"10000000000", "1689000", "1689000"},
      {"99999999999", "16089000", "16089000"},
  };
  for (const Case& c : cases) {
    const NotarialDeedResult r = NotarialDeedFees(M(c.value), CivilDate{2025, 9, 30});
    EXPECT_EQ(PlainDecimal(r.contract), c.contract) << c.value;
    EXPECT_EQ(PlainDecimal(r.will), c.will) << c.value;
  }
}

TEST(NotarialDeedFeesTest, TheTableFromOctober2025AgreesAtEveryBound) {
  struct Case {
    const char *value, *contract, *will;
  };
  const std::vector<Case> cases = {
      {"0", "3000", "16000"},
      {"500000", "3000", "16000"},  // a bound belongs to the lower band
      {"500000.0001", "5000", "18000"},
      {"1000000", "5000", "18000"},
      {"1000001", "7000", "20000"},
      {"2000001", "13000", "26000"},
      {"3000000", "13000", "26000"},
      {"5000001", "20000", "33000"},
      {"20000000", "26000", "39000"},
      {"30000001", "33000", "46000"},
      {"50000001", "49000", "62000"},
      {"100000000", "49000", "62000"},
      {"100000001", "64000", "64000"},
      {"150000001", "79000", "79000"},
      {"300000000", "109000", "109000"},
      {"300000001", "122000", "122000"},
      {"700000000", "213000", "213000"},
      {"1000000000", "291000", "291000"},
      {"1000000001", "300000", "300000"},
      {"2000000000", "471000", "471000"},
      {"99999999999", "18111000", "18111000"},
  };
  for (const Case& c : cases) {
    const NotarialDeedResult r = NotarialDeedFees(M(c.value), CivilDate{2025, 10, 1});
    EXPECT_EQ(PlainDecimal(r.contract), c.contract) << c.value;
    EXPECT_EQ(PlainDecimal(r.will), c.will) << c.value;
  }
}

TEST(NotarialDeedFeesTest, TheReferenceDateChoosesTheTable) {
  const Money value = M("3000000");
  EXPECT_EQ(NotarialDeedFees(value, CivilDate{2025, 9, 30}).contract, M("11000"));
  EXPECT_EQ(NotarialDeedFees(value, CivilDate{2025, 10, 1}).contract, M("13000"));
  EXPECT_EQ(NotarialDeedFees(value, CivilDate{2099, 12, 31}).contract, M("13000"));
  // Before the earliest table the program knows, that table.
  EXPECT_EQ(NotarialDeedFees(value, CivilDate{1990, 1, 1}).contract, M("11000"));
  EXPECT_EQ(NotarialDeedEdition(CivilDate{2025, 10, 1}).from, (CivilDate{2025, 10, 1}));
  EXPECT_NE(NotarialDeedEdition(CivilDate{2025, 10, 1}).basis.find("令和7年政令第263号"),
            std::string_view::npos);
}

TEST(CivilDateTest, ReadsOnlyRealDays) {
  EXPECT_EQ(ParseIsoDate("2025-10-01"), (CivilDate{2025, 10, 1}));
  EXPECT_EQ(ParseIsoDate("2024-02-29"), (CivilDate{2024, 2, 29}));
  EXPECT_EQ(ParseIsoDate("0001-01-01"), (CivilDate{1, 1, 1}));
  for (const char* bad : {"2025-02-29", "2025-13-01", "2025-1-01", "20251001", "2025-10-01x", "",
                          "abcd-ef-gh", "2025-00-10", "-001-01-01", "0000-01-01", "+202-01-01",
                          " 202-01-01", "2025-+1-01", "2025-01--1"}) {
    EXPECT_FALSE(ParseIsoDate(bad)) << bad;
  }
  EXPECT_EQ(IsoDate(CivilDate{2025, 9, 30}), "2025-09-30");
  EXPECT_EQ(JapaneseDate(CivilDate{2025, 10, 1}), "2025年10月1日");
  EXPECT_EQ(JapaneseDate(CivilDate{30, 1, 1}), "西暦30年1月1日");  // not 平成30年
  EXPECT_EQ(JapaneseDate(CivilDate{1000, 1, 1}), "1000年1月1日");
  const CivilDate today = TodayInJapan();
  EXPECT_GE(today, (CivilDate{2026, 1, 1}));
}

}  // namespace
}  // namespace ranvelo
