#pragma once

#include <initializer_list>
#include <vector>

#include "fees/calculators.h"
#include "money/money.h"

class StatementLog;
class TNValEdit;

// What a calculate button does, bound once to its calculator in the core, whose table is the
// one source of the outputs' order and captions: zero the outputs, read the input, compute,
// and write the outputs in the calculator's order.
class CalculatorBinding {
public:
  // Names each output for assistive technology by the calculator's caption, and lets its
  // context menu open the statement. Throws std::logic_error when the outputs are not one per
  // value of the calculator.
  CalculatorBinding(ranvelo::CalculatorId id, TNValEdit* input,
                    std::initializer_list<TNValEdit*> outputs, StatementLog& log);

  // By the schedules in force on `as_of`; each output gets its working, and the calculation
  // goes into the statement.
  void calculate(ranvelo::CivilDate as_of) const;

  // The amount the outputs show values for: the input as it was when last calculated, not
  // what has been typed since; 0 before the first calculation.
  ranvelo::Money computedAmount() const { return m_computed; }

private:
  ranvelo::CalculatorId m_id;
  const ranvelo::Calculator& m_calculator;
  StatementLog* m_log;
  TNValEdit* m_input;
  std::vector<TNValEdit*> m_outputs;
  mutable ranvelo::Money m_computed;  // what the outputs show is the record of a calculation
};
