#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/civil_date.h"
#include "fees/calculators.h"
#include "fees/notarial_will.h"
#include "fees/working.h"
#include "money/money.h"

namespace ranvelo {

// What a calculation is asked: the calculator, its input (of the kind the calculator takes)
// and the reference date; and whether its workings are wanted (a batch of values alone skips
// them).
struct CalculationRequest {
  CalculatorId calculator;
  CalculatorInput input;
  CivilDate as_of;
  bool with_workings = true;

  CalculationRequest(CalculatorId id, CalculatorInput in, CivilDate date, bool workings = true)
      : calculator(id), input(std::move(in)), as_of(date), with_workings(workings) {}
  // The calculator's input of one amount alone (CalculatorOf(id).InputOf).
  CalculationRequest(CalculatorId id, Money amount, CivilDate date, bool workings = true)
      : CalculationRequest(id, CalculatorOf(id).InputOf(amount), date, workings) {}
};

// A will's notarial fee per heir asked for these shares.
CalculationRequest WillCalculationRequest(std::vector<Money> shares, const WillOptions& options,
                                          CivilDate as_of);

// One value of a calculation, with all that presenting it needs.
struct CalculatedValue {
  std::string_view caption;
  Money exact;
  Money shown;   // in whole yen, as the windows' fields show it
  bool applies;  // false: a field this calculation leaves without meaning (0)
  // false: the program has no confirmed figure for it (its amount, 0, means nothing); the
  // working says why, and what to do.
  bool confirmed;
  // The tax-included amount, where consumption tax is charged on the value.
  std::optional<TaxedAmount> taxed;
  // The income tax a paying business withholds, where it does (attorneys' fees above 0).
  std::optional<Money> withholding;
};

// A whole calculation: every value exact, with its working, its tax and withholding where they
// apply, and what the reader must know of the date. Built here only; the windows, the
// statement, ranvelo-calc and the web page present it.
class Calculation {
public:
  explicit Calculation(const CalculationRequest& request);

  const CalculationRequest& request() const { return m_request; }
  const Calculator& calculator() const { return CalculatorOf(m_request.calculator); }
  const CalculatorOutputs& outputs() const { return m_outputs; }
  // Empty when the request did not want them.
  const CalculatorWorkings& workings() const { return m_workings; }
  std::size_t count() const { return m_outputs.count; }
  CalculatedValue value(std::size_t i) const;
  // What was asked, as the statement writes it: "1,234,567円"; a will's shares joined by " + "
  // and what else was asked, "6,000,000円 + 4,000,000円（祭祀主宰者の指定）".
  std::string inputText() const { return InputText(m_request.input); }
  // The one amount the input stands for (AmountOf); of claims, their value.
  Money amount() const {
    return KindOf(m_request.input) == InputKind::kClaims ? m_outputs.values[0]
                                                         : AmountOf(m_request.input);
  }
  // A will per heir's bill, part by part; none for the other calculators.
  const std::optional<WillBill>& willBill() const { return m_willBill; }
  // The tax-included amount of value i, where the calculator is taxed (cheaper than value(i)).
  std::optional<Money> taxIncluded(std::size_t i) const;

  // What its values rest on (statute or standard, and edition), each once, in their order.
  std::vector<std::string_view> bases() const;
  // What the reader must know of the reference date: that it precedes the earliest edition
  // the program knows of the schedule, or consumption tax. Each a sentence.
  std::vector<std::string> dateNotes() const;
  // The first of them alone, where it applies: the sentence every front end shows beside the
  // values, so that no reader takes them for the law of that day.
  std::optional<std::string> beforeKnownTables() const;

private:
  CalculationRequest m_request;
  CalculatorOutputs m_outputs;
  CalculatorWorkings m_workings;
  std::optional<WillBill> m_willBill;
};

}  // namespace ranvelo
