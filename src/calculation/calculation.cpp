#include "calculation/calculation.h"

#include <algorithm>

#include "text/cat.h"

namespace ranvelo {

Calculation::Calculation(const CalculationRequest& request)
    : m_request(request),
      m_outputs(calculator().compute(request.amount, request.as_of)),
      m_workings(request.with_workings ? calculator().explain(request.amount, request.as_of)
                                       : CalculatorWorkings()) {}

std::optional<Money> Calculation::taxIncluded(std::size_t i) const {
  if (!calculator().taxed) return std::nullopt;
  return WithConsumptionTax(m_outputs.values.at(i), m_request.as_of).included;
}

CalculatedValue Calculation::value(std::size_t i) const {
  const Calculator& c = calculator();
  const Money exact = m_outputs.values.at(i);
  CalculatedValue v{c.output_captions[i], exact, ShownWholeYen(exact),
                    i >= m_workings.count() || m_workings.applies(i), std::nullopt, std::nullopt};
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

std::vector<std::string> Calculation::dateNotes() const {
  const Calculator& c = calculator();
  std::vector<std::string> notes;
  if (c.known_from && m_request.as_of < *c.known_from) {
    notes.push_back(Cat("基準日は、この計算の手数料表で分かっている最も古い版（",
                        JapaneseDate(*c.known_from),
                        "から）より前です。その版の額で計算しており、基準日に効力のあった額とは"
                        "異なることがあります。"));
  }
  if (c.taxed && ConsumptionTaxPeriodOn(m_request.as_of).rate.num == 0) {
    notes.push_back(Cat(kNoConsumptionTax, "です。"));
  }
  return notes;
}

}  // namespace ranvelo
