#pragma once

#include <QWidget>
#include <vector>

#include "fees/calculators.h"
#include "ui/windows/calculator_binding.h"
#include "ui/windows/close_action.h"

class QPushButton;
class TNValEdit;
class AppContext;

// The out-of-court procedures window: the construction dispute board, the bar associations'
// mediation and arbitration centres, the industrial property arbitration centre and notarial
// deeds, each with its own amount and calculate button. Any number may be open; each frees
// itself when closed.
class TForm2 : public QWidget {
  Q_OBJECT

public:
  // The client area as designed (outer 544 x 614 less the designed frame and title bar).
  static constexpr int kClientWidth = 536;
  static constexpr int kClientHeight = 587;
  // Where the window opens, as designed (outer top-left, screen coordinates).
  static constexpr int kLeft = 296;
  static constexpr int kTop = 22;

  TForm2(AppContext& context, QWidget* owner);

  TNValEdit *NValEdit1, *NValEdit2, *NValEdit3, *NValEdit4;  // construction board
  TNValEdit *NValEdit5, *NValEdit6, *NValEdit7, *NValEdit8, *NValEdit9, *NValEdit10, *NValEdit11,
      *NValEdit12, *NValEdit13, *NValEdit14;        // bar centres
  TNValEdit *NValEdit15, *NValEdit16, *NValEdit17;  // industrial property
  TNValEdit *NValEdit18, *NValEdit19, *NValEdit20;  // notarial deeds
  QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6;

public slots:
  void BitBtn1Click();  // construction board fees
  void BitBtn2Click();  // bar association centre fees
  void BitBtn3Click();  // print this window
  void BitBtn4Click();  // help
  void BitBtn5Click();  // industrial property arbitration fees
  void BitBtn6Click();  // notarial deed fees
  void FormClose(TCloseAction& action);

protected:
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void buildConstructionGroup(QWidget* client);
  void buildBarCentreGroup(QWidget* client);
  void buildIndustrialGroup(QWidget* client);
  void buildNotarialGroup(QWidget* client);
  void calculate(ranvelo::CalculatorId id) const;

  AppContext& m_context;
  // The window's calculators, in the order of ranvelo::CalculatorId from kConstruction on.
  std::vector<CalculatorBinding> m_calculators;
};
