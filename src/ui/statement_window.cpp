#include "ui/statement_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QKeyEvent>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "calendar/clock.h"
#include "money/grouped_text.h"
#include "money/money_text.h"
#include "text/cat.h"
#include "ui/app_context.h"
#include "ui/atomic_file.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/window_keys.h"
#include "ui/print_job.h"

namespace {

constexpr int kTextPixels = 13;
// The printed statement: a size that reads well on A4 and keeps a working's line on one line.
constexpr qreal kPrintPoints = 9;

const QString kSettingsSection = QStringLiteral("statement");
const QString kIssuerKey = QStringLiteral("issuer");

QDate ToQDate(ranvelo::CivilDate d) {
  return QDate(d.year, d.month, d.day);
}

ranvelo::CivilDate FromQDate(const QDate& d) {
  return {d.year(), d.month(), d.day()};
}

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps the view where the user scrolled it while its text changes.
class KeepScrolled {
public:
  explicit KeepScrolled(QPlainTextEdit* view)
      : m_bar(view->verticalScrollBar()), m_value(m_bar->value()) {}
  ~KeepScrolled() { m_bar->setValue(m_value); }
  KeepScrolled(const KeepScrolled&) = delete;
  KeepScrolled& operator=(const KeepScrolled&) = delete;

private:
  QScrollBar* m_bar;
  int m_value;
};

}  // namespace

void AddStatementShortcut(QWidget* window, StatementLog& log) {
  auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+L")), window);
  QObject::connect(shortcut, &QShortcut::activated, &log, &StatementLog::open);
}

StatementWindow::StatementWindow(AppContext& context, QWidget* owner)
    : QWidget(owner, Qt::Window), m_context(context), m_settings(context.executablePath()) {
  setObjectName(QStringLiteral("StatementWindow"));
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(760, 600);
  m_settings.DefaultDir = ddApplication;
  m_settings.Loaded();

  referenceDate = new QDateEdit(this);
  referenceDate->setObjectName(QStringLiteral("referenceDate"));
  referenceDate->setCalendarPopup(true);
  referenceDate->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
  referenceDate->setAccessibleName(QStringLiteral("基準日"));
  today = new QPushButton(QStringLiteral("今日に戻す"), this);
  today->setObjectName(QStringLiteral("today"));
  dateNote = new QLabel(this);
  dateNote->setObjectName(QStringLiteral("dateNote"));
  const auto lineEdit = [this](const char* name, const QString& accessible) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(accessible);
    return edit;
  };
  issuer = lineEdit("issuer", QStringLiteral("発行者"));
  issuer->setText(m_settings.ReadString(kSettingsSection, kIssuerKey, QString()));
  addressee = lineEdit("addressee", QStringLiteral("宛先"));
  subject = lineEdit("subject", QStringLiteral("件名"));
  withholding = new QCheckBox(QStringLiteral("弁護士費用の源泉徴収税額を示す"), this);
  withholding->setObjectName(QStringLiteral("withholding"));

  entries = new QListWidget;
  entries->setObjectName(QStringLiteral("statementEntries"));
  entries->setAccessibleName(QStringLiteral("計算の一覧（チェックを外すと計算書から除く）"));
  entries->setSelectionMode(QAbstractItemView::ExtendedSelection);
  entries->setUniformItemSizes(true);
  newButton = new QPushButton(QStringLiteral("新しい計算書"));
  newButton->setObjectName(QStringLiteral("newButton"));
  removeButton = new QPushButton(QStringLiteral("選んだ計算を削除"));
  removeButton->setObjectName(QStringLiteral("removeButton"));
  willButton = new QPushButton(QStringLiteral("遺言の手数料（相続人ごと）..."), this);
  willButton->setObjectName(QStringLiteral("willButton"));
  courtSumsButton = new QPushButton(QStringLiteral("裁判所の手数料（差額・還付など）..."), this);
  courtSumsButton->setObjectName(QStringLiteral("courtSumsButton"));
  view = new QPlainTextEdit;
  view->setObjectName(QStringLiteral("statementText"));
  view->setReadOnly(true);
  view->setUndoRedoEnabled(false);
  view->setFont(FixedJapaneseFont(kTextPixels));
  view->setAccessibleName(QStringLiteral("計算書の内容"));
  printButton = new QPushButton(QStringLiteral("印刷..."), this);
  printButton->setObjectName(QStringLiteral("printButton"));
  copyButton = new QPushButton(QStringLiteral("テキストをコピー"), this);
  copyButton->setObjectName(QStringLiteral("copyButton"));
  csvButton = new QPushButton(QStringLiteral("CSV で保存..."), this);
  csvButton->setObjectName(QStringLiteral("csvButton"));

  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(referenceDate);
  dateRow->addWidget(today);
  dateRow->addWidget(dateNote, 1);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("基準日"), dateRow);
  form->addRow(QStringLiteral("発行者"), issuer);
  form->addRow(QStringLiteral("宛先"), addressee);
  form->addRow(QStringLiteral("件名"), subject);
  form->addRow(QString(), withholding);
  auto* listPane = new QWidget;
  auto* listLayout = new QVBoxLayout(listPane);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->addWidget(entries, 1);
  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(newButton);
  listButtons->addWidget(removeButton);
  listLayout->addLayout(listButtons);
  auto* splitter = new QSplitter(this);
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(listPane);
  splitter->addWidget(view);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({240, 520});
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(willButton);
  buttons->addWidget(courtSumsButton);
  buttons->addStretch(1);
  buttons->addWidget(printButton);
  buttons->addWidget(copyButton);
  buttons->addWidget(csvButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(splitter, 1);
  layout->addLayout(buttons);

  ReferenceDate& date = context.referenceDate();
  ShowReferenceDateInTitle(this, date, QStringLiteral("計算書"));
  connect(&date, &ReferenceDate::changed, this, &StatementWindow::showReferenceDate);
  connect(referenceDate, &QDateEdit::dateChanged, this, &StatementWindow::chooseDate);
  connect(today, &QPushButton::clicked, &date, &ReferenceDate::useToday);
  for (QLineEdit* edit : {issuer, addressee, subject}) {
    connect(edit, &QLineEdit::textChanged, this, &StatementWindow::showHead);
  }
  connect(issuer, &QLineEdit::editingFinished, this, &StatementWindow::storeIssuer);
  connect(withholding, &QCheckBox::toggled, this, &StatementWindow::rebuildText);
  connect(entries, &QListWidget::itemChanged, this, &StatementWindow::entryChecked);
  connect(newButton, &QPushButton::clicked, this, &StatementWindow::startNew);
  connect(removeButton, &QPushButton::clicked, this, &StatementWindow::removeSelected);
  connect(printButton, &QPushButton::clicked, this, &StatementWindow::print);
  connect(copyButton, &QPushButton::clicked, this, &StatementWindow::copy);
  connect(csvButton, &QPushButton::clicked, this, &StatementWindow::saveCsv);
  connect(willButton, &QPushButton::clicked, this, [this] { m_context.openWillPerHeir(); });
  connect(courtSumsButton, &QPushButton::clicked, this, [this] { m_context.openCourtSums(); });
  StatementLog& log = context.statementLog();
  connect(&log, &StatementLog::added, this, &StatementWindow::addEntry);
  connect(&log, &StatementLog::rearranged, this, &StatementWindow::rebuild);
  connect(&log, &StatementLog::inclusionChanged, this, &StatementWindow::rebuildText);
  // Tab in reading order: the head, the list and its buttons, the text, the buttons below.
  QWidget* order[] = {referenceDate, today,        issuer,          addressee,   subject,
                      withholding,   entries,      newButton,       removeButton, view,
                      willButton,    courtSumsButton, printButton,  copyButton,  csvButton};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  AddDialogKeys(this, true);
  entries->installEventFilter(this);
  showReferenceDate();
  rebuild();
}

bool StatementWindow::eventFilter(QObject* watched, QEvent* event) {
  // Delete removes the calculations selected in the list, as the button below it does.
  if (watched == entries && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
    removeSelected();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void StatementWindow::present() {
  show();
  raise();
  activateWindow();
}

QString StatementWindow::text() const {
  return FromUtf8(m_context.statementLog().statement().Text(options()));
}

ranvelo::StatementOptions StatementWindow::options() const {
  ranvelo::StatementOptions options;
  options.made = ranvelo::TodayInJapan();
  options.issuer = issuer->text().toStdString();
  options.addressee = addressee->text().toStdString();
  options.subject = subject->text().toStdString();
  options.withholding = withholding->isChecked();
  return options;
}

QString StatementWindow::entryLabel(std::size_t index) const {
  const ranvelo::StatementEntry& e = m_context.statementLog().statement().entries().at(index);
  // Two lines, so that the longest title and amount fit the list's width.
  return FromUtf8(ranvelo::Cat(e.calculation.calculator().title, "\n",
                               e.calculation.inputText(), "（", e.time, "）"));
}

void StatementWindow::rebuildText() {
  const KeepScrolled keep(view);
  const ranvelo::Statement& statement = m_context.statementLog().statement();
  const ranvelo::StatementOptions made = options();
  const std::string head = ranvelo::Statement::HeadText(made);
  m_headLines = static_cast<int>(std::count(head.begin(), head.end(), '\n'));
  view->setPlainText(FromUtf8(statement.Text(made)));
  m_listed = static_cast<std::size_t>(
      std::count_if(statement.entries().begin(), statement.entries().end(),
                    [](const ranvelo::StatementEntry& e) { return e.included; }));
}

void StatementWindow::rebuild() {
  rebuildText();
  m_rebuilding = true;
  const ranvelo::Statement& statement = m_context.statementLog().statement();
  entries->clear();
  for (std::size_t i = 0; i < statement.entries().size(); ++i) {
    auto* item = new QListWidgetItem(entryLabel(i), entries);
    item->setCheckState(statement.entries()[i].included ? Qt::Checked : Qt::Unchecked);
  }
  m_rebuilding = false;
}

void StatementWindow::showHead() {
  // Only the head's lines are replaced: the calculations below stay as they were laid out.
  const KeepScrolled keep(view);
  const std::string head = ranvelo::Statement::HeadText(options());
  QTextCursor cursor(view->document());
  cursor.movePosition(QTextCursor::Start);
  cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, m_headLines);
  cursor.insertText(FromUtf8(head));
  m_headLines = static_cast<int>(std::count(head.begin(), head.end(), '\n'));
}

void StatementWindow::addEntry(std::size_t index) {
  if (m_listed == 0) {
    rebuild();  // the first calculation replaces the note that there is none
    return;
  }
  const KeepScrolled keep(view);
  m_rebuilding = true;
  auto* item = new QListWidgetItem(entryLabel(index), entries);
  item->setCheckState(Qt::Checked);
  m_rebuilding = false;
  QTextCursor cursor(view->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(
      FromUtf8(m_context.statementLog().statement().EntryText(index, ++m_listed, options())));
}

void StatementWindow::entryChecked(QListWidgetItem* item) {
  if (m_rebuilding) return;
  m_context.statementLog().setIncluded(static_cast<std::size_t>(entries->row(item)),
                                       item->checkState() == Qt::Checked);
}

void StatementWindow::startNew() {
  StatementLog& log = m_context.statementLog();
  if (!log.statement().entries().empty() &&
      m_context.dialogs().question(this, QStringLiteral("計算書"),
                                 QStringLiteral("これまでの計算をすべて消して、新しい計算書を"
                                                "始めますか？")) != QMessageBox::Yes) {
    return;
  }
  addressee->clear();
  subject->clear();
  log.clear();
}

void StatementWindow::removeSelected() {
  std::vector<std::size_t> rows;
  for (const QModelIndex& index : entries->selectionModel()->selectedRows()) {
    rows.push_back(static_cast<std::size_t>(index.row()));
  }
  if (!rows.empty()) m_context.statementLog().remove(std::move(rows));
}

void StatementWindow::showReferenceDate() {
  const ReferenceDate& date = m_context.referenceDate();
  {
    const QSignalBlocker block(referenceDate);
    referenceDate->setDate(ToQDate(date.current()));
  }
  dateNote->setText(date.isOtherThanToday()
                        ? QStringLiteral("（指定した日。次の計算から全画面に適用）")
                        : QStringLiteral("（日本時間の今日）"));
}

void StatementWindow::chooseDate() {
  // The date applies to every window from the next calculation on.
  m_context.referenceDate().choose(FromQDate(referenceDate->date()));
}

void StatementWindow::storeIssuer() {
  try {
    m_settings.WriteString(kSettingsSection, kIssuerKey, issuer->text());
  } catch (...) {
    // A settings file that cannot be written costs only the stored name; the statement
    // still carries it for this run.
  }
}

void StatementWindow::print() {
  QPrinter& printer = m_context.printer();
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(QStringLiteral("計算書"));
  if (!m_context.dialogs().printerSetup(printer, this)) return;
  // Printed as a text document: selectable, searchable, sized in points, page numbers.
  QTextDocument document;
  document.setDefaultFont(FixedJapanesePrintFont(kPrintPoints));
  document.setPlainText(text());
  PrintPages(printer, [&document](QPagedPaintDevice& device, QPainter& painter) {
    PaintDocumentPages(document, device, painter);
  });
}

void StatementWindow::copy() {
  QApplication::clipboard()->setText(text());
}

void StatementWindow::saveCsv() {
  const QString path = m_context.dialogs().saveCsvFile(this, QStringLiteral("計算書.csv"));
  if (path.isEmpty()) return;
  const std::string csv = m_context.statementLog().statement().Csv(options());
  SaveFileAtomically(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
}
