#include "ui/calculator_binding.h"

#include <stdexcept>

#include "money/money.h"
#include "ui/NValEdit.h"

CalculatorBinding::CalculatorBinding(ranvelo::CalculatorId id, TNValEdit* input,
                                     std::initializer_list<TNValEdit*> outputs)
    : m_calculator(ranvelo::CalculatorOf(id)), m_input(input), m_outputs(outputs) {
  if (m_outputs.size() != m_calculator.output_captions.size()) {
    throw std::logic_error("a calculator's fields do not match its values");
  }
  for (std::size_t i = 0; i < m_outputs.size(); ++i) {
    const std::string_view caption = m_calculator.output_captions[i];
    m_outputs[i]->setAccessibleName(
        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  }
}

void CalculatorBinding::calculate(ranvelo::CivilDate as_of) const {
  for (TNValEdit* output : m_outputs) output->setValue(0);
  const ranvelo::CalculatorOutputs values =
      m_calculator.compute(ranvelo::MoneyFromValue(m_input->Value()), as_of);
  for (std::size_t i = 0; i < values.count; ++i) {
    m_outputs[i]->setValue(ranvelo::MoneyToValue(values.values[i]));
  }
}
