#include "money/money_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace ranvelo {
namespace {

TEST(PlainDecimalTest, WritesAtMostFourDecimalsWithoutTrailingZeros) {
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {0, "0"},
      {691'355'000, "69135.5"},
      {6'667, "0.6667"},
      {120'000'000, "12000"},
      {1, "0.0001"},
      {10, "0.001"},
      {-30'000, "-3"},
      {-5'000, "-0.5"},
      {std::numeric_limits<int64_t>::max(), "922337203685477.5807"},
      {std::numeric_limits<int64_t>::min(), "-922337203685477.5808"},
  };
  for (const auto& [raw, text] : cases) {
    EXPECT_EQ(PlainDecimal(Money::FromRaw(raw)), text) << raw;
    EXPECT_LE(text.size(), kPlainDecimalMax);
  }
}

TEST(ParseAmountTest, ReadsWhatAPersonWrites) {
  const std::vector<std::pair<std::string, int64_t>> cases = {
      {"0", 0},
      {"1234567", 12'345'670'000},
      {"1,234,567", 12'345'670'000},
      {"123,456", 1'234'560'000},
      {"1,000.5", 10'005'000},
      {"  42 \r", 420'000},
      {"007", 70'000},
      {"99999999999", 999'999'999'990'000},
      {"99,999,999,999.9999", 999'999'999'999'999},
      {"０．５", 5'000},              // full-width digits and point
      {"１，２３４", 12'340'000},     // full-width comma
      {"\u3000１２\u3000", 120'000},  // ideographic spaces around it
      // More than four decimals: rounded to four, halves to even.
      {"0.00005", 0},
      {"0.00015", 2},
      {"0.000150001", 2},
      {"0.000050001", 1},
      {"0.00004999", 0},
      {"2.99999", 30'000},
  };
  for (const auto& [text, raw] : cases) {
    const ParsedAmount parsed = ParseAmount(text);
    ASSERT_TRUE(parsed.amount.has_value()) << text;
    EXPECT_EQ(parsed.amount->raw(), raw) << text;
  }
}

TEST(ParseAmountTest, RefusesWhatIsNoAmountAndSaysWhy) {
  const std::vector<std::pair<std::string, AmountError>> cases = {
      {"", AmountError::kEmpty},
      {"   ", AmountError::kEmpty},
      {"abc", AmountError::kNotANumber},
      {"12a", AmountError::kNotANumber},
      {"1234,567", AmountError::kNotANumber},  // a group of four
      {"12,34", AmountError::kNotANumber},     // a group of two
      {",123", AmountError::kNotANumber},
      {"1,,234", AmountError::kNotANumber},
      {"1,234,", AmountError::kNotANumber},
      {"1.5.", AmountError::kNotANumber},
      {"1.2,3", AmountError::kNotANumber},
      {".5", AmountError::kNotANumber},
      {"5.", AmountError::kNotANumber},
      {"+5", AmountError::kNotANumber},
      {"1e5", AmountError::kNotANumber},
      {"-", AmountError::kNotANumber},
      {"円5", AmountError::kNotANumber},
      {"-500", AmountError::kNegative},
      {"－５００", AmountError::kNegative},  // full-width minus
      {"100000000000", AmountError::kTooManyDigits},
      {"123,456,789,012", AmountError::kTooManyDigits},
      {"99999999999.99995", AmountError::kTooManyDigits},  // rounds to twelve digits
  };
  for (const auto& [text, error] : cases) {
    const ParsedAmount parsed = ParseAmount(text);
    EXPECT_FALSE(parsed.amount.has_value()) << text;
    EXPECT_EQ(parsed.error, error) << text;
  }
}

TEST(ParseAmountTest, LeadingZerosDoNotCountAsDigits) {
  EXPECT_EQ(ParseAmount("000099999999999").amount, Money::Yen(99'999'999'999));
}

}  // namespace
}  // namespace ranvelo
