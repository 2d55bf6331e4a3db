#pragma once

#include <QWidget>
#include <vector>

#include "calculation/calculation.h"
#include "fees/calculators.h"
#include "money/money.h"

class AppContext;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TNValEdit;

// The court fees practitioners work out by hand (a claim changed, a suit after another
// procedure, a labour tribunal, an appeal on a judgment without merits, the refund on
// withdrawal, a claim that cannot be valued): the calculation chosen, its amount (a change's
// two), its values and working, computed as the user types by the reference date. One per run;
// the statement takes a calculation on request.
class CourtSumsDialog : public QWidget {
  Q_OBJECT

public:
  explicit CourtSumsDialog(AppContext& context, QWidget* owner);

  // Shows the dialog in front; `amount` above 0 becomes the amount while none is typed.
  void present(ranvelo::Money amount = ranvelo::Money());
  // Chooses a calculation, as the list does.
  void choose(ranvelo::CalculatorId id);

  QComboBox* kind;
  QLabel* earlierLabel;
  TNValEdit* earlier;  // a change's amount before; hidden for the others
  QLabel* amountLabel;
  TNValEdit* amount;
  // A suit after another procedure: the fee actually paid for it, where given.
  QCheckBox* paidGiven;
  QLabel* paidLabel;
  TNValEdit* paid;
  // The chosen calculation's values, in its order.
  const std::vector<TNValEdit*>& outputs() const { return m_outputs; }
  QPlainTextEdit* working;
  QPushButton* recordButton;
  QPushButton* copyButton;
  QPushButton* closeButton;

  // Puts the calculation as it stands into the statement.
  void record();

private:
  ranvelo::CalculatorId chosen() const;
  ranvelo::CalculationRequest request() const;
  void rebuildOutputs();
  void calculate();

  AppContext& m_context;
  QFormLayout* m_values = nullptr;
  std::vector<TNValEdit*> m_outputs;
  // The amount present() last put in, and where; 0 when none.
  ranvelo::Money m_offered;
  TNValEdit* m_offeredTo = nullptr;
};
