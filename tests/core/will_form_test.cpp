// A will's form read as every front end hands it over: the texts as typed, boxes as "1" or
// empty; the shared cases through it, and what it refuses beside which field.
#include "fees/will_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/will_cases.h"
#include "calculation/calculation.h"
#include "fees/calculators.h"

namespace ranvelo {
namespace {

FilledForm FormOf(const std::vector<std::string>& shares,
                  const std::vector<std::pair<std::string, std::string>>& fields = {}) {
  FilledForm form;
  for (const auto& [name, text] : fields) form.Set(name, text);
  auto& rows = form.RowsOf("heirs");
  for (const std::string& share : shares) rows.push_back({share});
  return form;
}

TEST(WillFormTest, EveryCaseOfTheTableReadAndComputedThroughTheForm) {
  for (const WillCase& c : ReadWillCases()) {
    std::vector<std::string> shares;
    for (std::size_t at = 0; at <= c.shares.size();) {
      std::size_t plus = c.shares.find('+', at);
      if (plus == std::string::npos) plus = c.shares.size();
      shares.push_back(c.shares.substr(at, plus - at));
      at = plus + 1;
    }
    FilledForm form = FormOf(shares);
    for (const std::string& o : c.options) {
      if (o == "travel" || o == "grave-keeper" || o == "revocation") form.Set(o, "1");
      if (o.starts_with("hours=")) form.Set("travel-hours", o.substr(6));
      if (o.starts_with("copies=")) form.Set("copies", o.substr(7));
    }
    const FormReading reading = CalculatorOf(CalculatorId::kNotarialWill).form->read(form);
    ASSERT_TRUE(reading.input) << c.what;
    const Calculation calculation(
        {CalculatorId::kNotarialWill, *reading.input, *ParseIsoDate(c.as_of)});
    EXPECT_EQ(calculation.value(0).exact, Money::Yen(c.total)) << c.what;
  }
}

TEST(WillFormTest, FlagsCountsAndTheHoursAskedOnlyOfATravellingNotary) {
  const WillReading read =
      ReadWillForm(FormOf({"6,000,000", "", "４，０００，０００"}, {{"grave-keeper", "はい"},
                                                                    {"revocation", "0"},
                                                                    {"travel", "1"},
                                                                    {"travel-hours", "５"},
                                                                    {"copies", ""}}));
  ASSERT_TRUE(read.will);
  EXPECT_EQ(read.will->shares, (std::vector<Money>{Money::Yen(6'000'000), Money::Yen(4'000'000)}));
  EXPECT_TRUE(read.will->options.names_grave_keeper);
  EXPECT_FALSE(read.will->options.revokes_earlier_will);
  EXPECT_TRUE(read.will->options.notary_travels);
  EXPECT_EQ(read.will->options.travel_hours, 5);
  EXPECT_EQ(read.will->options.copy_sheets, 0);  // empty: none
  // Hours typed while the notary does not travel are not read, not even when wrong.
  const WillReading stays = ReadWillForm(FormOf({"1,000"}, {{"travel-hours", "99"}}));
  ASSERT_TRUE(stays.will);
  EXPECT_EQ(stays.will->options.travel_hours, 0);
}

TEST(WillFormTest, WhatCannotBeReadIsRefusedBesideItsField) {
  struct Case {
    std::vector<std::string> shares;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string rows;  // where it is said: the row group, or empty for a field of the form
    int row;
    std::string field;
    std::string said;
  };
  const Case cases[] = {
      {{""}, {}, "heirs", 0, "share", "相続人・受遺者1の取り分を入力してください。"},
      {{}, {}, "heirs", 0, "share", "相続人・受遺者1の取り分を入力してください。"},
      {{"", ""}, {}, "heirs", 0, "share", "相続人・受遺者1の取り分を入力してください。"},
      {{"1,000", "x"}, {}, "heirs", 1, "share", "相続人・受遺者2の取り分"},
      {{"1,000", "-5"}, {}, "heirs", 1, "share", "相続人・受遺者2の取り分"},
      {{"1,000"},
       {{"travel", "1"}, {"travel-hours", "25"}},
       "",
       -1,
       "travel-hours",
       "日当の時間は0から24までの整数で"},
      {{"1,000"},
       {{"copies", "10000"}},
       "",
       -1,
       "copies",
       "正本・謄本の枚数は0から9,999までの整数で"},
      {{"1,000"}, {{"copies", "3枚x"}}, "", -1, "copies", "正本・謄本の枚数"},
      {{"1,000"}, {{"travel", "maybe"}}, "", -1, "travel", "公証人の出張（病院・自宅など）は"},
  };
  for (const Case& c : cases) {
    const WillReading read = ReadWillForm(FormOf(c.shares, c.fields));
    EXPECT_FALSE(read.will) << c.said;
    ASSERT_EQ(read.refusals.size(), 1u) << c.said;
    const FieldRefusal& r = read.refusals.front();
    EXPECT_EQ(r.rows, c.rows) << c.said;
    EXPECT_EQ(r.row, c.row) << c.said;
    EXPECT_EQ(r.field, c.field) << c.said;
    EXPECT_NE(r.said.find(c.said), std::string::npos) << r.said;
  }
  // More rows than the form takes: refused for the group, not cut.
  const WillReading many = ReadWillForm(FormOf(std::vector<std::string>(101, "1,000")));
  EXPECT_FALSE(many.will);
  ASSERT_FALSE(many.refusals.empty());
  EXPECT_EQ(many.refusals.front().row, -1);
  EXPECT_NE(many.refusals.front().said.find("100人まで"), std::string::npos);
}

// ranvelo-calc writes the shares joined by "+": each part is a row of the form, read as the
// dialog and the page read theirs; its options are the form's fields.
TEST(WillFormTest, TheBatchsSharesAreTheFormsRows) {
  const auto yen = [](std::initializer_list<int64_t> list) {
    std::vector<Money> out;
    for (const int64_t y : list) out.push_back(Money::Yen(y));
    return out;
  };
  struct Case {
    const char* text;
    std::vector<Money> shares;  // empty: refused
    int row;                    // the row refused
    const char* said;
  };
  const Case cases[] = {
      {"6,000,000 + 4,000,000", yen({6'000'000, 4'000'000}), -1, ""},
      {"600万＋400万円", yen({6'000'000, 4'000'000}), -1, ""},
      {"5000万+2000万+2000万", yen({50'000'000, 20'000'000, 20'000'000}), -1, ""},
      {"12,000,000", yen({12'000'000}), -1, ""},
      {"1,000 + 0", yen({1'000, 0}), -1, ""},  // the working names a share of 0
      {"1,000 + ", yen({1'000}), -1, ""},      // an empty row after the first is no heir
      {"", {}, 0, "相続人・受遺者1の取り分を入力してください。"},
      {"1,000 + abc + 3", {}, 1, "相続人・受遺者2の取り分：金額として読めません。"},
      {"1,000 + -5", {}, 1, "相続人・受遺者2の取り分：負の金額は計算できません。"},
  };
  for (const Case& c : cases) {
    const WillReading read = ReadWillForm(WillFormFilled(c.text, {}));
    if (c.shares.empty()) {
      ASSERT_FALSE(read.will) << c.text;
      EXPECT_EQ(read.refusals.front().row, c.row) << c.text;
      EXPECT_TRUE(read.refusals.front().said.starts_with(c.said)) << read.refusals.front().said;
    } else {
      ASSERT_TRUE(read.will) << c.text;
      EXPECT_EQ(read.will->shares, c.shares) << c.text;
    }
  }
  WillOptions asked;
  asked.notary_travels = asked.names_grave_keeper = true;
  asked.travel_hours = 3;
  asked.copy_sheets = 10;
  const WillReading read = ReadWillForm(WillFormFilled("1,000", asked));
  ASSERT_TRUE(read.will);
  EXPECT_TRUE(read.will->options.notary_travels && read.will->options.names_grave_keeper);
  EXPECT_FALSE(read.will->options.revokes_earlier_will);
  EXPECT_EQ(read.will->options.travel_hours, 3);
  EXPECT_EQ(read.will->options.copy_sheets, 10);
}

}  // namespace
}  // namespace ranvelo
