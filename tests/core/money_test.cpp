#include "money/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "field/field_money.h"

namespace ranvelo {
namespace {

Money Raw(int64_t raw) {
  return Money::FromRaw(raw);
}
Money Yen(int64_t yen) {
  return Money::Yen(yen);
}

struct StepCase {
  std::string name;
  Money x, step, up, trunc;
};
// Printed by its name, not as the bytes of the object.
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name;
}

class StepTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepTest, RoundsUpAndTruncatesToTheStep) {
  const StepCase& c = GetParam();
  EXPECT_EQ(RoundUpToStep(c.x, c.step), c.up);
  EXPECT_EQ(TruncToStep(c.x, c.step), c.trunc);
}

INSTANTIATE_TEST_SUITE_P(
    Money, StepTest,
    testing::Values(StepCase{"zero", Yen(0), Yen(10'000), Yen(0), Yen(0)},
                    StepCase{"one_yen_starts_a_step", Yen(1), Yen(10'000), Yen(10'000), Yen(0)},
                    StepCase{"exact_multiple_stays", Yen(10'000), Yen(10'000), Yen(10'000),
                             Yen(10'000)},
                    StepCase{"finest_unit_above_a_multiple", Raw(100'000'001), Yen(10'000),
                             Yen(20'000), Yen(10'000)},
                    StepCase{"count_99_by_10", Money::Count(99), Money::Count(10),
                             Money::Count(100), Money::Count(90)},
                    StepCase{"count_101_by_20", Money::Count(101), Money::Count(20),
                             Money::Count(120), Money::Count(100)},
                    StepCase{"count_120_by_20", Money::Count(120), Money::Count(20),
                             Money::Count(120), Money::Count(120)},
                    StepCase{"999_by_1000", Yen(999), Yen(1'000), Yen(1'000), Yen(0)},
                    StepCase{"1999_by_1000", Yen(1'999), Yen(1'000), Yen(2'000), Yen(1'000)},
                    StepCase{"2000_by_1000", Yen(2'000), Yen(1'000), Yen(2'000), Yen(2'000)},
                    // Int cuts toward zero, also below zero: -2.7 steps -> Int -2, +1 -> -1.
                    StepCase{"negative_cuts_toward_zero", Raw(-27'000), Yen(1), Yen(-1), Yen(-2)}),
    [](const auto& param_info) { return param_info.param.name; });

struct RoundCase {
  std::string name;
  Money x, yen;
};
// Printed by its name, not as the bytes of the object.
void PrintTo(const RoundCase& c, std::ostream* os) {
  *os << c.name;
}

class RoundToYenTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToYenTest, HalvesGoToTheEvenYen) {
  EXPECT_EQ(RoundToYen(GetParam().x), GetParam().yen);
}

INSTANTIATE_TEST_SUITE_P(
    Money, RoundToYenTest,
    testing::Values(RoundCase{"p0_4", Raw(4'000), Yen(0)}, RoundCase{"p0_5", Raw(5'000), Yen(0)},
                    RoundCase{"p0_6", Raw(6'000), Yen(1)}, RoundCase{"p1_5", Raw(15'000), Yen(2)},
                    RoundCase{"p2_5", Raw(25'000), Yen(2)},
                    RoundCase{"p2_5001", Raw(25'001), Yen(3)},
                    RoundCase{"p3_5", Raw(35'000), Yen(4)}, RoundCase{"m0_5", Raw(-5'000), Yen(0)},
                    RoundCase{"m1_5", Raw(-15'000), Yen(-2)},
                    RoundCase{"m2_4", Raw(-24'000), Yen(-2)},
                    RoundCase{"m2_6", Raw(-26'000), Yen(-3)}),
    [](const auto& param_info) { return param_info.param.name; });

TEST(MoneyTest, ProductsAndQuotientsRoundOnceHalfToEven) {
  EXPECT_EQ(RoundToRaw(Yen(10) * Rate{2, 3}), Raw(66'667));
  EXPECT_EQ(RoundToRaw(Yen(20) * Rate{2, 3}), Raw(133'333));
  EXPECT_EQ(RoundToRaw(Yen(1) * Rate{7, 10}), Raw(7'000));
  EXPECT_EQ(RoundToRaw(Yen(1) * Rate{13, 10}), Raw(13'000));
  EXPECT_EQ(RoundToRaw(Yen(1'000) * Rate{3, 2}), Yen(1'500));
  EXPECT_EQ(RoundToRaw(Yen(1'000) * Rate{1, 2}), Yen(500));
  // Half a raw unit: 0.00005 yen goes to 0, 0.00015 yen to 0.0002 yen, and the same below zero.
  EXPECT_EQ(RoundToRaw(Raw(1) * Rate{1, 2}), Raw(0));
  EXPECT_EQ(RoundToRaw(Raw(3) * Rate{1, 2}), Raw(2));
  EXPECT_EQ(RoundToRaw(Raw(-3) * Rate{1, 2}), Raw(-2));
  EXPECT_EQ(RoundToRaw(Raw(-1) * Rate{1, 2}), Raw(0));
}

TEST(MoneyTest, AFormulaIsRoundedOnceAtTheEnd) {
  // n * 0.05 + 90,000: 240,000.5 and 240,001.5 go to the even yen.
  EXPECT_EQ(RoundToYen(Yen(3'000'010) * Rate{5, 100} + Yen(90'000)), Yen(240'000));
  EXPECT_EQ(RoundToYen(Yen(3'000'030) * Rate{5, 100} + Yen(90'000)), Yen(240'002));
  // Rounding 0.5 yen before adding the other 0.5 would give 0, not 1.
  EXPECT_EQ(RoundToYen(Raw(5'000) * Rate{1, 1} + Raw(5'000)), Yen(1));
}

TEST(MoneyTest, ArithmeticIsExactAndRefusesToWrap) {
  EXPECT_EQ(Yen(3) + Raw(1), Raw(30'001));
  EXPECT_EQ(Yen(3) - Yen(5), Yen(-2));
  EXPECT_EQ(Yen(1'000) * 7, Yen(7'000));
  const Money max = Raw(std::numeric_limits<int64_t>::max());
  const Money min = Raw(std::numeric_limits<int64_t>::min());
  EXPECT_THROW(max + Raw(1), std::overflow_error);
  EXPECT_THROW(min - Raw(1), std::overflow_error);
  EXPECT_THROW(max * 2, std::overflow_error);
  EXPECT_THROW(RoundToRaw(max * Rate{3, 2}), std::overflow_error);
  EXPECT_THROW(Money::Yen(Money::kMaxWholeYen + 1), std::overflow_error);
  EXPECT_EQ(Money::Yen(Money::kMaxWholeYen).raw(), 922'337'203'685'477 * 10'000);
  EXPECT_LT(Yen(-1), Yen(0));
  EXPECT_LT(Raw(1), Yen(1));
}

TEST(MoneyTest, FieldValueConversionIsExactForWholeYen) {
  EXPECT_EQ(MoneyFromValue(0.0L), Money());
  const Money largest = MoneyFromValue(99'999'999'999.0L);
  EXPECT_EQ(largest.raw(), 999'999'999'990'000);
  EXPECT_EQ(MoneyToValue(largest), 99'999'999'999.0L);
  // Every whole yen of the fields round-trips.
  for (int64_t yen : {1LL, 10LL, 1'234'567LL, 3'000'010LL, 12'345'678'901LL, 99'999'999'998LL}) {
    EXPECT_EQ(MoneyToValue(MoneyFromValue(static_cast<long double>(yen))),
              static_cast<long double>(yen))
        << yen;
  }
}

TEST(MoneyTest, FieldValuesWithMoreDecimalsAreRoundedToFour) {
  EXPECT_EQ(MoneyFromValue(2.5L).raw(), 25'000);
  EXPECT_EQ(MoneyFromValue(0.1L).raw(), 1'000);
  EXPECT_EQ(MoneyFromValue(1.0L / 3.0L).raw(), 3'333);
  EXPECT_EQ(MoneyFromValue(2.0L / 3.0L).raw(), 6'667);
  // 0.00005 and 0.00015 are not exact in binary; an exact half of a raw unit is, and goes even.
  EXPECT_EQ(MoneyFromValue(0.5L / 10'000).raw(), 0);
  EXPECT_EQ(MoneyFromValue(1.5L / 10'000).raw(), 2);
  EXPECT_EQ(MoneyFromValue(-1.5L / 10'000).raw(), -2);
  EXPECT_EQ(MoneyToValue(Raw(66'667)), 66'667.0L / 10'000.0L);
}

TEST(MoneyTest, ConversionOutOfRangeIsAnErrorNotAWrap) {
  EXPECT_THROW(MoneyFromValue(1e15L), std::range_error);
  EXPECT_THROW(MoneyFromValue(-1e15L), std::range_error);
  EXPECT_THROW(MoneyFromValue(std::numeric_limits<long double>::infinity()), std::range_error);
  EXPECT_THROW(MoneyFromValue(std::numeric_limits<long double>::quiet_NaN()), std::range_error);
  // The largest amount still inside the range converts.
  EXPECT_EQ(MoneyFromValue(900'000'000'000'000.0L).raw(), 9'000'000'000'000'000'000);
}

}  // namespace
}  // namespace ranvelo
