#include "money/money_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "money/grouped_text.h"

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

TEST(ParseAmountTest, ReadsAmountsAsOfficesWriteThem) {
  const std::vector<std::pair<std::string, int64_t>> yen = {
      {"\"1,234,567\"", 1'234'567},  // a spreadsheet cell with commas
      {" \" 42 \"\r\n", 42},
      {"\u00A55,000", 5'000},  // ¥
      {"\uFFE55,000", 5'000},  // ￥
      {"\\5,000", 5'000},      // the yen sign of the Japanese character set
      {"5,000円", 5'000},
      {"\u00A5 5,000 円", 5'000},
      {"1,000万円", 10'000'000},
      {"1億2,345万6,789", 123'456'789},
      {"1億", 100'000'000},
      {"1億5", 100'000'005},
      {"2億3,000", 200'003'000},
      {"1万", 10'000},
      {"１２万３４５６", 123'456},  // full-width digits
      {"999億9999万9999", 99'999'999'999},
      {"9,999,999万", 99'999'990'000},
      {"\uFEFF1,000,000", 1'000'000},  // a byte-order mark from a file saved as UTF-8
      {"\uFEFF \"1,000\"", 1'000},
  };
  for (const auto& [text, amount] : yen) {
    const ParsedAmount parsed = ParseAmount(text);
    ASSERT_TRUE(parsed.amount.has_value()) << text << ": " << Describe(parsed.error);
    EXPECT_EQ(*parsed.amount, Money::Yen(amount)) << text;
  }
  // A fraction in the last part is exact in its place: 1.5万 is 15,000 yen.
  EXPECT_EQ(ParseAmount("1.5万").amount, Money::Yen(15'000));
  EXPECT_EQ(ParseAmount("1.23456789万").amount->raw(), 123'456'789);
  EXPECT_EQ(ParseAmount("1万2.5").amount->raw(), 100'025'000);
}

TEST(ParseAmountTest, WhatStaysAmbiguousIsRefusedAndSaysWhy) {
  const std::vector<std::pair<std::string, AmountError>> cases = {
      {"\"1,234", AmountError::kUnpairedQuote},
      {"1,234\"", AmountError::kUnpairedQuote},
      {"\"\"", AmountError::kEmpty},
      {"\"\"1\"\"", AmountError::kNotANumber},  // one pair only
      {"1万2億", AmountError::kUnitOrder},
      {"1万2万", AmountError::kUnitOrder},
      {"1億20,000万", AmountError::kPartTooLarge},
      {"1万23,456", AmountError::kPartTooLarge},
      {"1億123,456,789", AmountError::kPartTooLarge},
      {"1.5万2,000", AmountError::kFractionBeforeUnit},
      {"1000億", AmountError::kTooManyDigits},
      {"10,000,000万", AmountError::kTooManyDigits},
      {"万", AmountError::kNotANumber},
      {"1兆", AmountError::kNotANumber},
      {"円", AmountError::kNotANumber},
      {"\u00A5\u00A55", AmountError::kNotANumber},  // one yen sign
      {"-1万", AmountError::kNegative},
      {"\u00A5-500", AmountError::kNegative},
  };
  for (const auto& [text, error] : cases) {
    const ParsedAmount parsed = ParseAmount(text);
    EXPECT_FALSE(parsed.amount.has_value()) << text;
    EXPECT_EQ(parsed.error, error) << text;
    EXPECT_FALSE(Describe(parsed.error).empty());
  }
}

TEST(ParseAmountTest, EveryErrorSaysWhyInEnglishAndJapanese) {
  std::set<std::string_view> english, japanese;
  for (int e = 0; e <= static_cast<int>(AmountError::kNoArrow); ++e) {
    english.insert(Describe(static_cast<AmountError>(e)));
    japanese.insert(DescribeInJapanese(static_cast<AmountError>(e)));
  }
  // Each reason its own, none left to a default.
  const std::size_t errors = static_cast<std::size_t>(AmountError::kNoArrow) + 1;
  EXPECT_EQ(english.size(), errors);
  EXPECT_EQ(japanese.size(), errors);
  EXPECT_NE(DescribeInJapanese(AmountError::kTooManyDigits).find("99,999,999,999"),
            std::string_view::npos);
}

TEST(ParseAmountTest, LeadingZerosDoNotCountAsDigits) {
  EXPECT_EQ(ParseAmount("000099999999999").amount, Money::Yen(99'999'999'999));
}

TEST(UnitYenTextTest, WritesWholeTenThousandsWithTheirUnits) {
  const std::pair<Money, std::string> cases[] = {
      {Money::Yen(50'000'000), "5,000万円"},
      {Money::Yen(100'000'000), "1億円"},
      {Money::Yen(150'000'000), "1億5,000万円"},
      {Money::Yen(1'234'560'000), "12億3,456万円"},
      {Money::Yen(10'000), "1万円"},
      {Money::Yen(12'345), "12,345円"},  // not whole ten-thousands
      {Money::FromRaw(100'000'000'005), "10,000,000.0005円"},
      {Money(), "0円"},
  };
  for (const auto& [amount, text] : cases) EXPECT_EQ(UnitYenText(amount), text) << text;
}

}  // namespace
}  // namespace ranvelo
