#include "fees/filings_form.h"

#include <gtest/gtest.h>

#include "../common/filings_form_cases.h"
#include "calculation/calculation.h"
#include "money/money_text.h"

namespace ranvelo {
namespace {

// A form of one row per filing: id, count, matters, damages, after.
FilledForm Rows(std::vector<std::vector<std::string>> rows) {
  FilledForm form;
  form.RowsOf("filings") = std::move(rows);
  return form;
}

// What the form gives for its texts: the total as the statement's plain figure, 未確認, or the
// refusals one after the other.
std::string Given(const FilledForm& form, CivilDate as_of = {2026, 12, 18}) {
  const FilingsReading reading = ReadFilingsForm(form);
  if (!reading.filings) {
    std::string said;
    for (const FieldRefusal& r : reading.refusals) said += r.said;
    return said;
  }
  const Calculation calculation({CalculatorId::kFilings, *reading.filings, as_of, false});
  const CalculatedValue total = calculation.value(0);
  return total.confirmed ? PlainDecimal(total.exact) : "未確認";
}

TEST(FilingsFormTest, EveryTypedCaseGivesItsTotalOrItsRefusal) {
  for (const FilingsFormCase& c : ReadFilingsFormCases()) {
    EXPECT_EQ(Given(Rows({{c.id, c.count, c.matters, c.damages, c.after}})), c.expected) << c.what;
  }
}

TEST(FilingsFormTest, ARefusalNamesItsRowAndField) {
  const FilingsReading r =
      ReadFilingsForm(Rows({{"execution", "2"}, {"divorce-suit", "", "2", "abc", ""}}));
  ASSERT_EQ(r.refusals.size(), 1u);
  EXPECT_EQ(r.refusals[0].rows, "filings");
  EXPECT_EQ(r.refusals[0].row, 1);
  EXPECT_EQ(r.refusals[0].field, "damages");
  EXPECT_FALSE(r.filings);
  // A filing the list does not hold: the list is not said again beside the field.
  EXPECT_EQ(Given(Rows({{"foo", "1"}})), "申立て1の種類を一覧から選んでください。");
  // No filing at all, and more than the form takes.
  EXPECT_EQ(Given(Rows({})), "申立てを一つ以上加えてください。");
  EXPECT_EQ(Given(Rows(std::vector<std::vector<std::string>>(1001, {"execution", "1"}))),
            "申立ては1,000件までにしてください。");
  EXPECT_EQ(Given(Rows(std::vector<std::vector<std::string>>(1000, {"execution", "1"}))),
            "4000000");
}

// A row reads only what its filing asks: a divorce suit's count, and a seizure's matters,
// damages and box, are not read whatever they hold.
TEST(FilingsFormTest, ARowReadsOnlyWhatItsFilingAsks) {
  EXPECT_EQ(Given(Rows({{"divorce-suit", "abc", "4", "", ""}})), "17800");
  EXPECT_EQ(Given(Rows({{"execution", "2", "abc", "x", "1"}})), "8000");
  const FormDescription& form = FilingsForm();
  const FormRows& rows = form.rows[0];
  const std::vector<std::string> divorce = {"divorce-suit", "", "", "", ""};
  const std::vector<std::string> seizure = {"execution", "", "", "", ""};
  for (const FormField& f : rows.fields) {
    const bool divorce_only =
        f.name == "matters" || f.name == "damages" || f.name == "after-conciliation";
    EXPECT_EQ(RowFieldAsked(form, {}, rows, divorce, f), f.name != "count") << f.name;
    EXPECT_EQ(RowFieldAsked(form, {}, rows, seizure, f), !divorce_only) << f.name;
  }
}

// Several filings add up, a line without a figure is left out and said; before the flat fees of
// 2004 no figure is known at all.
TEST(FilingsFormTest, AMattersLinesAddUpByTheDay) {
  const FilledForm week = Rows({{"execution", "2"},
                                {"provisional-remedy", "1"},
                                {"family-table1", "1"},
                                {"third-party-information", "1"},
                                {"divorce-suit", "", "4", "", ""}});
  EXPECT_EQ(Given(week), "28600");  // 8,000 + 2,000 + 800 + 17,800
  EXPECT_EQ(Given(week, {2003, 12, 31}), "未確認");
  EXPECT_EQ(Given(week, {2004, 1, 1}), "28600");
}

// ranvelo-calc's and the links' words fill the same fields: a count not given is 1, a divorce
// suit's last word says the conciliation.
TEST(FilingsFormTest, TheWordsFillTheSameFields) {
  std::string why;
  const std::optional<FilledForm> form =
      FilingsWords("execution 2; auction;divorce-suit 3 300 万円 after-conciliation", why);
  ASSERT_TRUE(form) << why;
  const std::vector<std::vector<std::string>> expected = {
      {"execution", "2", "", "", ""},
      {"auction", "1", "", "", ""},
      {"divorce-suit", "", "3", "300 万円", "1"}};
  EXPECT_EQ(form->Rows("filings"), expected);
  EXPECT_EQ(Given(*form), "34400");  // 8,000 + 4,000 + (20,000 + 3,600 − 1,200)
  for (const auto& [words, said] : std::vector<std::pair<std::string, std::string>>{
           {"foo", "filing 1: unknown filing \"foo\" (ranvelo-calc filing lists them)"},
           {"execution 1 2", "filing 1: a count expected after execution, nothing more, not \"2\""},
           {"execution;", "filing 2: nothing written"},
           {"", "filing 1: nothing written"},
           {"divorce-suit 1 2 3",
            "filing 1: divorce-suit takes the number of 附帯処分, a damages "
            "amount and after-conciliation, not \"3\""}}) {
    why.clear();
    EXPECT_FALSE(FilingsWords(words, why)) << words;
    EXPECT_EQ(why, said) << words;
  }
}

// The words a calculation gives for its link are read back to the same filings.
TEST(FilingsFormTest, ALinksWordsReadBackToTheSameMatter) {
  std::string why;
  const FilledForm typed = Rows({{"execution", "2"}, {"divorce-suit", "", "3", "3,000,000", "1"}});
  const FilingsReading first = ReadFilingsForm(typed);
  ASSERT_TRUE(first.filings);
  const std::string words = PlainInputText(*first.filings);
  const std::optional<FilledForm> again = FilingsWords(words, why);
  ASSERT_TRUE(again) << why;
  EXPECT_EQ(PlainInputText(*ReadFilingsForm(*again).filings), words);
  EXPECT_EQ(Given(*again), Given(typed));
}

}  // namespace
}  // namespace ranvelo
