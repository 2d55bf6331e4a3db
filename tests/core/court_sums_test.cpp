// The court fees practitioners work out by hand, against the sums they publish, and at the
// bounds where a rule turns.
#include "fees/court_sums.h"
#include "fees/court_sums_form.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "money/money_text.h"

namespace ranvelo {
namespace {

constexpr CivilDate kToday{2026, 12, 16};

// The calculation of a text as ranvelo-calc, the page and the dialog read it: a change's
// calculator takes "EARLIER → LATER".
Calculation Of(CalculatorId id, const std::string& text, CivilDate as_of) {
  if (text.find("→") != std::string::npos) {
    const ParsedAmounts change = ParseAmountChange(text);
    return Calculation({id, ChangeInput{change.amounts.at(0), change.amounts.at(1)}, as_of});
  }
  if (text.find("paid") != std::string::npos) {
    const ParsedAmounts asked = ParseAmountPaid(text);
    return Calculation({id, AfterProcedureInput{asked.amounts.at(0), asked.amounts.at(1)}, as_of});
  }
  return Calculation({id, *ParseAmount(text).amount, as_of});
}

TEST(CourtSumsTest, PublishedSumsAndTheBoundsOfTheirRules) {
  const struct {
    CalculatorId id;
    const char* input;
    std::vector<const char*> values;
    const char* what;
  } cases[] = {
      {CalculatorId::kClaimChange, "1,200,000 → 2,400,000", {"6000"}, "published: 17,000 − 11,000"},
      {CalculatorId::kClaimChange, "1,400,000 → 2,400,000", {"5000"}, "17,000 − 12,000"},
      {CalculatorId::kClaimChange, "2,400,000 → 1,200,000", {"0"}, "a claim reduced: nothing back"},
      {CalculatorId::kClaimChange, "1,200,001 → 1,400,000", {"0"}, "the same band: nothing more"},
      {CalculatorId::kClaimChange, "2,400,000", {"17000"}, "from nothing: the suit's fee"},
      {CalculatorId::kAfterProcedure,
       "3,000,000",
       {"10000", "10000", "10000"},
       "published: conciliation 20,000 − 10,000"},
      {CalculatorId::kAfterProcedure,
       "5,000,000",
       {"15000", "15000", "15000"},
       "published: conciliation 30,000 − 15,000"},
      {CalculatorId::kAfterProcedure,
       "100,000,000",
       {"160000", "187000", "160000"},
       "the conciliation table below half"},
      {CalculatorId::kAfterProcedure,
       "5,000,000 paid 0",
       {"30000", "30000", "30000"},
       "a conciliation fee waived: nothing to deduct"},
      {CalculatorId::kAfterProcedure,
       "5,000,000 paid 40,000",
       {"0", "0", "0"},
       "more paid than the suit's fee: nothing more, and no refund here"},
      {CalculatorId::kLabourTribunal, "1,000,000", {"5000"}, "published: half of 10,000"},
      {CalculatorId::kLabourTribunal, "2,000,000", {"7500"}, "published: half of 15,000"},
      {CalculatorId::kNonMeritsAppeal, "1,600,000", {"9750", "13000"}, "published: half of 19,500"},
      {CalculatorId::kWithdrawalRefund, "5,000", {"1000"}, "published: 5,000 − 4,000"},
      {CalculatorId::kWithdrawalRefund, "8,000", {"4000"}, "half is 4,000 just"},
      {CalculatorId::kWithdrawalRefund,
       "8,001",
       {"4000"},
       "half above 4,000: 4,000.5 kept, 4,000.5 back cut to 4,000"},
      {CalculatorId::kWithdrawalRefund,
       "13,001",
       {"6500"},
       "6,500.5 kept, 6,500.5 back cut to the yen"},
      {CalculatorId::kWithdrawalRefund, "13,002", {"6501"}, "a whole half: 6,501 kept, 6,501 back"},
      {CalculatorId::kWithdrawalRefund, "4,000", {"0"}, "no more than the least kept"},
      {CalculatorId::kWithdrawalRefund, "1,000", {"0"}, "below it: nothing back"},
      {CalculatorId::kUnvaluable,
       "0",
       {"13000", "19500", "26000", "6500", "5200", "6500"},
       "1,600,000 alone"},
      {CalculatorId::kUnvaluable,
       "3,000,000",
       {"28000", "42000", "56000", "14000", "11200", "14000"},
       "joined: 4,600,000"},
  };
  for (const auto& c : cases) {
    const Calculation calculation = Of(c.id, c.input, kToday);
    ASSERT_EQ(calculation.count(), c.values.size()) << c.what;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      const Money expected = *ParseAmount(c.values[i]).amount;
      EXPECT_EQ(calculation.value(i).exact, expected) << c.what << " value " << i;
      // The working's formula gives the value.
      EXPECT_EQ(calculation.workings().value(i), calculation.value(i).exact) << c.what;
    }
  }
}

TEST(CourtSumsTest, FromTheNewLawsDayTheWorkingSaysWhatIsNotConfirmed) {
  for (const Calculator& c : Calculators()) {
    const CalculatorId id = IdOf(c);
    // Every sum worked out by hand but the one that is the stamp calculator's on a value.
    if (!c.court_sum || id == CalculatorId::kUnvaluable) continue;
    const std::string before = Of(id, "1,000,000", {2026, 5, 20}).workings().Text(0);
    const std::string after = Of(id, "1,000,000", {2026, 5, 21}).workings().Text(0);
    EXPECT_EQ(before.find("新法"), std::string::npos) << c.name;
    EXPECT_NE(after.find("郵便費用相当額が加わるかは確認できていません"), std::string::npos)
        << c.name;
    // And what each rests on: a published source beside the statute.
    EXPECT_NE(after.find("民事訴訟費用等に関する法律"), std::string::npos) << c.name;
    EXPECT_TRUE(std::regex_search(after, std::regex(R"([a-z-]+\.(jp|com|net|biz))"))) << c.name;
  }
  // The change is written as it was asked, in the statement too.
  EXPECT_EQ(Of(CalculatorId::kClaimChange, "1,200,000 → 2,400,000", kToday).inputText(),
            "1,200,000円 → 2,400,000円");
}

}  // namespace
}  // namespace ranvelo

namespace ranvelo {
namespace {

// Each sum's form as the dialog hands it over: its amounts read, or each refused beside its
// field; empty is never 0 except where empty means something.
TEST(CourtSumsTest, TheFormsReadTheirAmountsAndRefuseWhatIsNone) {
  const auto read = [](CalculatorId id, std::vector<std::pair<std::string, std::string>> texts) {
    FilledForm form;
    for (auto& [name, text] : texts) form.Set(name, std::move(text));
    return ReadCourtSumForm(id, form);
  };
  const FormReading change =
      read(CalculatorId::kClaimChange, {{"earlier", "1,200,000"}, {"later", "２４０万円"}});
  ASSERT_TRUE(change.input);
  EXPECT_EQ(std::get<ChangeInput>(*change.input).earlier, Money::Yen(1'200'000));
  EXPECT_EQ(std::get<ChangeInput>(*change.input).later, Money::Yen(2'400'000));
  const FormReading empty = read(CalculatorId::kClaimChange, {{"later", "2,400,000"}});
  EXPECT_FALSE(empty.input);
  ASSERT_EQ(empty.refusals.size(), 1u);
  EXPECT_EQ(empty.refusals[0].field, "earlier");
  EXPECT_EQ(empty.refusals[0].said, "前の価額を入力してください。");
  // The fee paid before a suit: empty is the table's, 0 a fee waived.
  const FormReading table = read(CalculatorId::kAfterProcedure, {{"amount", "5,000,000"}});
  ASSERT_TRUE(table.input);
  EXPECT_FALSE(std::get<AfterProcedureInput>(*table.input).paid);
  const FormReading waived =
      read(CalculatorId::kAfterProcedure, {{"amount", "5,000,000"}, {"paid", "0"}});
  ASSERT_TRUE(waived.input);
  EXPECT_EQ(std::get<AfterProcedureInput>(*waived.input).paid, Money());
  // A claim that cannot be valued, alone: no other claim.
  const FormReading alone = read(CalculatorId::kUnvaluable, {});
  ASSERT_TRUE(alone.input);
  EXPECT_EQ(std::get<AmountInput>(*alone.input).amount, Money());
  for (const CalculatorId id : {CalculatorId::kLabourTribunal, CalculatorId::kNonMeritsAppeal,
                                CalculatorId::kWithdrawalRefund}) {
    EXPECT_FALSE(read(id, {}).input);
    EXPECT_FALSE(read(id, {{"amount", "-1"}, {"paid", "-1"}}).input);
  }
}

}  // namespace
}  // namespace ranvelo
