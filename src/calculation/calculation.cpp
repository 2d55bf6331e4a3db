#include "calculation/calculation.h"

#include <algorithm>
#include <stdexcept>

#include "money/grouped_text.h"
#include "text/cat.h"

namespace ranvelo {
CalculationRequest WillCalculationRequest(std::vector<Money> shares, const WillOptions& options,
                                          CivilDate as_of) {
  return {CalculatorId::kNotarialWill, WillInput{std::move(shares), options}, as_of};
}

Calculation::Calculation(const CalculationRequest& request) : m_request(request) {
  const Calculator& c = calculator();
  if (KindOf(request.input) != c.input) {
    throw std::invalid_argument("a calculator given another calculator's kind of input");
  }
  if (const auto* will = std::get_if<WillInput>(&request.input)) {
    // The bill, part by part, is what a will's presenters show; its total is the value.
    m_willBill = NotarialWillFees({will->shares, will->options}, request.as_of);
    m_outputs.values[0] = m_willBill->total;
    m_outputs.count = 1;
  } else {
    m_outputs = c.compute(request.input, request.as_of);
  }
  if (request.with_workings) m_workings = c.explain(request.input, request.as_of);
}

std::optional<Money> Calculation::taxIncluded(std::size_t i) const {
  if (!calculator().taxed) return std::nullopt;
  return WithConsumptionTax(m_outputs.values.at(i), m_request.as_of).included;
}

CalculatedValue Calculation::value(std::size_t i) const {
  const Calculator& c = calculator();
  const Money exact = m_outputs.values.at(i);
  const bool confirmed = !m_outputs.unconfirmed.at(i);
  CalculatedValue v{c.output_captions[i],
                    exact,
                    ShownWholeYen(exact),
                    i >= m_workings.count() || m_workings.applies(i),
                    confirmed,
                    std::nullopt,
                    std::nullopt};
  // Tax only where it is charged or withheld: a value beyond any fee (a suit's claims added up)
  // has none to compute.
  if (!confirmed || (!c.taxed && !c.withheld)) return v;
  const TaxedAmount taxed = WithConsumptionTax(exact, m_request.as_of);
  if (c.taxed) v.taxed = taxed;
  if (c.withheld && exact > Money()) v.withholding = WithholdingTax(taxed.shown, m_request.as_of);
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
