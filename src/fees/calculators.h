#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "claim/claim_value.h"
#include "fees/edition.h"
#include "fees/filings.h"
#include "fees/notarial_will.h"
#include "fees/stamp.h"
#include "fees/working.h"
#include "form/form.h"
#include "interest/interest.h"
#include "money/money.h"

namespace ranvelo {

// The output values of one calculator, in the order of its window's output fields.
struct CalculatorOutputs {
  static constexpr std::size_t kMax = 9;
  std::array<Money, kMax> values{};
  std::size_t count = 0;
  // A value the program has no confirmed figure for (its amount, 0, means nothing).
  std::array<bool, kMax> unconfirmed{};
};

// The calculators by name, in the windows' order.
enum class CalculatorId {
  kStamp,
  kLitigation,
  kConciliation,
  kContract,
  kNote,
  kExecution,
  kWill,
  kConstruction,
  kBarCentre,
  kIndustrial,
  kNotarial,
  // The court fees worked out by hand: a dialog of their own.
  kClaimChange,
  kAfterProcedure,
  kLabourTribunal,
  kNonMeritsAppeal,
  kWithdrawalRefund,
  kUnvaluable,
  // Beyond the windows' fields: a dialog of its own, and the batch's own kind.
  kNotarialWill,  // a will's notarial fee per heir (an amount alone: one heir, nothing else)
  kClaimValue,    // a suit's value from its claims, and the stamps on it
  kFilings,       // the flat court fees of one matter's filings, added up
  kInterest,      // a claim's interest and late-payment damages to a day
};

// What a calculator is given, each kind of input a type of its own: an amount; an amount and
// how the case is filed (the stamp calculator); a change from one amount to another; a will's
// shares and what else the notary is asked. A calculator's row says which it takes.
struct AmountInput {
  Money amount;
};
struct StampInput {
  Money amount;
  FilingOptions filing{};
};
struct ChangeInput {
  Money earlier;
  Money later;
};
// A suit after another procedure: its value, and the fee actually paid for that procedure where
// it differs from the table's (a fee waived, as for the 2024 Noto earthquake's conciliations).
struct AfterProcedureInput {
  Money amount;
  std::optional<Money> paid;
};
struct WillInput {
  std::vector<Money> shares;  // each heir's or legatee's; one of 0 or less counts as none
  WillOptions options{};
};
// A suit's claims, valued from their facts, and how it is filed (for the stamps on the value).
struct ClaimInput {
  ClaimCase claims;
  FilingOptions filing{};
};
// The filings of one matter paid by the filing (flat fees): each filing with its count; a divorce
// suit with its 附帯処分 as its count and a damages claim joined to it.
struct FilingLine {
  const FlatFiling* filing = nullptr;  // none: a divorce suit
  int count = 1;
  std::optional<Money> damages;     // a divorce suit's joined damages claim
  bool after_conciliation = false;  // a divorce suit within two weeks of a failed conciliation
};
struct FilingsInput {
  std::vector<FilingLine> lines;
};
// One line of a matter by the reference date: its fee and what it rests on, or, where no figure
// is known for that day, none. Every front end shows a line by this.
struct LineFee {
  Money total;
  bool confirmed = true;
  bool one_source = false;
  std::string working;
  std::string yen;  // as a list shows it: "8,000円", "未確認"
};
LineFee FeeOfLine(const FilingLine& line, CivilDate as_of);
// What a matter's total leaves out for want of a figure on `as_of`, in words ("額が確認できてい
// ないため合計に含めていないもの：…"), or nothing.
std::string LeftOutOfTotal(const FilingsInput& filings, CivilDate as_of);
// A principal's interest and damages over periods, with payments.
struct InterestInput {
  InterestCase interest;
};
using CalculatorInput = std::variant<AmountInput, StampInput, ChangeInput, WillInput,
                                     AfterProcedureInput, ClaimInput, FilingsInput, InterestInput>;

// The kind of input, by its place in CalculatorInput.
enum class InputKind {
  kAmount,
  kStamp,
  kChange,
  kWill,
  kAfterProcedure,
  kClaims,
  kFilings,
  kInterest
};
InputKind KindOf(const CalculatorInput& input);
// The one amount an input stands for, where a single number is asked (a statement's amount
// column): the amount; the later of a change; the shares' sum (throws std::overflow_error
// when that is beyond any amount); of claims, whose value depends on the day, none (0: a
// calculation's amount is then its first value).
Money AmountOf(const CalculatorInput& input);
// What was asked, as the statement writes it: "1,234,567円"; "1,200,000円 → 2,400,000円";
// "6,000,000円 + 4,000,000円（祭祀主宰者の指定）"; the stamp's way of filing where stated.
std::string InputText(const CalculatorInput& input);
// The same in plain decimals, as tables write a row's first cell: "1234567",
// "1200000 → 2400000", "6000000 + 4000000", "5000000 paid 0".
std::string PlainInputText(const CalculatorInput& input);
// Whether the input is an amount (or amounts) at all: a suit's claims and a matter's filings are
// not, and have no amount to list.
bool HasInputAmount(const CalculatorInput& input);

// A calculator's form read: its input, or each field that could not be read and why.
struct FormReading {
  std::optional<CalculatorInput> input;
  std::vector<FieldRefusal> refusals;
};
// A table of a result beside its values, as a dialog and the page show it (an interest's parts
// and payments): its columns, and its rows of texts.
struct ResultTable {
  std::vector<std::string_view> columns;
  std::vector<std::vector<std::string>> rows;
};
// What a calculator with a form of its own adds to its row: the form, reading it, reading the
// batch's words into it, the link's words of an input, and the result's table. Every front
// end draws and reads any such calculator by these alone.
struct CalculatorForm {
  const FormDescription& (*description)();
  FormReading (*read)(const FilledForm& form);
  std::optional<FilledForm> (*words)(std::string_view text, std::string& refusal);
  ResultTable (*table)(const CalculatorInput& input, CivilDate as_of);
  // The statement's lines of a case, as its attachment to a filing lays it out (each part and
  // payment a line), before its values.
  std::vector<std::string> (*attachment)(const CalculatorInput& input, CivilDate as_of);
};

// One calculator of the program, as the batch calculator names it: a row of the table below.
// Its values and their workings are computed from its own kind of input; adding a calculator
// adds a row (and, where it asks something new, a kind of input).
struct Calculator {
  CalculatorId id;
  std::string_view name;                              // command-line name, e.g. "stamp"
  std::string_view input_caption;                     // the caption of the window's input field
  std::span<const std::string_view> output_captions;  // one per output field
  InputKind input;                                    // what it is given
  // The values for its input, by the schedules in force on `as_of` (the reference date).
  CalculatorOutputs (*compute)(const CalculatorInput& input, CivilDate as_of);
  // How each value was reached, one working per value.
  CalculatorWorkings (*explain)(const CalculatorInput& input, CivilDate as_of);
  // Whether consumption tax is charged on the values (attorneys' and the centres' fees).
  bool taxed;
  // The calculation's name as the windows' buttons and groups say it; TitleOf adds the note
  // written from its data, where it has one.
  std::string_view title;
  std::string (*title_note)() = nullptr;
  // Whether a paying business withholds income tax from the values (attorneys' fees).
  bool withheld;
  // The first day of the earliest edition of its schedule that the program knows, where it
  // knows one: a reference date before it is computed by that edition all the same.
  std::optional<CivilDate> known_from = std::nullopt;
  // A court fee practitioners work out by hand from the court's table (a change, a refund…):
  // the desktop offers these in a dialog of their own.
  bool court_sum = false;
  // Its form, where its input is one of its own drawn from a description.
  const CalculatorForm* form = nullptr;

  // Its input made of one amount alone (a window's field, a table's row): the change from
  // nothing to it, a will of one heir.
  CalculatorInput InputOf(Money amount) const;
};

// The stamp calculator's values for a case filed so: under the new law, filed on paper or
// online, the suit's total due and the others unconfirmed; else 別表第一's.
CalculatorOutputs StampValues(Money amount, CivilDate as_of, const FilingOptions& filing);

// Every calculator of the windows and the batch, in the order of CalculatorId: both windows',
// then the court fees worked out by hand; the will per heir, whose input is shares, beyond them.
std::span<const Calculator> Calculators();
// A filing line's name, as the statement and the lists say it: "強制執行・債権差押命令の申立て ×
// 2"; "離婚訴訟（附帯処分 3件、損害賠償 3,000,000円）".
std::string FilingLineText(const FilingLine& line);

// The calculators with a form of their own offered each on its own, in the order of
// CalculatorId: the court fees worked out by hand, which have forms too, are offered together.
std::vector<const Calculator*> FormCalculators();
// The one of that command-line name, or nullptr.
const Calculator* FindFormCalculator(std::string_view name);

// The calculator's title with its note: "訴額を算定できない請求（160万円とみなす）".
std::string TitleOf(const Calculator& calculator);
const Calculator& CalculatorOf(CalculatorId id);
CalculatorId IdOf(const Calculator& calculator);
// The calculator of that command-line name among Calculators(), or nullptr.
const Calculator* FindCalculator(std::string_view name);

}  // namespace ranvelo
