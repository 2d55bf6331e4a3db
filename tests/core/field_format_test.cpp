/*
 * Checks how a number becomes a field's text. ShowValue returns the text together with the value
 * the field goes on holding, and the table compares both; FixedDigits is checked alone for its
 * rounding. The last test holds ShowValue against the core's own whole-yen rounding, so that a
 * field and a statement cannot differ.
 */
#include "field/field_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fees/working.h"
#include "field/field_money.h"
#include "money/grouped_text.h"
#include "money/money_text.h"

namespace ranvelo {
namespace {

// The main window's fields: 11 digits, whole yen, zero shown.
FieldSettings Whole11() {
  FieldSettings s;
  s.max_digits = 11;
  s.fix_decimal = 0;
  s.zero_display = true;
  s.permit_negative = false;
  return s;
}
// Leaves fix_decimal and permit_negative at the defaults of FieldSettings; the cases below count
// on those meaning free decimals and negatives kept.
FieldSettings Free(int max_digits) {
  FieldSettings s;
  s.max_digits = max_digits;
  s.zero_display = true;
  return s;
}

// value_after stands apart from value because the cap and a forbidden minus change the number
// itself, while rounding changes only the text.
struct ShowCase {
  const char* name;
  FieldSettings settings;
  long double value;
  std::string text;
  long double value_after;
};

TEST(ShowValueTest, RoundsForDisplayOnlyAndCapsTheValue) {
  FieldSettings no_zero = Whole11();
  no_zero.zero_display = false;
  FieldSettings negative = Free(11);
  FieldSettings no_comma = Whole11();
  no_comma.put_comma = false;
  FieldSettings leading = Whole11();
  leading.leading_char = U'¥';
  FieldSettings two_decimals = Free(11);
  two_decimals.fix_decimal = 2;

  // In a free field the twelve characters include the point but not the commas: 12345678.123456
  // keeps 12345678.123, eight digits, the point and three decimals. With eleven whole digits no
  // decimal fits, so 12345678901.5 shows as the rounded 12,345,678,902.
  const std::vector<ShowCase> cases = {
      {"zero", Whole11(), 0, "0", 0},
      {"zero_hidden", no_zero, 0, "", 0},
      {"below_half_shows_zero", Whole11(), 0.4L, "0", 0.4L},
      {"half_rounds_away", Whole11(), 0.5L, "1", 0.5L},
      {"grouped", Whole11(), 1234, "1,234", 1234},
      {"half_yen_up", Whole11(), 69135.5L, "69,136", 69135.5L},
      {"two_thirds", Whole11(), 65843.3333L, "65,843", 65843.3333L},
      {"capped", Whole11(), 1e12L, "99,999,999,999", 99999999999.0L},
      {"at_the_cap", Whole11(), 99999999999.0L, "99,999,999,999", 99999999999.0L},
      {"negative_turned_positive", Whole11(), -500, "500", 500},
      {"negative_kept", negative, -1234.5L, "-1,234.5", -1234.5L},
      {"negative_tiny", negative, -1e-12L, "-0", -1e-12L},
      {"free_quarter", Free(11), 1234.25L, "1,234.25", 1234.25L},
      {"free_third", Free(11), 1.0L / 3, "0.3333333333", 1.0L / 3},
      {"free_cut_to_12_chars", Free(11), 12345678.123456L, "12,345,678.123", 12345678.123456L},
      {"free_cut_drops_the_point", Free(11), 12345678901.5L, "12,345,678,902", 12345678901.5L},
      {"free_trailing_zeros_after_cut", Free(11), 1.10000000001L, "1.1", 1.10000000001L},
      // Eleven decimals do not fit in twelve characters; the cut leaves only zeros.
      {"free_cut_leaves_zeros", Free(11), 5e-11L, "0", 5e-11L},
      {"free_ten_decimals", Free(11), 1e-10L, "0.0000000001", 1e-10L},
      {"free_below_smallest", Free(11), 4e-11L, "0", 4e-11L},
      {"nine_digits_capped", Free(9), 1234567890, "999,999,999", 999999999},
      {"fraction_of_a_yen", Free(11), 0.6667L, "0.6667", 0.6667L},
      // 1.005 is 1.00499999... in binary; its first 18 digits are 1.005000..., which rounds up.
      {"eighteen_digits_decide", two_decimals, 1.005L, "1.01", 1.005L},
      {"fixed_two", two_decimals, 3, "3.00", 3},
      {"no_comma", no_comma, 1234567, "1234567", 1234567},
      {"leading_char", leading, 5000, "¥5,000", 5000},
  };
  for (const ShowCase& c : cases) {
    const ShownValue shown = ShowValue(c.value, c.settings);
    EXPECT_EQ(shown.text, c.text) << c.name;
    // Compared without tolerance: 65843.3333 must come back unrounded though the text says 65,843.
    EXPECT_EQ(shown.value, c.value_after) << c.name;
  }
}

TEST(ShowValueTest, WhileTypingAFractionTheTypedDecimalsShow) {
  // The third argument is the number of decimals typed so far; 0 still shows the point, and 2
  // keeps the last zero of 1.50, which the value alone could not tell.
  EXPECT_EQ(ShowValue(12, Free(11), 0).text, "12.");
  EXPECT_EQ(ShowValue(0, Free(11), 0).text, "0.");
  EXPECT_EQ(ShowValue(1.5L, Free(11), 2).text, "1.50");
}

TEST(FixedDigitsTest, RoundsHalfAwayFromZeroWithoutSignOrGrouping) {
  EXPECT_EQ(FixedDigits(2.5L, 0), "3");
  EXPECT_EQ(FixedDigits(-2.5L, 0), "3");
  EXPECT_EQ(FixedDigits(1234567.4L, 0), "1234567");
  // Rounding carries through the point into the whole digits, so the result can be longer than the
  // input's whole part suggests.
  EXPECT_EQ(FixedDigits(9.996L, 2), "10.00");
  EXPECT_EQ(FixedDigits(0.04L, 1), "0.0");
  EXPECT_EQ(FixedDigits(0.05L, 1), "0.1");
  EXPECT_EQ(FixedDigits(0, 3), "0.000");
}

// The core writes tax, statements and the page from the whole yen a field shows; it computes
// that on exact amounts. Both must agree for every value a calculator can give.
TEST(ShowValueTest, AWholeYenFieldShowsWhatTheCoreSaysItShows) {
  FieldSettings output;
  output.max_digits = 11;
  output.fix_decimal = 0;
  output.zero_display = true;
  std::vector<Money> values;
  // 999 rounded up needs a comma, 1,000. The largest is one yen below the eleven-digit cap, so
  // rounding up gives 99,999,999,999 and the cap never comes into the comparison.
  for (const int64_t yen : {0LL, 1LL, 2LL, 999LL, 69'135LL, 99'999'999'998LL}) {
    for (const int64_t fraction : {0LL, 1LL, 4'999LL, 5'000LL, 5'001LL, 9'999LL}) {
      values.push_back(Money::FromRaw(yen * Money::kRawPerYen + fraction));
    }
  }
  for (const Money v : values) {
    // One Money takes two ways: through long double and ShowValue, and through the exact
    // ShownWholeYen and Grouped. A conversion that moved a half yen to the other side would show
    // here.
    const ShownValue shown = ShowValue(MoneyToValue(v), output);
    EXPECT_EQ(shown.text, Grouped(ShownWholeYen(v))) << PlainDecimal(v);
  }
}

}  // namespace
}  // namespace ranvelo
