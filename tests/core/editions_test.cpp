// The program's clock, and every calculator on each side of every day a schedule or the
// consumption tax changed, and on a day years ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../common/dated_court_cases.h"
#include "calculation/calculation.h"
#include "calendar/clock.h"
#include "fees/calculators.h"
#include "fees/out_of_court.h"
#include "fees/working.h"
#include "money/money_text.h"

namespace ranvelo {
namespace {

TEST(ClockTest, TodayIsTheDayInJapanOfTheMomentATestFixes) {
  {
    const FixedClock clock(MomentInJapan({2025, 9, 30}, 23, 59));
    EXPECT_EQ(TodayInJapan(), (CivilDate{2025, 9, 30}));
    EXPECT_EQ(TimeOfDayInJapan(), "23:59:00");
    {
      // Midnight in Japan is 15:00 the day before in UTC.
      const FixedClock later(MomentInJapan({2025, 10, 1}));
      EXPECT_EQ(TodayInJapan(), (CivilDate{2025, 10, 1}));
      EXPECT_EQ(TimeOfDayInJapan(), "00:00:00");
      EXPECT_EQ(std::chrono::system_clock::to_time_t(Now()) % 86'400, 15 * 3'600);
    }
    EXPECT_EQ(TodayInJapan(), (CivilDate{2025, 9, 30}));  // the outer clock again
  }
  EXPECT_GE(TodayInJapan(), (CivilDate{2026, 12, 16}));  // the system's clock again
}

TEST(ClockTest, TheDayBeforeCrossesMonthsYearsAndLeapDays) {
  const std::pair<CivilDate, CivilDate> cases[] = {
      {{2025, 10, 1}, {2025, 9, 30}}, {{2024, 3, 1}, {2024, 2, 29}}, {{2023, 3, 1}, {2023, 2, 28}},
      {{2026, 1, 1}, {2025, 12, 31}}, {{1989, 4, 1}, {1989, 3, 31}}, {{2000, 3, 1}, {2000, 2, 29}},
  };
  for (const auto& [day, before] : cases) EXPECT_EQ(DayBefore(day), before) << IsoDate(day);
}

// Each day on which some schedule or the tax rate changed, as the data give them.
std::vector<CivilDate> EditionBounds() {
  std::vector<CivilDate> bounds;
  for (const ConsumptionTaxPeriod& p : ConsumptionTaxPeriods().subspan(1)) bounds.push_back(p.from);
  bounds.push_back(NotarialDeedEdition(CivilDate{9999, 12, 31}).from);
  bounds.push_back(kNewCourtFeeLaw);
  for (const Calculator& c : Calculators()) {
    if (c.known_from) bounds.push_back(*c.known_from);
  }
  std::sort(bounds.begin(), bounds.end());
  bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
  return bounds;
}

const Money kAmounts[] = {Money::Yen(1),
                          Money::Yen(999'999),
                          Money::Yen(3'000'000),
                          Money::Yen(50'000'000),
                          Money::Yen(123'456'789),
                          Money::Yen(1'000'000'001),
                          Money::FromRaw(123'456'789'012)};

// Every value and every working's text of a calculator.
std::vector<std::string> Everything(const Calculator& c, Money amount, CivilDate as_of) {
  std::vector<std::string> out;
  const CalculatorOutputs outputs = c.compute(c.InputOf(amount), as_of);
  const CalculatorWorkings workings = c.explain(c.InputOf(amount), as_of);
  for (std::size_t i = 0; i < outputs.count; ++i) {
    out.push_back(PlainDecimal(outputs.values[i]));
    out.push_back(workings.Text(i));
  }
  return out;
}

// The stamp calculator and the sums worked out from its table.
bool OnTheCourtsTable(const Calculator& c) {
  const CalculatorId id = IdOf(c);
  return id == CalculatorId::kStamp ||
         (id >= CalculatorId::kClaimChange && id <= CalculatorId::kUnvaluable);
}

TEST(EditionBoundsTest, ACalculationChangesAtABoundOnlyWhereItsScheduleOrTaxDoes) {
  const std::vector<CivilDate> bounds = EditionBounds();
  // The consumption tax of 3 %, 5 %, 8 % and 10 %; the stamp table the program knows first;
  // the notarial fees of 2025; the court fee law of 2026.
  const std::vector<CivilDate> law = {{1989, 4, 1},  {1997, 4, 1},  {2004, 1, 1}, {2014, 4, 1},
                                      {2019, 10, 1}, {2025, 10, 1}, {2026, 5, 21}};
  ASSERT_EQ(bounds, law);
  const CivilDate notarial = NotarialDeedEdition(CivilDate{9999, 12, 31}).from;
  for (const CivilDate bound : bounds) {
    const CivilDate before = DayBefore(bound);
    const bool tax_changes =
        ConsumptionTaxPeriodOn(before).rate.num != ConsumptionTaxPeriodOn(bound).rate.num;
    for (const Calculator& c : Calculators()) {
      for (const Money amount : kAmounts) {
        const auto on_before = Everything(c, amount, before);
        const auto on_bound = Everything(c, amount, bound);
        if (IdOf(c) == CalculatorId::kNotarial && bound == notarial) {
          EXPECT_NE(on_before, on_bound) << c.name << " " << PlainDecimal(amount);
          EXPECT_NE(on_before[1].find("2025年9月30日まで適用"), std::string::npos) << on_before[1];
          EXPECT_NE(on_bound[1].find("2025年10月1日から"), std::string::npos) << on_bound[1];
        } else if ((IdOf(c) == CalculatorId::kStamp || IdOf(c) == CalculatorId::kUnvaluable) &&
                   bound == CivilDate{2004, 1, 1}) {
          // Today's table replaces the one of 1980 and 1992: a suit's fee on a value above
          // 1,000,000 yen changes (9,300 → 11,000 at 1,067,000); 借地非訟 and conciliation had
          // no known figure before.
          if (amount > Money::Yen(1'000'000) || IdOf(c) == CalculatorId::kUnvaluable) {
            EXPECT_NE(on_before[0], on_bound[0]) << c.name << " " << PlainDecimal(amount);
          }
          EXPECT_EQ(on_before[8], "0");
          EXPECT_NE(on_before[9].find("見つかっていません"), std::string::npos) << on_before[9];
        } else if (OnTheCourtsTable(c) && bound == kNewCourtFeeLaw) {
          // The values stay 別表第一's; the workings say what the new law adds or leaves open.
          for (std::size_t i = 0; i < on_bound.size(); i += 2) {
            EXPECT_EQ(on_before[i], on_bound[i]) << c.name << " " << PlainDecimal(amount);
          }
          EXPECT_EQ(on_before[1].find("新法"), std::string::npos) << c.name;
          EXPECT_NE(on_bound[1].find("新法の事件"), std::string::npos) << c.name;
        } else {
          EXPECT_EQ(on_before, on_bound)
              << c.name << " " << IsoDate(bound) << " " << PlainDecimal(amount);
        }
        if (c.taxed && tax_changes) {
          const CalculatorOutputs v = c.compute(c.InputOf(amount), bound);
          const Money shown = ShownWholeYen(v.values[0]);
          if (shown > Money::Yen(100)) {
            EXPECT_NE(WithConsumptionTax(v.values[0], before).included,
                      WithConsumptionTax(v.values[0], bound).included)
                << c.name << " " << IsoDate(bound);
          }
        }
      }
    }
  }
}

TEST(EditionBoundsTest, YearsAheadEveryCalculatorComputesAsOnTheNewestBound) {
  const CivilDate newest = EditionBounds().back();
  const FixedClock clock(MomentInJapan({2046, 12, 16}, 9));
  const CivilDate today = TodayInJapan();
  ASSERT_EQ(today, (CivilDate{2046, 12, 16}));
  EXPECT_EQ(ConsumptionTaxPeriodOn(today).rate.num, ConsumptionTaxPeriodOn(newest).rate.num);
  for (const Calculator& c : Calculators()) {
    for (const Money amount : kAmounts) {
      EXPECT_EQ(Everything(c, amount, today), Everything(c, amount, newest)) << c.name;
    }
  }
}

// A suit's fee by the table of the day: each dated case gives its fee, or none where no table
// of that day is known, its working naming the table or why there is none.
TEST(EditionBoundsTest, ASuitsFeeIsTheTableOfTheDayBackTo1980) {
  for (const DatedCourtCase& c : ReadDatedCourtCases()) {
    const Calculator* calculator = FindCalculator(c.kind);
    ASSERT_NE(calculator, nullptr) << c.kind;
    const Calculation calc({IdOf(*calculator), calculator->InputOf(*ParseAmount(c.amount).amount),
                            *ParseIsoDate(c.as_of), true});
    const CalculatedValue suit = calc.value(0);
    const std::string working = calc.workings().Text(0);
    if (c.withholding) {
      ASSERT_TRUE(suit.withholding) << c.what;
      EXPECT_EQ(PlainDecimal(*suit.withholding), c.fee) << c.what;
      continue;
    }
    if (c.fee == "未確認") {
      EXPECT_FALSE(suit.confirmed) << c.what;
      EXPECT_NE(working.find("確認できていません"), std::string::npos) << c.what << working;
    } else {
      EXPECT_TRUE(suit.confirmed) << c.what;
      EXPECT_EQ(PlainDecimal(suit.exact), c.fee) << c.what << "\n" << working;
    }
    // Before today's table nothing is computed by it, and nothing is said to be.
    if (*ParseIsoDate(c.as_of) < CivilDate{2004, 1, 1}) {
      EXPECT_FALSE(calc.beforeKnownTables()) << c.what;
      EXPECT_FALSE(calc.value(5).confirmed) << c.what;  // the conciliation's earlier table
    }
  }
}

}  // namespace
}  // namespace ranvelo
