#include "calculation/calculation.h"

#include <algorithm>

#include "money/grouped_text.h"
#include "text/cat.h"

namespace ranvelo {
namespace {

bool IsWill(const CalculationRequest& request) {
  return request.calculator == CalculatorId::kNotarialWill;
}

// A will's shares: those listed, or else the amount as one heir's.
WillRequest WillOf(const CalculationRequest& request) {
  if (request.shares.empty()) return {std::span(&request.amount, 1), request.will};
  return {request.shares, request.will};
}

CalculatorOutputs Compute(const CalculationRequest& request) {
  if (request.calculator == CalculatorId::kStamp) {
    return StampValues(request.amount, request.as_of, request.filing);
  }
  const Calculator& c = CalculatorOf(request.calculator);
  if (request.earlier && c.compute_change) {
    return c.compute_change(*request.earlier, request.amount, request.as_of);
  }
  return c.compute(request.amount, request.as_of);
}

CalculatorWorkings Explain(const CalculationRequest& request) {
  if (!request.with_workings) return CalculatorWorkings();
  if (request.calculator == CalculatorId::kStamp) {
    return StampWorkings(request.amount, request.as_of, request.filing);
  }
  const Calculator& c = CalculatorOf(request.calculator);
  if (request.earlier && c.explain_change) {
    return c.explain_change(*request.earlier, request.amount, request.as_of);
  }
  if (!IsWill(request)) return c.explain(request.amount, request.as_of);
  return NotarialWillWorkings(WillOf(request), request.as_of);
}

}  // namespace

CalculationRequest WillCalculationRequest(std::vector<Money> shares, const WillOptions& options,
                                          CivilDate as_of) {
  Money sum;
  for (const Money share : shares) sum = sum + share;
  return {CalculatorId::kNotarialWill, sum, as_of, true, std::move(shares), options};
}

Calculation::Calculation(const CalculationRequest& request)
    : m_request(request), m_workings(Explain(request)) {
  if (IsWill(request)) {
    m_willBill = NotarialWillFees(WillOf(request), request.as_of);
    m_outputs.values[0] = m_willBill->total;
    m_outputs.count = 1;
  } else {
    m_outputs = Compute(request);
  }
}

std::string Calculation::inputText() const {
  if (m_request.earlier && calculator().compute_change) {
    return Cat(YenText(*m_request.earlier), " → ", YenText(m_request.amount));
  }
  if (m_request.calculator == CalculatorId::kStamp &&
      m_request.filing.filing != Filing::kUnstated) {
    return Cat(YenText(m_request.amount), "（", TitleOf(m_request.filing.filing),
               "、被告・相手方 ", std::to_string(m_request.filing.parties), "人）");
  }
  if (!IsWill(m_request)) return YenText(m_request.amount);
  std::string text;
  for (const Money share : WillOf(m_request).shares) {
    text += Cat(text.empty() ? "" : " + ", YenText(share));
  }
  const WillOptions& o = m_request.will;
  std::string asked;
  const auto ask = [&asked](const std::string& what) {
    asked += Cat(asked.empty() ? "" : "、", what);
  };
  if (o.names_grave_keeper) ask("祭祀主宰者の指定");
  if (o.revokes_earlier_will) ask("遺言の撤回");
  if (o.notary_travels) ask("公証人の出張");
  if (o.travel_hours > 0) ask(Cat("日当 ", std::to_string(o.travel_hours), "時間"));
  if (o.copy_sheets > 0) ask(Cat("正本・謄本 ", std::to_string(o.copy_sheets), "枚"));
  if (!asked.empty()) text += Cat("（", asked, "）");
  return text;
}

std::optional<Money> Calculation::taxIncluded(std::size_t i) const {
  if (!calculator().taxed) return std::nullopt;
  return WithConsumptionTax(m_outputs.values.at(i), m_request.as_of).included;
}

CalculatedValue Calculation::value(std::size_t i) const {
  const Calculator& c = calculator();
  const Money exact = m_outputs.values.at(i);
  const bool confirmed = !m_outputs.unconfirmed.at(i);
  CalculatedValue v{c.output_captions[i], exact, ShownWholeYen(exact),
                    i >= m_workings.count() || m_workings.applies(i), confirmed, std::nullopt,
                    std::nullopt};
  if (!confirmed) return v;
  const TaxedAmount taxed = WithConsumptionTax(exact, m_request.as_of);
  if (c.taxed) v.taxed = taxed;
  if (c.withheld && exact > Money()) v.withholding = WithholdingTax(taxed.shown);
  return v;
}

std::vector<std::string_view> Calculation::bases() const {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < m_workings.count(); ++i) {
    if (std::find(out.begin(), out.end(), m_workings.basis(i)) == out.end()) {
      out.push_back(m_workings.basis(i));
    }
  }
  return out;
}

std::optional<std::string> Calculation::beforeKnownTables() const {
  const Calculator& c = calculator();
  if (!c.known_from || !(m_request.as_of < *c.known_from)) return std::nullopt;
  return Cat("基準日（", JapaneseDate(m_request.as_of),
             "）は、この計算の手数料表で分かっている最も古い版（", JapaneseDate(*c.known_from),
             "から）より前です。その版の額で計算しており、基準日に効力のあった額とは"
             "異なることがあります。");
}

std::vector<std::string> Calculation::dateNotes() const {
  const Calculator& c = calculator();
  std::vector<std::string> notes;
  if (const auto before = beforeKnownTables()) notes.push_back(*before);
  if (c.taxed && ConsumptionTaxPeriodOn(m_request.as_of).rate.num == 0) {
    notes.push_back(Cat(kNoConsumptionTax, "です。"));
  }
  return notes;
}

}  // namespace ranvelo
