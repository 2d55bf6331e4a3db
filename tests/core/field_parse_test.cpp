#include "field/field_parse.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace ranvelo {
namespace {

TEST(ReadNumberTextTest, ReadsPastedText) {
  const std::vector<std::pair<std::string, long double>> cases = {
      {"", 0},
      {"1,234,567", 1234567},
      {"1234567", 1234567},
      {"123456789012", 123456789012.0L},  // the field caps it afterwards
      {"-500", -500},
      {"+7", 7},
      {"2.5", 2.5L},
      {"1,234.5", 1234.5L},
      {"0.1", 0.1L},  // the nearest extended number, as the field holds it
      {"１２３", 123},
      {"１，２３４", 1234},
      {"\\5,000", 5000},  // the yen sign of the Japanese character set
      {"¥5,000", 5000},
      {"￥5,000", 5000},
      {"$5,000", 5000},
      {"-1,234", -1234},
      {"5.", 5},
      {".5", 0.5L},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(ReadNumberText(text), value) << text;
  }
}

TEST(ReadNumberTextTest, AnythingElseReadsZero) {
  for (const char* text :
       {"1234,567", "12,34", ",123", "1,23,456", "1,234,", "1,234.5,6", "abc", "12a",
        "1e5",      "-",     "+",    ".",        "1.2.3",  "1-2",       "--5", "$$5",
        "5$",       "1 5",   "５円", "五",       "1\xff",  "\xC0\xB1"}) {  // "1" in an overlong
                                                                           // form is no digit
    EXPECT_EQ(ReadNumberText(text), 0) << text;
  }
}

TEST(ReadNumberTextTest, WhiteSpaceAroundTheNumberIsNotPartOfIt) {
  // A spreadsheet cell is copied with its line end.
  EXPECT_EQ(ReadNumberText("12345678\r\n"), 12345678);
  EXPECT_EQ(ReadNumberText(" \t\u3000\u00A51,234\n"), 1234);
  EXPECT_EQ(ReadNumberText("\r\n2.5\t"), 2.5L);
  // Only around it: inside, a space still makes the text no number; blank text reads 0.
  EXPECT_EQ(ReadNumberText("\u00A5 5,000"), 0);
  EXPECT_EQ(ReadNumberText("1 234"), 0);
  EXPECT_EQ(ReadNumberText(" \r\n\u3000"), 0);
}

TEST(ReadNumberTextTest, AFieldsOwnLeadingCharacterReplacesTheCurrencySigns) {
  EXPECT_EQ(ReadNumberText("#12", U'#'), 12);
  EXPECT_EQ(ReadNumberText("$12", U'#'), 0);
}

TEST(ReadNumberTextTest, HugeAndTinyNumbersStayFinite) {
  const std::string huge(5000, '9');
  EXPECT_GT(ReadNumberText(huge), 1e4000L);
  EXPECT_EQ(ReadNumberText("0." + std::string(6000, '0') + "1"), 0);
}

TEST(ReadPastedNumberTest, TheFieldsRulesFirstThenTheAmountReader) {
  const long double largest = std::numeric_limits<long double>::max();
  const std::vector<std::pair<std::string, std::optional<long double>>> cases = {
      // The field's rules read these; the amount reader would read some otherwise (a negative
      // amount it refuses; "1,234" both read alike).
      {"-500", -500},
      {"1,234", 1234},
      {"$5,000", 5000},
      {"", 0},
      {"123456789012", 123456789012},  // more digits than the field holds: the field caps it
      // The field's rules read no number; the amount reader reads these.
      {"1,000万円", 10000000},
      {"1億2,345万6,789", 123456789},
      {"1.5万", 15000},
      {"１２０万", 1200000},
      {"\"1,234,567\"", 1234567},
      {"1,234,567円", 1234567},
      {"¥1,234.5円", 1234.5L},
      {"1,234.56789円", 1234.5679L},  // the amount reader's four decimals
      // As documents and word processors write amounts.
      {"金1,000,000円", 1000000},
      {"12,345円也", 12345},
      {"金 12,345 円也", 12345},
      {"1,000万円（税込）", 10000000},
      {"1,000万円(税抜き)", 10000000},
      {"1,234\u00A0円", 1234},
      {"1,000 万円", 10000000},
      {"1億 2,345万", 123450000},
      {"1 億 2,345 万 6,789 円", 123456789},
      // A sign and a size alike with and without units, as the field's rules take them.
      {"-500円", -500},
      {"−1,000万円", -10000000},
      {"123,456,789,012円", largest},  // beyond any amount: the field caps it alike
      {"-123,456,789,012円", -largest},
      // Neither reads these.
      {"fee", std::nullopt},
      {"1234,567", std::nullopt},
      {"3万2億", std::nullopt},
      {"\"1,234", std::nullopt},
      {"1 234円", std::nullopt},            // a blank inside a number divides two numbers
      {"1,000万円（概算）", std::nullopt},  // a note that may change what is meant
      {"金円", std::nullopt},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(ReadPastedNumber(text), value) << text;
  }
}

}  // namespace
}  // namespace ranvelo
