#include "ini/ini_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ranvelo {
namespace {

TEST(IniFileNameTest, FollowsTheExecutablesName) {
  EXPECT_EQ(IniFileName("FEES.EXE"), "Fees.ini");
  EXPECT_EQ(IniFileName("fees.exe"), "Fees.ini");
  EXPECT_EQ(IniFileName("ranvelo"), "Ranvelo.ini");
  EXPECT_EQ(IniFileName("my.fees.EXE"), "My.fees.ini");
  EXPECT_EQ(IniFileName("計算ABC.EXE"), "計算abc.ini");  // only ASCII letters change case
  EXPECT_EQ(IniFileName("1Calc.exe"), "1calc.ini");
}

TEST(ParseIniIntegerTest, ReadsTheValueGrammar) {
  const std::vector<std::pair<std::string, std::optional<long>>> cases = {
      {"120", 120},
      {"-8", -8},
      {"+7", 7},
      {"0x64", 100},
      {"0X1f", 31},
      {"$1F", 31},
      {" 42 ", 42},
      {"\t80", 80},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"0x", std::nullopt},
      {"12abc", std::nullopt},
      {"0xZZ", std::nullopt},
      {"$", std::nullopt},
      {"-", std::nullopt},
      {"1 2", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseIniInteger(text), value) << text;
}

TEST(IniDocumentTest, FindsSectionsAndKeysInAnyCase) {
  const IniDocument ini("[Form]\r\nForm1.Top = 120\r\nform1.left=0x64\r\n[other]\r\nx=1\r\n");
  EXPECT_EQ(ini.Get("form", "form1.top"), "120");
  EXPECT_EQ(ini.Get("FORM", "FORM1.LEFT"), "0x64");
  EXPECT_EQ(ini.Get("form", "x"), std::nullopt);
  EXPECT_EQ(ini.Get("other", "x"), "1");
  EXPECT_EQ(ini.Get("missing", "x"), std::nullopt);
}

TEST(IniDocumentTest, AnUpdateLeavesEveryOtherByteAsItWas) {
  const std::string before =
      "; settings of the program\r\n"
      "[colours]\r\n"
      "Back=white\r\n"
      "\r\n"
      "[FORM]\r\n"
      "Form1.Top = 10\r\n"
      "; a note\r\n"
      "form1.left=20\r\n"
      "\r\n"
      "[tail]\n"
      "unix=line ends\n";
  IniDocument ini(before);
  ini.Set("form", "form1.top", "300");
  ini.Set("form", "form1.left", "-4");
  std::string expected = before;
  expected.replace(expected.find("Form1.Top = 10"), 14, "Form1.Top=300");
  expected.replace(expected.find("form1.left=20"), 13, "form1.left=-4");
  EXPECT_EQ(ini.Bytes(), expected);
}

TEST(IniDocumentTest, MissingSectionsAndKeysAreAdded) {
  IniDocument empty;
  empty.Set("form", "form1.top", "80");
  empty.Set("form", "form1.left", "90");
  EXPECT_EQ(empty.Bytes(), "[form]\r\nform1.top=80\r\nform1.left=90\r\n");

  IniDocument no_end("[other]\r\nx=1");
  no_end.Set("form", "form1.top", "5");
  EXPECT_EQ(no_end.Bytes(), "[other]\r\nx=1\r\n[form]\r\nform1.top=5\r\n");

  IniDocument in_section("[form]\r\nform1.top=1\r\n\r\n[next]\r\n");
  in_section.Set("form", "form1.left", "2");
  EXPECT_EQ(in_section.Bytes(), "[form]\r\nform1.top=1\r\nform1.left=2\r\n\r\n[next]\r\n");
}

TEST(IniDocumentTest, AByteOrderMarkIsReadPastAndKept) {
  // Editors that save as UTF-8 put a mark before the first section's header.
  IniDocument ini("\xEF\xBB\xBF[form]\r\nform1.top=120\r\n[other]\r\nx=1\r\n");
  EXPECT_EQ(ini.Get("form", "form1.top"), "120");
  ini.Set("form", "form1.top", "7");
  ini.Set("form", "form1.left", "8");
  EXPECT_EQ(ini.Bytes(), "\xEF\xBB\xBF[form]\r\nform1.top=7\r\nform1.left=8\r\n[other]\r\nx=1\r\n");
  EXPECT_EQ(ini.Bytes().find("[form]", 10), std::string::npos);  // no second section
}

}  // namespace
}  // namespace ranvelo
