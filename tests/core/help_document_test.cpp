// The help document's worked examples must agree with the calculators: a schedule changed in
// the code and not in the help (or the other way round) fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "calendar/clock.h"
#include "claim/claim_form.h"
#include "claim/claim_value.h"
#include "fees/calculators.h"
#include "fees/notarial_will.h"
#include "fees/will_form.h"
#include "money/money_text.h"

namespace ranvelo {
namespace {

std::string WithoutCommas(std::string s) {
  std::erase(s, ',');
  return s;
}

// A will per heir: its date, shares, what was asked (出張, 祭祀主宰者, 撤回, 日当 N 時間,
// 正本・謄本 N 枚, separated by 、), then the shares' fees, the addition, the rest together and
// the total.
void CheckWillRow(const std::string& date, const std::string& cells_html) {
  const std::regex cell(R"re(<td>([^<]*)</td>)re");
  std::vector<std::string> cells;
  for (auto c = std::sregex_iterator(cells_html.begin(), cells_html.end(), cell);
       c != std::sregex_iterator(); ++c) {
    cells.push_back((*c)[1]);
  }
  ASSERT_EQ(cells.size(), 7u) << cells_html;
  EXPECT_EQ(cells[0], date);
  const WillReading shares = ReadWillForm(WillFormFilled(cells[1], {}));
  ASSERT_TRUE(shares.will) << cells[1];
  WillRequest request{shares.will->shares};
  const std::regex asked(R"re(出張|祭祀主宰者|撤回|日当 (\d+) 時間|正本・謄本 (\d+) 枚)re");
  std::string unread = cells[2];
  for (auto a = std::sregex_iterator(cells[2].begin(), cells[2].end(), asked);
       a != std::sregex_iterator(); ++a) {
    const std::string what = (*a)[0];
    if (what == "出張") request.options.notary_travels = true;
    if (what == "祭祀主宰者") request.options.names_grave_keeper = true;
    if (what == "撤回") request.options.revokes_earlier_will = true;
    if ((*a)[1].matched) request.options.travel_hours = std::stoi((*a)[1]);
    if ((*a)[2].matched) request.options.copy_sheets = std::stoi((*a)[2]);
    unread.replace(unread.find(what), what.size(), "");
  }
  std::erase(unread, ' ');
  EXPECT_TRUE(unread.empty() || unread.find_first_not_of("、") == std::string::npos)
      << "not understood: " << cells[2];
  const WillBill bill = NotarialWillFees(request, ParseIsoDate(date).value());
  const Money rest = bill.grave_keeper + bill.revocation + bill.allowance + bill.copies;
  const Money parts[] = {bill.shares_fee, bill.addition, rest, bill.total};
  for (std::size_t i = 0; i < std::size(parts); ++i) {
    EXPECT_EQ(PlainDecimal(parts[i]), WithoutCommas(cells[3 + i])) << cells[1] << " column " << i;
  }
}

TEST(HelpDocumentTest, EveryWorkedExampleAgreesWithItsCalculator) {
  std::ifstream in(RANVELO_HELP_DIR "/ranvelo.html");
  ASSERT_TRUE(in) << "help document missing";
  std::stringstream text;
  text << in.rdbuf();
  const std::string html = text.str();

  // A row may name its reference date (data-as-of); without one it is today's law.
  const std::regex row(
      R"re(<tr class="check" data-kind="([a-z-]+)"(?: data-as-of="([0-9-]+)")?>(.*?)</tr>)re");
  const std::regex cell(R"re(<td>([^<]*)</td>)re");
  int rows = 0;
  int will_rows = 0;
  int claim_rows = 0;
  int form_rows = 0;
  std::vector<std::string> kinds_seen;
  for (auto r = std::sregex_iterator(html.begin(), html.end(), row); r != std::sregex_iterator();
       ++r) {
    const std::string kind = (*r)[1];
    if (kind == "notarial-will") {
      CheckWillRow((*r)[2], (*r)[3]);
      ++will_rows;
      continue;
    }
    if (const Calculator* formed = FindFormCalculator(kind)) {
      // The case as ranvelo-calc writes it, read by the calculator's form, then its values.
      const std::string cells = (*r)[3];
      std::vector<std::string> values;
      for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell);
           c != std::sregex_iterator(); ++c) {
        values.push_back((*c)[1]);
      }
      ASSERT_EQ(values.size(), formed->output_captions.size() + 1) << cells;
      std::string why;
      const std::optional<FilledForm> form = formed->form->words(values[0], why);
      ASSERT_TRUE(form) << values[0] << ": " << why;
      const FormReading reading = formed->form->read(*form);
      ASSERT_TRUE(reading.input) << values[0];
      const Calculation calculation({formed->id, *reading.input, TodayInJapan()});
      for (std::size_t i = 0; i < calculation.count(); ++i) {
        EXPECT_EQ(PlainDecimal(calculation.value(i).exact), WithoutCommas(values[i + 1]))
            << values[0] << " column " << i + 1;
      }
      ++form_rows;
      continue;
    }
    if (kind == "claim-value") {
      // The claims as written, then the value the program gives them.
      const std::string cells = (*r)[3];
      std::vector<std::string> values;
      for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell);
           c != std::sregex_iterator(); ++c) {
        values.push_back((*c)[1]);
      }
      ASSERT_EQ(values.size(), 2u) << cells;
      const ParsedCase parsed = ParseClaimCase(values[0]);
      ASSERT_EQ(parsed.error, "") << values[0];
      const std::string date = (*r)[2];
      const CaseValue value =
          ValueOfCase(parsed.claims, date.empty() ? TodayInJapan() : ParseIsoDate(date).value());
      EXPECT_EQ(PlainDecimal(value.value), WithoutCommas(values[1])) << values[0];
      ++claim_rows;
      continue;
    }
    const Calculator* calculator = FindCalculator(kind);
    ASSERT_NE(calculator, nullptr) << kind;
    const std::string date = (*r)[2];
    const CivilDate as_of = date.empty() ? TodayInJapan() : ParseIsoDate(date).value();
    const std::string cells = (*r)[3];
    std::vector<std::string> values;
    for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell);
         c != std::sregex_iterator(); ++c) {
      values.push_back(WithoutCommas((*c)[1]));
    }
    ASSERT_EQ(values.size(), calculator->output_captions.size() + 1) << kind;
    CalculatorOutputs outputs;
    if (calculator->input == InputKind::kChange) {
      const ParsedAmounts change = ParseAmountChange(values[0]);
      ASSERT_FALSE(change.error) << values[0];
      outputs = calculator->compute(ChangeInput{change.amounts[0], change.amounts[1]}, as_of);
    } else {
      const ParsedAmount amount = ParseAmount(values[0]);
      ASSERT_TRUE(amount.amount) << values[0];
      outputs = calculator->compute(calculator->InputOf(*amount.amount), as_of);
    }
    for (std::size_t i = 0; i < outputs.count; ++i) {
      EXPECT_EQ(PlainDecimal(outputs.values[i]), values[i + 1])
          << kind << " " << values[0] << " column " << i + 1;
    }
    if (std::find(kinds_seen.begin(), kinds_seen.end(), kind) == kinds_seen.end()) {
      kinds_seen.push_back(kind);
    }
    ++rows;
  }
  EXPECT_GT(rows, 50);
  EXPECT_GE(will_rows, 6) << "a will per heir has examples of both tables";
  EXPECT_GE(claim_rows, 8) << "the claim's value has worked examples";
  EXPECT_GE(form_rows, 6) << "the claim's interest has worked examples";
  EXPECT_EQ(kinds_seen.size(), Calculators().size()) << "every calculator has examples";
}

}  // namespace
}  // namespace ranvelo
