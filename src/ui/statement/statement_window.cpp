#include "ui/statement/statement_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <optional>

#include "calendar/clock.h"
#include "money/grouped_text.h"
#include "money/money_text.h"
#include "text/cat.h"
#include "ui/app/app_context.h"
#include "ui/app/fonts.h"
#include "ui/app/modal_dialogs.h"
#include "ui/files/atomic_file.h"
#include "ui/printing/print_job.h"
#include "ui/windows/window_keys.h"

namespace {

constexpr int kTextPixels = 13;
// The printed statement: a size that reads well on A4 and keeps a working's line on one line.
constexpr qreal kPrintPoints = 9;
constexpr qreal kPrintMarginMm = 15;

const QString kSettingsSection = QStringLiteral("statement");
const QString kIssuerKey = QStringLiteral("issuer");

QDate ToQDate(ranvelo::CivilDate d) {
  return QDate(d.year, d.month, d.day);
}

ranvelo::CivilDate FromQDate(const QDate& d) {
  return {d.year(), d.month(), d.day()};
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The statement's lines as blocks of `document`, a line's leading blanks made its block's
// left margin on `device`: a working line too long for the page wraps under its own start,
// not at the page's edge.
void FillIndented(QTextDocument& document, const QString& text, QPaintDevice& device) {
  QTextCursor cursor(&document);
  // The document is laid out at the device's resolution: its blanks are measured there.
  const qreal blank =
      QFontMetricsF(document.defaultFont(), &device).horizontalAdvance(QLatin1Char(' '));
  bool first = true;
  for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    qsizetype blanks = 0;
    while (blanks < line.size() && line[blanks] == QLatin1Char(' ')) ++blanks;
    QTextBlockFormat format;
    format.setLeftMargin(blank * static_cast<qreal>(blanks));
    if (first) {
      cursor.setBlockFormat(format);
      first = false;
    } else {
      cursor.insertBlock(format);
    }
    cursor.insertText(line.mid(blanks).toString());
  }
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
  // A long label (a will's shares, a change) ends in "…" with its whole text as a tooltip,
  // rather than the list scrolling sideways.
  entries->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  entries->setTextElideMode(Qt::ElideRight);
  newButton = new QPushButton(QStringLiteral("新しい計算書"));
  newButton->setObjectName(QStringLiteral("newButton"));
  removeButton = new QPushButton(QStringLiteral("選んだ計算を削除"));
  removeButton->setObjectName(QStringLiteral("removeButton"));
  courtSumsButton = new QPushButton(QStringLiteral("裁判所の手数料（差額・還付など）..."), this);
  courtSumsButton->setObjectName(QStringLiteral("courtSumsButton"));
  claimValueButton = new QPushButton(QStringLiteral("訴額の算定..."), this);
  claimValueButton->setObjectName(QStringLiteral("claimValueButton"));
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
  buttons->addWidget(courtSumsButton);
  buttons->addWidget(claimValueButton);
  // The calculators with a form of their own, each a button.
  std::vector<QPushButton*> formButtons;
  for (const ranvelo::Calculator* c : ranvelo::FormCalculators()) {
    const std::string_view title = c->form->description().title;
    auto* button = new QPushButton(
        QString::fromUtf8(title.data(), qsizetype(title.size())) + QStringLiteral("..."), this);
    button->setObjectName(QString::fromUtf8(c->name.data(), qsizetype(c->name.size())) +
                          QStringLiteral("Button"));
    connect(button, &QPushButton::clicked, this, [this, c] { m_context.openForm(*c); });
    buttons->addWidget(button);
    formButtons.push_back(button);
  }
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
  connect(withholding, &QCheckBox::toggled, this, &StatementWindow::withholdingChanged);
  connect(entries, &QListWidget::itemChanged, this, &StatementWindow::entryChecked);
  connect(newButton, &QPushButton::clicked, this, &StatementWindow::startNew);
  connect(removeButton, &QPushButton::clicked, this, &StatementWindow::removeSelected);
  connect(printButton, &QPushButton::clicked, this, &StatementWindow::print);
  connect(copyButton, &QPushButton::clicked, this, &StatementWindow::copy);
  connect(csvButton, &QPushButton::clicked, this, &StatementWindow::saveCsv);
  connect(courtSumsButton, &QPushButton::clicked, this, [this] { m_context.openCourtSums(); });
  connect(claimValueButton, &QPushButton::clicked, this, [this] { m_context.openClaimValue(); });
  StatementLog& log = context.statementLog();
  connect(&log, &StatementLog::added, this, &StatementWindow::addEntry);
  connect(&log, &StatementLog::rearranged, this, &StatementWindow::rebuild);
  connect(&log, &StatementLog::removed, this, &StatementWindow::entriesRemoved);
  connect(&log, &StatementLog::inclusionChanged, this, &StatementWindow::inclusionChanged);
  // Tab in reading order: the head, the list and its buttons, the text, the buttons below.
  QWidget* order[] = {referenceDate, today,       issuer,          addressee,
                      subject,       withholding, entries,         newButton,
                      removeButton,  view,        courtSumsButton, claimValueButton,
                      printButton,   copyButton,  csvButton};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  QWidget* before = claimValueButton;
  for (QPushButton* button : formButtons) {
    setTabOrder(before, button);
    before = button;
  }
  setTabOrder(before, printButton);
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
  return FromUtf8(ranvelo::Cat(ranvelo::TitleOf(e.calculation.calculator()), "\n",
                               e.calculation.inputText(), "（", e.time, "）"));
}

namespace {

int LinesOf(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

void StatementWindow::rebuildText() {
  const KeepScrolled keep(view);
  const ranvelo::Statement& statement = m_context.statementLog().statement();
  const ranvelo::StatementOptions made = options();
  // Statement::Text's text, each calculation's lines counted on the way.
  std::string text = ranvelo::Statement::HeadText(made);
  m_headLines = LinesOf(text);
  m_entryLines.assign(statement.entries().size(), 0);
  m_listed = 0;
  for (std::size_t i = 0; i < statement.entries().size(); ++i) {
    if (!statement.entries()[i].included) continue;
    const std::string entry = statement.EntryText(i, ++m_listed, made);
    m_entryLines[i] = LinesOf(entry);
    text += entry;
  }
  if (m_listed == 0) text += ranvelo::Statement::EmptyText();
  view->setPlainText(FromUtf8(text));
}

int StatementWindow::firstBlockOf(std::size_t index) const {
  int block = m_headLines;
  for (std::size_t i = 0; i < index; ++i) block += m_entryLines[i];
  return block;
}

void StatementWindow::replaceBlocks(int first, int count, const QString& text) {
  QTextDocument* document = view->document();
  QTextCursor cursor(document->findBlockByNumber(first));
  if (count > 0) {
    // The text always ends with an empty block, so the block after the last replaced exists.
    cursor.setPosition(document->findBlockByNumber(first + count).position(),
                       QTextCursor::KeepAnchor);
  }
  cursor.insertText(text);
}

void StatementWindow::renumberFrom(std::size_t from, std::size_t number) {
  const ranvelo::Statement& statement = m_context.statementLog().statement();
  QTextDocument* document = view->document();
  int block = firstBlockOf(from);
  for (std::size_t i = from; i < statement.entries().size(); ++i) {
    if (m_entryLines[i] > 0) {
      // The calculation's first line is empty; its second begins with its number and ". ".
      const QTextBlock line = document->findBlockByNumber(block + 1);
      const int dot = static_cast<int>(line.text().indexOf(QLatin1Char('.')));
      const QString wanted = QString::number(number++);
      if (dot > 0 && line.text().left(dot) != wanted) {
        QTextCursor cursor(line);
        cursor.setPosition(line.position() + dot, QTextCursor::KeepAnchor);
        cursor.insertText(wanted);
      }
    }
    block += m_entryLines[i];
  }
}

// One edit of the view for a whole change: the text box then marks the lines it touched once,
// and lays out again only those it shows, rather than each line as it is edited.
class OneEdit {
public:
  explicit OneEdit(QPlainTextEdit* view) : m_cursor(view->document()) { m_cursor.beginEditBlock(); }
  ~OneEdit() { m_cursor.endEditBlock(); }
  OneEdit(const OneEdit&) = delete;
  OneEdit& operator=(const OneEdit&) = delete;

private:
  QTextCursor m_cursor;
};

void StatementWindow::inclusionChanged(std::size_t index) {
  const ranvelo::Statement& statement = m_context.statementLog().statement();
  const bool included = statement.entries().at(index).included;
  const std::size_t now = m_listed + (included ? 1 : 0) - (included ? 0 : 1);
  if (m_listed == 0 || now == 0) {
    rebuildText();  // the note that there is none comes or goes
    return;
  }
  const KeepScrolled keep(view);
  const OneEdit edit(view);
  std::size_t before = 0;  // calculations taken in before this one
  for (std::size_t i = 0; i < index; ++i) before += m_entryLines[i] > 0 ? 1 : 0;
  const int first = firstBlockOf(index);
  if (included) {
    const std::string entry = statement.EntryText(index, before + 1, options());
    replaceBlocks(first, 0, FromUtf8(entry));
    m_entryLines[index] = LinesOf(entry);
  } else {
    replaceBlocks(first, m_entryLines[index], QString());
    m_entryLines[index] = 0;
  }
  m_listed = now;
  renumberFrom(index + 1, before + (included ? 2 : 1));
}

void StatementWindow::entriesRemoved(const std::vector<std::size_t>& indexes) {
  // `indexes` run from the last to the first: each removal leaves the earlier ones in place.
  const KeepScrolled keep(view);
  std::optional<OneEdit> edit(view);
  m_rebuilding = true;
  for (const std::size_t index : indexes) {
    delete entries->takeItem(static_cast<int>(index));
    if (m_entryLines[index] > 0) {
      replaceBlocks(firstBlockOf(index), m_entryLines[index], QString());
      --m_listed;
    }
    m_entryLines.erase(m_entryLines.begin() + static_cast<std::ptrdiff_t>(index));
  }
  m_rebuilding = false;
  if (m_listed == 0) {
    edit.reset();
    rebuildText();
    return;
  }
  renumberFrom(indexes.back(),
               1 + static_cast<std::size_t>(std::count_if(
                       m_entryLines.begin(),
                       m_entryLines.begin() + static_cast<std::ptrdiff_t>(indexes.back()),
                       [](int lines) { return lines > 0; })));
}

void StatementWindow::withholdingChanged() {
  // Only attorneys' fees say what is withheld: only their calculations change.
  const ranvelo::Statement& statement = m_context.statementLog().statement();
  const ranvelo::StatementOptions made = options();
  const KeepScrolled keep(view);
  const OneEdit edit(view);
  int block = m_headLines;
  std::size_t number = 0;
  for (std::size_t i = 0; i < statement.entries().size(); ++i) {
    if (m_entryLines[i] == 0) continue;
    ++number;
    const int first = block;
    block += m_entryLines[i];
    if (!statement.entries()[i].calculation.calculator().withheld) continue;
    const std::string entry = statement.EntryText(i, number, made);
    ranvelo::StatementOptions shown = made;
    shown.withholding = !made.withholding;
    const std::string was = statement.EntryText(i, number, shown);
    if (LinesOf(was) == m_entryLines[i] && LinesOf(entry) == m_entryLines[i]) {
      // Line for line: only the values' lines differ, and only they are replaced.
      std::size_t a = 0, b = 0;
      for (int line = 0; line < m_entryLines[i]; ++line) {
        const std::size_t a_end = was.find('\n', a), b_end = entry.find('\n', b);
        if (std::string_view(was).substr(a, a_end - a) !=
            std::string_view(entry).substr(b, b_end - b)) {
          replaceBlocks(first + line, 1,
                        FromUtf8(std::string_view(entry).substr(b, b_end + 1 - b)));
        }
        a = a_end + 1;
        b = b_end + 1;
      }
      continue;
    }
    replaceBlocks(first, m_entryLines[i], FromUtf8(entry));
    block += LinesOf(entry) - m_entryLines[i];
    m_entryLines[i] = LinesOf(entry);
  }
}

void StatementWindow::rebuild() {
  rebuildText();
  m_rebuilding = true;
  const ranvelo::Statement& statement = m_context.statementLog().statement();
  entries->clear();
  for (std::size_t i = 0; i < statement.entries().size(); ++i) {
    auto* item = new QListWidgetItem(entryLabel(i), entries);
    item->setCheckState(statement.entries()[i].included ? Qt::Checked : Qt::Unchecked);
    item->setToolTip(item->text());  // the whole label, where the list's width cuts it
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
  item->setToolTip(item->text());
  m_rebuilding = false;
  QTextCursor cursor(view->document());
  cursor.movePosition(QTextCursor::End);
  const std::string entry =
      m_context.statementLog().statement().EntryText(index, ++m_listed, options());
  cursor.insertText(FromUtf8(entry));
  m_entryLines.push_back(LinesOf(entry));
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
  // Margins every printer can print: many cannot print within 4 mm of the paper's edge.
  printer.setPageMargins(QMarginsF(kPrintMarginMm, kPrintMarginMm, kPrintMarginMm, kPrintMarginMm),
                         QPageLayout::Millimeter);
  printer.setDocName(QStringLiteral("計算書"));
  if (!m_context.dialogs().printerSetup(printer, this)) return;
  // Printed as a text document: selectable, searchable, sized in points, page numbers.
  QTextDocument document;
  document.setDefaultFont(FixedJapanesePrintFont(kPrintPoints));
  FillIndented(document, text(), printer);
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
