#pragma once

#include <QWidget>
#include <vector>

#include "ui/app/settings_location.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class StatementLog;
class AppContext;
namespace ranvelo {
struct StatementOptions;
}

// Ctrl+L in `window` asks for the statement window.
void AddStatementShortcut(QWidget* window, StatementLog& log);

// The statement (計算書): the calculations of the run that the user keeps, the reference date
// the windows calculate by, and the statement printed (A4, page numbers), copied or saved as
// CSV. A new calculation adds its own lines to the text; only the head is redone when the
// addressee or subject changes, so a calculation costs the same however long the statement.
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
  QLineEdit* issuer;
  QLineEdit* addressee;
  QLineEdit* subject;
  QCheckBox* withholding;
  // The run's calculations, each with a check box: unchecked ones are left out.
  QListWidget* entries;
  QPushButton* newButton;
  QPushButton* removeButton;
  QPushButton* courtSumsButton;
  QPushButton* claimValueButton;
  QPlainTextEdit* view;
  QPushButton* printButton;
  QPushButton* copyButton;
  QPushButton* csvButton;

  void print();
  void copy();
  void saveCsv();
  // Starts a new statement, after asking when it would lose calculations.
  void startNew();
  // Removes the calculations selected in the list.
  void removeSelected();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // What the statement is made with: today, the issuer, addressee, subject, withholding.
  ranvelo::StatementOptions options() const;
  // The whole text made again (a new statement, the first calculation).
  void rebuildText();
  // The text and the list made again.
  void rebuild();
  void showHead();
  void addEntry(std::size_t index);
  QString entryLabel(std::size_t index) const;
  void entryChecked(QListWidgetItem* item);
  // What changes only some calculations' lines changes only those: each costs the lines it
  // touches, and the numbers of the calculations after it, never the whole text again.
  void inclusionChanged(std::size_t index);
  void entriesRemoved(const std::vector<std::size_t>& indexes);
  void withholdingChanged();
  // Replaces `count` blocks of the view from block `first` with `text` (whole lines).
  void replaceBlocks(int first, int count, const QString& text);
  // Numbers the calculations taken in from `from` on again, the first of them `number`.
  void renumberFrom(std::size_t from, std::size_t number);
  // The view's first block of calculation `index`, and the number it has among those taken in.
  int firstBlockOf(std::size_t index) const;
  void showReferenceDate();
  void chooseDate();
  void storeIssuer();

  AppContext& m_context;
  TIniGT m_settings;
  int m_headLines = 0;       // lines of the view that hold the head
  std::size_t m_listed = 0;  // calculations numbered in the view
  // The view's lines of each calculation, in the statement's order: 0 for one left out.
  std::vector<int> m_entryLines;
  bool m_rebuilding = false;
};
