#pragma once

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StatementLog;
struct AppContext;
namespace ranvelo {
struct StatementOptions;
}

// Ctrl+L in `window` asks for the statement window.
void AddStatementShortcut(QWidget* window, StatementLog& log);

// The statement (計算書): every calculation of the run, the reference date the windows
// calculate by, and the statement printed (text PDF, A4, page numbers), copied or saved as CSV.
class StatementWindow : public QWidget {
  Q_OBJECT

public:
  explicit StatementWindow(AppContext& context, QWidget* owner);

  // Shows the window in front.
  void present();
  // The statement as it stands, as text.
  QString text() const;

  QDateEdit* referenceDate;
  QPushButton* today;
  QLabel* dateNote;
  QLineEdit* addressee;
  QLineEdit* subject;
  QCheckBox* withholding;
  QPlainTextEdit* view;
  QPushButton* printButton;
  QPushButton* copyButton;
  QPushButton* csvButton;

  void print();
  void copy();
  void saveCsv();

private:
  // What the statement is made with: today, the addressee, the subject, withholding.
  ranvelo::StatementOptions options() const;
  void refresh();
  void chooseDate();
  void useToday();

  AppContext& m_context;
};
