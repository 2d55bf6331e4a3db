#include "fees/stamp.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "fees/calculators.h"
#include "money/money_text.h"
#include "test_money.h"

namespace ranvelo {
namespace {

using testing_support::M;

struct StampCase {
  const char* amount;
  std::array<const char*, 6>
      fees;  // complaint, appeal, final appeal, payment order, lease, concil.
};

// Amounts just below, at and above each bound of the schedule.
const std::vector<StampCase> kCases = {
    {"0", {"0", "0", "0", "0", "0", "0"}},
    {"1", {"1000", "1500", "2000", "500", "400", "500"}},
    {"100000", {"1000", "1500", "2000", "500", "400", "500"}},
    {"100000.0001", {"2000", "3000", "4000", "1000", "800", "1000"}},
    {"100001", {"2000", "3000", "4000", "1000", "800", "1000"}},
    {"990000", {"10000", "15000", "20000", "5000", "4000", "5000"}},
    {"990001", {"10000", "15000", "20000", "5000", "4000", "5000"}},
    {"1000000", {"10000", "15000", "20000", "5000", "4000", "5000"}},
    {"1000001", {"11000", "16500", "22000", "5500", "4400", "5500"}},
    {"1200000", {"11000", "16500", "22000", "5500", "4400", "5500"}},
    {"1200001", {"12000", "18000", "24000", "6000", "4800", "6000"}},
    {"1234567", {"12000", "18000", "24000", "6000", "4800", "6000"}},
    {"4990001", {"30000", "45000", "60000", "15000", "12000", "15000"}},
    {"5000000", {"30000", "45000", "60000", "15000", "12000", "15000"}},
    {"5000001", {"32000", "48000", "64000", "16000", "12800", "16000"}},
    {"10000000", {"50000", "75000", "100000", "25000", "20000", "25000"}},
    {"10000001", {"53000", "79500", "106000", "26500", "21200", "26200"}},
    {"123456789", {"392000", "588000", "784000", "196000", "156800", "161800"}},
    {"1000000000", {"3020000", "4530000", "6040000", "1510000", "1208000", "1213000"}},
    {"1000000001", {"3030000", "4545000", "6060000", "1515000", "1212000", "1217000"}},
    {"5000000000", {"11020000", "16530000", "22040000", "5510000", "4408000", "4413000"}},
    {"5000000001", {"11030000", "16545000", "22060000", "5515000", "4412000", "4417000"}},
    {"5010000001", {"11040000", "16560000", "22080000", "5520000", "4416000", "4421000"}},
    {"99999999999", {"106020000", "159030000", "212040000", "53010000", "42408000", "42413000"}},
};

TEST(StampFeesTest, AgreesWithTheScheduleAtEveryBound) {
  for (const StampCase& c : kCases) {
    const StampFeeResult r = StampFees(M(c.amount));
    const std::array<Money, 6> got = {r.complaint,     r.appeal,     r.final_appeal,
                                      r.payment_order, r.land_lease, r.conciliation};
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(PlainDecimal(got[i]), c.fees[i]) << "amount " << c.amount << ", result " << i;
    }
  }
}

// The fee of an amount in bracket i is the fee at the end of bracket i - 1 plus the band's
// amount per step for each started step of the excess: an independent way to the same results.
TEST(StampFeesTest, AgreesWithTheBracketFormOnAGridOfAmounts) {
  struct Bracket {
    int64_t over, step, complaint_before, per_step;
  };
  const Bracket brackets[] = {{0, 100'000, 0, 1'000},
                              {1'000'000, 200'000, 10'000, 1'000},
                              {5'000'000, 500'000, 30'000, 2'000},
                              {10'000'000, 1'000'000, 50'000, 3'000},
                              {1'000'000'000, 5'000'000, 3'020'000, 10'000},
                              {5'000'000'000, 10'000'000, 11'020'000, 10'000}};
  for (int64_t yen = 1; yen < 99'999'999'999; yen = yen * 3 / 2 + 7) {
    const Bracket* b = &brackets[0];
    for (const Bracket& candidate : brackets) {
      if (yen > candidate.over) b = &candidate;
    }
    const int64_t steps = (yen - b->over + b->step - 1) / b->step;
    const int64_t expected = b->complaint_before + b->per_step * steps;
    EXPECT_EQ(StampFees(Money::Yen(yen)).complaint, Money::Yen(expected)) << yen;
  }
}

TEST(StampFeesTest, NegativeAmountIsChargedAsZero) {
  const StampFeeResult r = StampFees(M("-5"));
  EXPECT_EQ(r.complaint, Money());
  EXPECT_EQ(r.conciliation, Money());
}

// A case filed under the 2026 law: the suit's total due is 別表第一's amount, the postage part
// for its way of filing, and 2,000 yen for each defendant beyond the first; the court's own row
// "10万まで" (書面 3,500, 電子 2,400) among the cases.
TEST(StampFeesTest, TheNewLawsTotalsByTheWayOfFilingAndTheDefendants) {
  constexpr CivilDate kToday{2026, 12, 16};
  const struct {
    const char* amount;
    Filing filing;
    int parties;
    CivilDate as_of;
    int64_t suit;
    bool others_confirmed;
  } cases[] = {
      {"100000", Filing::kPaper, 1, kToday, 3'500, false},   // the court's table
      {"100000", Filing::kOnline, 1, kToday, 2'400, false},  // the court's table
      {"100000", Filing::kPaper, 3, kToday, 7'500, false},   // + 2 × 2,000
      {"1000000", Filing::kOnline, 2, kToday, 13'400, false},
      {"786543000", Filing::kPaper, 1, kToday, 2'383'500, false},
      {"100000", Filing::kPaper, 1, {2026, 5, 21}, 3'500, false},  // from its first day
      // The day before, or a case first filed before it: 別表第一's amounts, all of them.
      {"100000", Filing::kPaper, 1, {2026, 5, 20}, 1'000, true},
      {"100000", Filing::kOldLaw, 3, kToday, 1'000, true},
      {"100000", Filing::kUnstated, 1, kToday, 1'000, true},
      {"0", Filing::kPaper, 2, kToday, 0, false},  // no claim, no fee
  };
  for (const auto& c : cases) {
    const Money amount = *ParseAmount(c.amount).amount;
    const FilingOptions filing{c.filing, c.parties};
    const CalculatorOutputs v = StampValues(amount, c.as_of, filing);
    const std::string what = std::string(c.amount) + " " + std::to_string(int(c.filing));
    EXPECT_EQ(v.values[0], Money::Yen(c.suit)) << what;
    for (std::size_t i = 1; i < v.count; ++i) {
      EXPECT_EQ(v.unconfirmed[i], !c.others_confirmed) << what << " value " << i;
    }
    // The working gives the same suit's total, and no figure where there is none.
    const CalculatorWorkings w = StampWorkings(amount, c.as_of, filing);
    EXPECT_EQ(w.value(0), v.values[0]) << what;
    for (std::size_t i = 1; i < w.count(); ++i) {
      EXPECT_EQ(w.confirmed(i), c.others_confirmed) << what;
      if (!w.confirmed(i)) {
        EXPECT_EQ(w.FormulaText(i), kUnconfirmedNewLaw);
      }
    }
  }
}

TEST(StampFeesTest, TheWorkingSaysWhatTheNewLawAddsAndWhatItRestsOn) {
  const Money amount = Money::Yen(100'000);
  // Without a way of filing, today: 別表第一's amount, the new law's totals beside it.
  const CalculatorWorkings today = StampWorkings(amount, {2026, 12, 16});
  EXPECT_EQ(today.value(0), Money::Yen(1'000));
  for (const char* said : {"書面申立て 3,500円・電子申立て 2,400円", "手数料額早見表",
                           "被告が1人増すごとに 2,000円"}) {
    EXPECT_NE(today.Text(0).find(said), std::string::npos) << said << "\n" << today.Text(0);
  }
  EXPECT_NE(today.Text(1).find("確認できていません"), std::string::npos) << today.Text(1);
  // Before the new law: nothing of it.
  const CalculatorWorkings before = StampWorkings(amount, {2026, 5, 20});
  for (std::size_t i = 0; i < before.count(); ++i) {
    EXPECT_EQ(before.Text(i).find("新法"), std::string::npos) << before.Text(i);
  }
  // On paper with two defendants: each part in the formula.
  const CalculatorWorkings paper = StampWorkings(amount, {2026, 12, 16}, {Filing::kPaper, 2});
  EXPECT_EQ(paper.FormulaText(0), "計算：0 + 1,000 × 1 + 2,500 + 2,000 × 1 = 5,500円");
  EXPECT_NE(paper.Text(0).find("1,100円低い"), std::string::npos);
  // What is confirmed, what is arithmetic on it and what is inferred, each said as such; the
  // published row and the published gap agree (3,500 − 2,400 = 1,100).
  for (const char* said :
       {"確認できるもの：裁判所「手数料額早見表」", "10万円までの行 書面 3,500円・電子 2,400円",
        "郵便費用相当額 書面 2,500円・電子 1,400円 はこの行から別表第一の 1,000円 を引いた計算",
        "ほかの訴額でも同じ額を加えるのは推定", "2,000円 は早見表の注の引用のみによる（未確認）"}) {
    EXPECT_NE(paper.Text(0).find(said), std::string::npos) << said << "\n" << paper.Text(0);
  }
  EXPECT_EQ(paper.Text(0).find("改正法の解説"), std::string::npos);
  const NewLawSuitFee on_paper = NewLawSuit(amount, Filing::kPaper, 1);
  const NewLawSuitFee online = NewLawSuit(amount, Filing::kOnline, 1);
  EXPECT_EQ(on_paper.total, Money::Yen(3'500));
  EXPECT_EQ(online.total, Money::Yen(2'400));
  EXPECT_EQ(on_paper.total - online.total, Money::Yen(1'100));
}

}  // namespace
}  // namespace ranvelo
