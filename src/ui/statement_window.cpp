#include "ui/statement_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>

#include "ui/app_context.h"
#include "ui/atomic_file.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"

namespace {

constexpr int kTextPixels = 13;

QDate ToQDate(ranvelo::CivilDate d) {
  return QDate(d.year, d.month, d.day);
}

ranvelo::CivilDate FromQDate(const QDate& d) {
  return {d.year(), d.month(), d.day()};
}

}  // namespace

void AddStatementShortcut(QWidget* window, StatementLog& log) {
  auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+L")), window);
  QObject::connect(shortcut, &QShortcut::activated, &log, &StatementLog::open);
}

StatementWindow::StatementWindow(AppContext& context, QWidget* owner)
    : QWidget(owner, Qt::Window), m_context(context) {
  setObjectName(QStringLiteral("StatementWindow"));
  setWindowTitle(QStringLiteral("計算書"));
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(640, 560);

  referenceDate = new QDateEdit(this);
  referenceDate->setObjectName(QStringLiteral("referenceDate"));
  referenceDate->setCalendarPopup(true);
  referenceDate->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
  referenceDate->setAccessibleName(QStringLiteral("基準日"));
  today = new QPushButton(QStringLiteral("今日に戻す"), this);
  dateNote = new QLabel(this);
  addressee = new QLineEdit(this);
  addressee->setAccessibleName(QStringLiteral("宛先"));
  subject = new QLineEdit(this);
  subject->setAccessibleName(QStringLiteral("件名"));
  withholding = new QCheckBox(QStringLiteral("弁護士費用の源泉徴収税額を示す"), this);
  view = new QPlainTextEdit(this);
  view->setObjectName(QStringLiteral("statementText"));
  view->setReadOnly(true);
  view->setFont(FixedJapaneseFont(kTextPixels));
  view->setAccessibleName(QStringLiteral("計算書の内容"));
  printButton = new QPushButton(QStringLiteral("印刷..."), this);
  copyButton = new QPushButton(QStringLiteral("テキストをコピー"), this);
  csvButton = new QPushButton(QStringLiteral("CSV で保存..."), this);

  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(referenceDate);
  dateRow->addWidget(today);
  dateRow->addWidget(dateNote, 1);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("基準日"), dateRow);
  form->addRow(QStringLiteral("宛先"), addressee);
  form->addRow(QStringLiteral("件名"), subject);
  form->addRow(QString(), withholding);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(printButton);
  buttons->addWidget(copyButton);
  buttons->addWidget(csvButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(view, 1);
  layout->addLayout(buttons);

  useToday();
  connect(referenceDate, &QDateEdit::dateChanged, this, &StatementWindow::chooseDate);
  connect(today, &QPushButton::clicked, this, &StatementWindow::useToday);
  for (QLineEdit* edit : {addressee, subject}) {
    connect(edit, &QLineEdit::textChanged, this, &StatementWindow::refresh);
  }
  connect(withholding, &QCheckBox::toggled, this, &StatementWindow::refresh);
  connect(printButton, &QPushButton::clicked, this, &StatementWindow::print);
  connect(copyButton, &QPushButton::clicked, this, &StatementWindow::copy);
  connect(csvButton, &QPushButton::clicked, this, &StatementWindow::saveCsv);
  connect(&context.statementLog(), &StatementLog::changed, this, &StatementWindow::refresh);
  refresh();
}

void StatementWindow::present() {
  refresh();
  show();
  raise();
  activateWindow();
}

QString StatementWindow::text() const {
  return view->toPlainText();
}

ranvelo::StatementOptions StatementWindow::options() const {
  ranvelo::StatementOptions options;
  options.made = ranvelo::TodayInJapan();
  options.addressee = addressee->text().toStdString();
  options.subject = subject->text().toStdString();
  options.withholding = withholding->isChecked();
  return options;
}

void StatementWindow::refresh() {
  view->setPlainText(QString::fromStdString(m_context.statementLog().statement().Text(options())));
}

void StatementWindow::chooseDate() {
  // The date applies to every window from the next calculation on.
  m_context.chosenReferenceDate = FromQDate(referenceDate->date());
  dateNote->setText(QStringLiteral("（指定した日。次の計算から全画面に適用）"));
}

void StatementWindow::useToday() {
  m_context.chosenReferenceDate.reset();
  const QSignalBlocker block(referenceDate);
  referenceDate->setDate(ToQDate(ranvelo::TodayInJapan()));
  dateNote->setText(QStringLiteral("（日本時間の今日）"));
}

void StatementWindow::print() {
  QPrinter& printer = m_context.printer();
  printer.setPageSize(QPageSize(QPageSize::A4));
  if (!m_context.dialogs.printerSetup(printer, this)) return;
  // Printed as a text document: selectable, searchable, with page numbers.
  QTextDocument document;
  document.setDefaultFont(FixedJapaneseFont(kTextPixels));
  document.setPlainText(text());
  document.print(&printer);
}

void StatementWindow::copy() {
  QApplication::clipboard()->setText(text());
}

void StatementWindow::saveCsv() {
  const QString path = m_context.dialogs.saveCsvFile(this, QStringLiteral("計算書.csv"));
  if (path.isEmpty()) return;
  const std::string csv = m_context.statementLog().statement().Csv(options());
  SaveFileAtomically(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
}
