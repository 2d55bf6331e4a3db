#include "text/text.h"

#include <gtest/gtest.h>

#include <string>

namespace ranvelo {
namespace {

TEST(TextTest, OnlyValidUtf8IsValid) {
  EXPECT_TRUE(IsValidUtf8("訴状 fee 😀"));
  for (const char* bad : {"\xC0\xB1",          // "1" written in two bytes (overlong)
                          "\xE0\x80\xB1",      // the same in three
                          "\xED\xA0\x80",      // a surrogate
                          "\xF4\x90\x80\x80",  // beyond U+10FFFF
                          "\xE3\x81",          // cut short
                          "\x80", "\xFF"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
  }
  EXPECT_EQ(DecodeUtf8("a\xC0\xB1"
                       "b"),
            U"a\uFFFD\uFFFDb");  // each byte of it replaced
  std::string out;
  for (char32_t c : DecodeUtf8("訴😀x")) AppendUtf8(c, out);
  EXPECT_EQ(out, "訴😀x");
}

TEST(TextTest, FullWidthFormsFoldToAscii) {
  EXPECT_EQ(ToHalfWidth("１，２３４．５－＋"), "1,234.5-+");
  EXPECT_EQ(ToHalfWidth("ａＺ＼\u3000"), "aZ\\ ");
  EXPECT_EQ(ToHalfWidth("￥５円"), "￥5円");  // the full-width yen sign stays
  EXPECT_EQ(ToHalfWidth("\xC0\xB1"), "\uFFFD\uFFFD");
}

TEST(TextTest, BlanksAreTrimmedAtBothEndsOnly) {
  EXPECT_EQ(TrimBlank(std::string_view(" \t\u3000 1 2\r\n\u3000")), "1 2");
  EXPECT_EQ(TrimBlank(std::u32string_view(U"\u3000\t1 2\n")), U"1 2");
  EXPECT_EQ(TrimBlank(std::string_view(" \r\n")), "");
}

}  // namespace
}  // namespace ranvelo

namespace ranvelo {
namespace {

TEST(TextTest, ACountIsWholeAndInItsRangeNeverWrapped) {
  const std::pair<std::string_view, std::optional<int>> cases[] = {
      {"3", 3},    {" 3 ", 3},         {"0001", 1},   {"1000", 1000},     {"1001", {}},
      {"0", {}},   {"", {}},           {"e", {}},     {"1e", {}},         {"1e3", {}},
      {"--2", {}}, {"-2", {}},         {"+2", {}},    {"2.0", {}},        {"３", {}},
      {"abc", {}}, {"4294967298", {}}, {"1e400", {}}, {"2147483648", {}}, {"99999999999", {}},
  };
  for (const auto& [text, count] : cases) EXPECT_EQ(ParseCount(text, 1, 1000), count) << text;
}

}  // namespace
}  // namespace ranvelo
