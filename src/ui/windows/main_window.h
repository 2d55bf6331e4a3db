#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "fees/calculators.h"
#include "ui/app/settings_location.h"
#include "ui/windows/calculator_binding.h"
#include "ui/windows/close_action.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class NotesPane;
class StatementWindow;
class ClaimValueDialog;
class FormDialog;
class QSessionManager;
class TNValEdit;
class AppContext;

// The main window: the stamp fee and attorney fee calculators, the notes pane, and the
// buttons for help, printing, the out-of-court window and the about box.
class TForm1 : public QWidget {
  Q_OBJECT

public:
  // The client area as designed: 620 x 324 when the window opens.
  static constexpr int kClientWidth = 620;
  static constexpr int kOpeningClientHeight = 324;

  // The heights the window's design names are outer heights on a platform whose title bar
  // and frame take 27 pixels; the client area is what this window keeps of them.
  static constexpr int ClientHeight(int outerHeight) { return outerHeight - 27; }

  explicit TForm1(AppContext& context, QWidget* parent = nullptr);
  ~TForm1() override;

  // Stamp fees: input NValEdit7, outputs NValEdit1 to NValEdit6.
  TNValEdit *NValEdit1, *NValEdit2, *NValEdit3, *NValEdit4, *NValEdit5, *NValEdit6, *NValEdit7;
  // Attorney fees: input NValEdit16; retainer NValEdit8 to 10, success fee NValEdit11 to 13.
  TNValEdit *NValEdit8, *NValEdit9, *NValEdit10, *NValEdit11, *NValEdit12, *NValEdit13, *NValEdit16;
  QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8,
      *BitBtn9, *BitBtn10, *BitBtn11, *BitBtn12, *BitBtn13, *BitBtn14;
  QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4;
  QPlainTextEdit* memo1;
  TIniGT IniGT1;

public slots:
  void BitBtn1Click();   // stamp fees
  void BitBtn2Click();   // litigation
  void BitBtn3Click();   // conciliation or negotiation
  void BitBtn4Click();   // contract conclusion
  void BitBtn5Click();   // promissory-note litigation
  void BitBtn6Click();   // execution proceedings
  void BitBtn7Click();   // will execution
  void BitBtn8Click();   // help on stamp and attorney fees
  void BitBtn9Click();   // about
  void BitBtn10Click();  // help on the Attorney Act and the bar's rules
  void BitBtn11Click();  // print this window
  void BitBtn12Click();  // open one more out-of-court window
  void BitBtn13Click();  // open a text file into the notes
  void BitBtn14Click();  // save the notes to a text file
  void memo1Click();
  void FormCreate();
  void FormClose(TCloseAction& action);

  // The operating system ends the session: true when the user wants it cancelled to keep
  // changed notes. The position is not stored.
  bool endSessionCancelled(bool interactionAllowed);

  // The statement (計算書) window, made with this window, shown on request.
  // The statement window, made on first use.
  StatementWindow* statementWindow() const;
  // The dialog of a calculator with a form of its own (a will per heir, interest), made when
  // first asked for; nullptr until then.
  FormDialog* formDialog(ranvelo::CalculatorId id) const;
  // The dialog of the court fees worked out by hand, made when first asked for.
  FormDialog* courtSumsDialog() const { return m_courtSums; }
  ClaimValueDialog* claimValueDialog() const { return m_claimValue; }

protected:
  bool focusNextPrevChild(bool next) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void buildStampGroup(QWidget* client);
  void buildAttorneyGroup(QWidget* client);
  void bindCalculators();
  void wireHandlers();
  void nameForAssistiveTechnology();
  void calculate(ranvelo::CalculatorId id) const;
  void commitData(QSessionManager& manager);

  AppContext& m_context;
  QWidget* m_client = nullptr;
  NotesPane* m_notes = nullptr;
  mutable StatementWindow* m_statement = nullptr;
  FormDialog* m_courtSums = nullptr;
  ClaimValueDialog* m_claimValue = nullptr;
  // The dialogs of the calculators with a form of their own, made on first use.
  std::vector<std::pair<const ranvelo::Calculator*, FormDialog*>> m_forms;
  // The window's calculators, in the order of ranvelo::CalculatorId from kStamp to kWill.
  std::vector<CalculatorBinding> m_calculators;
  bool m_firstShow = true;
};
