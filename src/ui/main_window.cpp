/*
 * Builds the main window at fixed pixel positions: court stamp fees above, attorney fees in the
 * middle and a notes pane that starts as a thin strip and grows when clicked. The fee buttons read
 * their group's input field, call the calculation and write the output fields. The notes are
 * loaded and saved as text files, and the modified flag of the pane's document decides whether the
 * user is asked before they are lost to another file, to closing or to the session's end. Code
 * that sets the pane's text itself therefore clears that flag afterwards. The window's position is
 * written to IniGT1 on closing and read back at the end of construction.
 */
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <algorithm>
#include <array>

#include "fees/stamp.h"
#include "money/money.h"
#include "ui/NValEdit.h"
#include "ui/app_context.h"
#include "ui/atomic_file.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/form_builder.h"
#include "ui/help.h"
#include "ui/notes_file.h"
#include "ui/sonota.h"
#include "ui/tab_cycle.h"
#include "ui/window_print.h"

using form::FieldRole;
using form::Rect;
using ranvelo::AttorneyCase;
using ranvelo::Money;
using ranvelo::MoneyFromValue;
using ranvelo::MoneyToValue;

namespace {

constexpr int kWindowFontPixels = 12;
constexpr int kNotesFontPixels = 12;
// The notes pane keeps these distances to the client area's edges.
constexpr Rect kNotesAtOpening = {8, 297, 601, 19};

// The window's designed outer heights: at opening, the notes pane opened, and the height below
// which a click empties the pane.
constexpr int kOpenedNotesHeight = TForm1::ClientHeight(550);
// Compared with height(), which in Qt leaves out the window's frame.
constexpr int kEmptyingHeight = TForm1::ClientHeight(354);
// The notes font once the pane has been opened or a file loaded.
constexpr int kOpenedNotesPoints = 11;

// FormCreate() reads and FormClose() writes under these names; changing one loses the positions
// already stored.
const QString kSettingsSection = QStringLiteral("form");
const QString kTopKey = QStringLiteral("form1.top");
const QString kLeftKey = QStringLiteral("form1.left");
// Serves for top and left alike, both where nothing is stored and where the stored place is on no
// screen.
constexpr int kDefaultPosition = 80;

// The pane's text as the user sees it, every character kept: toPlainText() would also turn
// no-break spaces into spaces and line separators (U+2028) into line breaks.
QString NotesText(const QPlainTextEdit& pane) {
  // The raw text marks the end of a paragraph with U+2029, which becomes a plain line break here.
  // BitBtn13Click() compares this text with the file's, and BitBtn14Click() saves it.
  QString text = pane.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

// The title also heads the question about saving as UTF-8.
const QString kDiscardTitle = QStringLiteral("確認");
const QString kDiscardQuestion = QStringLiteral("現在の内容を破棄します。よろしいですか");

}  // namespace

// The order matters: the handlers, names and Tab order need the widgets made by the three build
// methods, and FormCreate() needs the loaded settings and the window's final size.
TForm1::TForm1(AppContext& context, QWidget* parent)
    : QWidget(parent), IniGT1(context.executablePath), m_context(context) {
  setObjectName(QStringLiteral("TForm1"));
  setWindowTitle(QStringLiteral("Ranvelo　v1.8"));
  // Naming the buttons one by one leaves out the maximize button.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(ProportionalJapaneseFont(kWindowFontPixels));
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  m_client = form::MakeScrollingClient(this, QSize(kClientWidth, kOpeningClientHeight));
  m_client->setBackgroundRole(QPalette::Button);
  m_client->setAutoFillBackground(true);
  buildStampGroup(m_client);
  buildAttorneyGroup(m_client);
  buildNotesPane(m_client);
  wireHandlers();

  nameForAssistiveTechnology();

  // Only these take the focus by Tab, in this order and round again.
  setTabOrder(memo1, NValEdit16);
  // focusNextPrevChild() lists the same five controls in the same order; the two have to be
  // changed together.
  setTabOrder(NValEdit16, BitBtn14);
  setTabOrder(BitBtn14, BitBtn13);
  setTabOrder(BitBtn13, NValEdit7);

  // The user can change the height alone. It may go down to nothing, which is why eventFilter()
  // guards the pane's height.
  setFixedWidth(kClientWidth);
  setMinimumHeight(0);
  resize(kClientWidth, kOpeningClientHeight);

  // The settings component settles its file while the window is built; then FormCreate.
  IniGT1.DefaultDir = ddApplication;
  IniGT1.Loaded();
  // Called directly, within the signal: the session manager is waiting for the answer and its
  // reference is good just for that time.
  connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::commitData,
          Qt::DirectConnection);
  FormCreate();
}

TForm1::~TForm1() = default;

// Coordinates are left, top, width and height, counted from the group's own corner. The six
// outputs stand in the order in which nameForAssistiveTechnology() names them.
void TForm1::buildStampGroup(QWidget* client) {
  GroupBox1 = form::Group(client, "GroupBox1", QStringLiteral("貼用印紙の計算"), {8, 8, 601, 121});
  QWidget* g = GroupBox1;
  form::Label(g, "Label7", QStringLiteral("訴訟物の価格"), 40, 24);
  NValEdit7 = form::Field(g, "NValEdit7", {120, 24, 129, 23}, FieldRole::kInput);
  form::Label(g, "Label8", QStringLiteral("円"), 256, 32);
  BitBtn1 = form::Button(g, "BitBtn1", QStringLiteral("貼用印紙額"), {272, 24, 81, 25});
  BitBtn10 = form::PictureButton(g, "BitBtn10", Picture::kBadge, {360, 16, 41, 41});
  BitBtn8 = form::PictureButton(g, "BitBtn8", Picture::kStamp, {408, 16, 41, 41});
  BitBtn12 = form::PictureButton(g, "BitBtn12", Picture::kHandshake, {456, 16, 41, 41});
  BitBtn11 = form::PictureButton(g, "BitBtn11", Picture::kPrinter, {504, 16, 41, 41});
  BitBtn9 = form::PictureButton(g, "BitBtn9", Picture::kPortrait, {552, 16, 41, 41});
  BitBtn8->setToolTip(QStringLiteral("貼用印紙、弁護士報酬"));
  BitBtn10->setToolTip(QStringLiteral("弁護士法、弁護士倫理、弁護士報酬会規"));
  BitBtn12->setToolTip(QStringLiteral("あっせん、仲裁"));

  form::Label(g, "Label1", QStringLiteral("　　　　訴　状"), 16, 70);
  form::Label(g, "Label2", QStringLiteral("　　　控　訴"), 120, 70);
  form::Label(g, "Label3", QStringLiteral("　　　上　告"), 208, 70);
  form::Label(g, "Label4", QStringLiteral("　　支払命令"), 304, 70);
  form::Label(g, "Label5", QStringLiteral("　　借地非訟"), 400, 70);
  form::Label(g, "Label6", QStringLiteral("　　調停申立"), 496, 70);
  NValEdit1 = form::Field(g, "NValEdit1", {8, 84, 97, 23}, FieldRole::kOutput);
  NValEdit2 = form::Field(g, "NValEdit2", {104, 84, 100, 23}, FieldRole::kOutput);
  NValEdit3 = form::Field(g, "NValEdit3", {200, 84, 97, 23}, FieldRole::kOutput);
  NValEdit4 = form::Field(g, "NValEdit4", {296, 84, 97, 23}, FieldRole::kOutput);
  NValEdit5 = form::Field(g, "NValEdit5", {392, 84, 97, 23}, FieldRole::kOutput);
  NValEdit6 = form::Field(g, "NValEdit6", {488, 84, 97, 23}, FieldRole::kOutput);
  for (TNValEdit* f : {NValEdit1, NValEdit2, NValEdit3, NValEdit4, NValEdit5, NValEdit6}) {
    f->setFixDecimal(0);
  }
}

void TForm1::buildAttorneyGroup(QWidget* client) {
  GroupBox2 =
      form::Group(client, "GroupBox2", QStringLiteral("弁護士費用の計算"), {8, 136, 601, 153});
  QWidget* g = GroupBox2;
  form::Label(g, "Label9", QStringLiteral("経済的利益の金額"), 16, 24);
  NValEdit16 = form::Field(g, "NValEdit16", {120, 24, 129, 23}, FieldRole::kInput);
  form::Label(g, "Label16", QStringLiteral("円"), 256, 32);
  BitBtn2 = form::Button(g, "BitBtn2", QStringLiteral("訴訟事件"), {288, 16, 81, 25});
  BitBtn3 = form::Button(g, "BitBtn3", QStringLiteral("調停・交渉"), {376, 16, 81, 25});
  BitBtn4 = form::Button(g, "BitBtn4", QStringLiteral("契約締結"), {464, 16, 81, 25});
  BitBtn5 = form::Button(g, "BitBtn5", QStringLiteral("手形訴訟"), {288, 48, 81, 25});
  BitBtn6 = form::Button(g, "BitBtn6", QStringLiteral("執行事件"), {376, 48, 81, 25});
  BitBtn7 = form::Button(g, "BitBtn7", QStringLiteral("遺言執行"), {464, 48, 81, 25});
  BitBtn13 = form::PictureButton(g, "BitBtn13", Picture::kFolder, {552, 16, 33, 25}, true);
  BitBtn14 = form::PictureButton(g, "BitBtn14", Picture::kFloppy, {552, 48, 33, 25}, true);

  // The two boxes with the results lie inside GroupBox2, so their places count from its corner,
  // and those of their fields from the inner box's corner.
  GroupBox3 = form::Group(g, "GroupBox3", QStringLiteral("着手金"), {8, 80, 289, 65});
  form::Label(GroupBox3, "Label10", QStringLiteral("　　　－３０％"), 8, 16);
  form::Label(GroupBox3, "Label11", QStringLiteral("　　　標準額"), 104, 16);
  form::Label(GroupBox3, "Label12", QStringLiteral("　　　＋３０％"), 192, 16);
  // Three columns for the retainer here and three for the success fee below: 30 percent less, the
  // standard amount, 30 percent more. attorneyFees() fills the six in this order.
  NValEdit8 = form::Field(GroupBox3, "NValEdit8", {8, 29, 89, 23}, FieldRole::kOutput);
  NValEdit9 = form::Field(GroupBox3, "NValEdit9", {98, 29, 89, 23}, FieldRole::kOutput);
  NValEdit10 = form::Field(GroupBox3, "NValEdit10", {187, 29, 94, 23}, FieldRole::kOutput);

  GroupBox4 = form::Group(g, "GroupBox4", QStringLiteral("成功報酬"), {304, 80, 281, 65});
  form::Label(GroupBox4, "Label13", QStringLiteral("　　－３０％"), 16, 16);
  form::Label(GroupBox4, "Label14", QStringLiteral("　　標準額"), 104, 16);
  form::Label(GroupBox4, "Label15", QStringLiteral("　　＋３０％"), 192, 16);
  NValEdit11 = form::Field(GroupBox4, "NValEdit11", {8, 29, 89, 23}, FieldRole::kOutput);
  NValEdit12 = form::Field(GroupBox4, "NValEdit12", {96, 29, 89, 23}, FieldRole::kOutput);
  NValEdit13 = form::Field(GroupBox4, "NValEdit13", {184, 29, 89, 23}, FieldRole::kOutput);
  for (TNValEdit* f : {NValEdit8, NValEdit9, NValEdit10, NValEdit11, NValEdit12, NValEdit13}) {
    f->setFixDecimal(0);
  }
}

// At opening the pane is a strip 19 pixels high with a prompt in magenta. The prompt is ordinary
// text of the document, so memo1Click() has to remove it, and openNotes() sets the colour back to
// black.
void TForm1::buildNotesPane(QWidget* client) {
  memo1 = new QPlainTextEdit(client);
  memo1->setObjectName(QStringLiteral("memo1"));
  memo1->setGeometry(kNotesAtOpening.left, kNotesAtOpening.top, kNotesAtOpening.width,
                     kNotesAtOpening.height);
  memo1->setFont(FixedJapaneseFont(kNotesFontPixels));
  QPalette p = memo1->palette();
  p.setColor(QPalette::Text, Qt::magenta);
  memo1->setPalette(p);
  memo1->setPlainText(QStringLiteral("　Please click here"));
  memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab leaves the pane instead of typing a tab character, as the window's round of Tab stops
  // needs.
  memo1->setTabChangesFocus(true);
  memo1->document()->setDocumentMargin(1);
  memo1->setFrameShape(QFrame::Box);
  // Setting the document's margin counts as a change; the pane starts unchanged.
  memo1->document()->setModified(false);
  // The pane keeps its distances to all four edges of the client area.
  client->installEventFilter(this);
  // In a scrolling text box the mouse events go to the viewport, so a click is seen there and not
  // on memo1 itself.
  memo1->viewport()->installEventFilter(this);
}

// Keeps the pane in step with the client area and turns a release of the left button into
// memo1Click().
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_client && event->type() == QEvent::Resize) {
    // The margins come from the opening layout, where the pane ends at 297 + 19 = 316 down and 8 +
    // 601 = 609 across. At the opening size this gives back 601 by 19, and a client area 100
    // pixels taller gives a pane of 119. A window shorter than the strip's place would make the
    // height negative, hence the lower bound of 0.
    const int bottomMargin = kOpeningClientHeight - kNotesAtOpening.top - kNotesAtOpening.height;
    const int rightMargin = kClientWidth - kNotesAtOpening.left - kNotesAtOpening.width;
    memo1->setGeometry(kNotesAtOpening.left, kNotesAtOpening.top,
                       m_client->width() - kNotesAtOpening.left - rightMargin,
                       std::max(0, m_client->height() - kNotesAtOpening.top - bottomMargin));
  }
  if (watched == memo1->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // A click: after the text box has handled the release itself.
    const bool handled = QWidget::eventFilter(watched, event);
    memo1Click();
    return handled;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Just the first showing sets the focus; when the window is shown again later, the focus stays
  // where the user left it.
  if (m_firstShow) {
    m_firstShow = false;
    memo1->setFocus(Qt::ActiveWindowFocusReason);
  }
}

// Nothing here listens to the input fields: the fee outputs are written when a button is pressed.
void TForm1::wireHandlers() {
  connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
  connect(BitBtn6, &QPushButton::clicked, this, &TForm1::BitBtn6Click);
  connect(BitBtn7, &QPushButton::clicked, this, &TForm1::BitBtn7Click);
  connect(BitBtn8, &QPushButton::clicked, this, &TForm1::BitBtn8Click);
  connect(BitBtn9, &QPushButton::clicked, this, &TForm1::BitBtn9Click);
  connect(BitBtn10, &QPushButton::clicked, this, &TForm1::BitBtn10Click);
  connect(BitBtn11, &QPushButton::clicked, this, &TForm1::BitBtn11Click);
  connect(BitBtn12, &QPushButton::clicked, this, &TForm1::BitBtn12Click);
  connect(BitBtn13, &QPushButton::clicked, this, &TForm1::BitBtn13Click);
  connect(BitBtn14, &QPushButton::clicked, this, &TForm1::BitBtn14Click);
}

void TForm1::nameForAssistiveTechnology() {
  // Fields are named by their captions (the batch calculator's column names); picture
  // buttons by what they do.
  form::NameFields({NValEdit7}, {QStringLiteral("訴訟物の価格")});
  // Fields and captions are paired by position, so this list has to follow the order of the
  // calculation's outputs.
  form::NameFields({NValEdit1, NValEdit2, NValEdit3, NValEdit4, NValEdit5, NValEdit6},
                   form::OutputCaptions("stamp"));
  form::NameFields({NValEdit16}, {QStringLiteral("経済的利益の金額")});
  form::NameFields({NValEdit8, NValEdit9, NValEdit10, NValEdit11, NValEdit12, NValEdit13},
                   form::OutputCaptions("litigation"));
  BitBtn8->setAccessibleName(QStringLiteral("ヘルプ（貼用印紙、弁護士報酬）"));
  BitBtn10->setAccessibleName(QStringLiteral("ヘルプ（弁護士法、弁護士倫理、弁護士報酬会規）"));
  BitBtn12->setAccessibleName(QStringLiteral("裁判外手続の画面を開く"));
  BitBtn11->setAccessibleName(QStringLiteral("この画面を印刷"));
  BitBtn9->setAccessibleName(QStringLiteral("Ranvelo について"));
  BitBtn13->setAccessibleName(QStringLiteral("メモをファイルから開く"));
  BitBtn14->setAccessibleName(QStringLiteral("メモをファイルに保存"));
  memo1->setAccessibleName(QStringLiteral("メモ"));
}

// The outputs are set to 0 before the input is read and calculated: should either throw, no fee of
// an earlier price remains beside the new one.
void TForm1::BitBtn1Click() {
  for (TNValEdit* f : {NValEdit1, NValEdit2, NValEdit3, NValEdit4, NValEdit5, NValEdit6}) {
    f->setValue(0);
  }
  const ranvelo::StampFeeResult r = ranvelo::StampFees(MoneyFromValue(NValEdit7->Value()));
  NValEdit1->setValue(MoneyToValue(r.complaint));
  NValEdit2->setValue(MoneyToValue(r.appeal));
  NValEdit3->setValue(MoneyToValue(r.final_appeal));
  NValEdit4->setValue(MoneyToValue(r.payment_order));
  NValEdit5->setValue(MoneyToValue(r.land_lease));
  NValEdit6->setValue(MoneyToValue(r.conciliation));
}

// Serves the six case buttons, which differ just in the case they pass. As with the stamp fees,
// the outputs are set to 0 first, so nothing of another case is left if the calculation throws.
void TForm1::attorneyFees(AttorneyCase kind) {
  TNValEdit* const outputs[] = {NValEdit8,  NValEdit9,  NValEdit10,
                                NValEdit11, NValEdit12, NValEdit13};
  for (TNValEdit* f : outputs) f->setValue(0);
  const std::array<Money, 6> fees =
      ranvelo::AttorneyFees(kind, MoneyFromValue(NValEdit16->Value()));
  if (kind == AttorneyCase::kWill) {
    // A single fee, in the success fee's standard column; the others keep their 0.
    NValEdit12->setValue(MoneyToValue(fees[4]));
    return;
  }
  // The places match: fees 0 to 2 are the retainer less 30 percent, standard and plus 30 percent,
  // and 3 to 5 the success fee in the same way. The will's single fee, number 4, goes to the field
  // it would have here too.
  for (std::size_t i = 0; i < fees.size(); ++i) outputs[i]->setValue(MoneyToValue(fees[i]));
}

void TForm1::BitBtn2Click() {
  attorneyFees(AttorneyCase::kLitigation);
}
void TForm1::BitBtn3Click() {
  attorneyFees(AttorneyCase::kConciliation);
}
void TForm1::BitBtn4Click() {
  attorneyFees(AttorneyCase::kContract);
}
void TForm1::BitBtn5Click() {
  attorneyFees(AttorneyCase::kNote);
}
void TForm1::BitBtn6Click() {
  attorneyFees(AttorneyCase::kExecution);
}
void TForm1::BitBtn7Click() {
  attorneyFees(AttorneyCase::kWill);
}

void TForm1::BitBtn8Click() {
  ShowHelpContents(m_context.help, QStringLiteral("ranvelo.hlp"));
}
void TForm1::BitBtn10Click() {
  ShowHelpContents(m_context.help, QStringLiteral("弁護士法.hlp"));
}

void TForm1::BitBtn9Click() {
  m_context.dialogs.message(this, QStringLiteral("Ranvelo"), m_context.aboutText);
}

void TForm1::BitBtn12Click() {
  // Owned by this window, which destroys any still open when it goes.
  auto* window = new TForm2(m_context, this);
  // No pointer to an earlier window is kept, so another click opens another one.
  window->show();
  window->activateWindow();
}

void TForm1::BitBtn11Click() {
  PrintAfterSetup(m_context.dialogs, m_context.printer(), *this);
}

// Turns the strip into a pane for writing. Called after a click and after a file is loaded; doing
// it again changes nothing.
void TForm1::openNotes() {
  QFont font = FixedJapaneseFont(kNotesFontPixels);
  // A QFont has its size in pixels or in points; setting the points replaces the pixel size the
  // font was made with.
  font.setPointSize(kOpenedNotesPoints);
  memo1->setFont(font);
  QPalette p = memo1->palette();
  p.setColor(QPalette::Text, Qt::black);
  memo1->setPalette(p);
  // The window just grows here: one the user has made taller keeps its height.
  if (height() < kOpenedNotesHeight) resize(width(), kOpenedNotesHeight);
}

// Below this height the pane still holds the prompt, which is cleared without counting as a
// change. openNotes() then makes the window taller, so the next click finds it above the limit and
// leaves the notes alone.
void TForm1::memo1Click() {
  if (height() < kEmptyingHeight) {
    memo1->setPlainText(QString());
    memo1->document()->setModified(false);
  }
  openNotes();
}

// True means go on: any answer other than No lets the notes go. It does not look at the modified
// flag itself, so the callers test that first.
bool TForm1::discardNotes() {
  return m_context.dialogs.question(this, kDiscardTitle, kDiscardQuestion) != QMessageBox::No;
}

// Nothing of the pane changes until the user has agreed to drop changed notes, has chosen a file
// and the file has been read.
void TForm1::BitBtn13Click() {
  if (memo1->document()->isModified() && !discardNotes()) return;
  const QString path = m_context.dialogs.openTextFile(this, m_openDialogFileName);
  if (path.isEmpty()) return;
  // The choice is remembered for the next open or save dialog, even if reading the file then
  // fails.
  m_openDialogFileName = path;
  // A file that cannot be read throws here, before anything of the pane has changed.
  const LoadedNotes notes = ReadNotesFile(path);
  memo1->setPlainText(notes.text);
  // The text is now the same as the file's, so neither closing nor loading another file has to
  // ask.
  memo1->document()->setModified(false);
  openNotes();
  // Compares what the pane holds with what was read. From a file with "a", U+2029, "b" the pane
  // makes two paragraphs, and NotesText() gives them back with a line break between, so the texts
  // differ.
  if (NotesText(*memo1) != notes.text) {
    // The text box ends a paragraph at U+2029 (and at U+FDD0, U+FDD1) whatever it is told.
    m_context.dialogs.message(
        this, QStringLiteral("Ranvelo"),
        QStringLiteral("このファイルには段落区切りの文字（U+2029 など）がありました。"
                       "メモでは改行として表示しています。保存すると、改行として書き込まれます。"));
  }
  // Independent of the message above; one file can bring up both.
  if (notes.hadInvalidBytes) {
    m_context.dialogs.message(
        this, QStringLiteral("Ranvelo"),
        QStringLiteral("このファイルには Shift-JIS の文字として読めないバイトがありました。"
                       "それらは「%1」に置き換えて表示しています。保存すると、置き換えた文字で"
                       "書き込まれます。")
            .arg(QChar(0xFFFD)));
  }
}

// Writes the pane's text to the chosen file, as Shift-JIS where that can hold it. An empty path
// means that the user gave up the dialog, and nothing is done.
void TForm1::BitBtn14Click() {
  const QString path = m_context.dialogs.saveTextFile(this, m_openDialogFileName);
  if (path.isEmpty()) return;
  const QString text = NotesText(*memo1);
  QByteArray bytes;
  if (!EncodeNotes(text, bytes)) {
    // Never replace a character silently: offer UTF-8, which holds every character.
    const auto answer = m_context.dialogs.question(
        this, kDiscardTitle,
        QStringLiteral("メモに Shift-JIS でそのまま保存できない文字があります。"
                       "UTF-8 で保存しますか？"));
    // Any answer but Yes leaves without writing, and the notes still count as changed.
    if (answer != QMessageBox::Yes) return;
    bytes = EncodeNotesAsUtf8(text);
  }
  // If writing throws, the line after it is not reached, so the notes still count as changed and
  // the user is asked before they are lost.
  SaveFileAtomically(path, bytes);
  memo1->document()->setModified(false);
}

// Puts the window back where it was closed. It runs after the size is set, because the test below
// needs the whole frame's rectangle.
void TForm1::FormCreate() {
  const int top = IniGT1.ReadInteger(kSettingsSection, kTopKey, kDefaultPosition);
  const int left = IniGT1.ReadInteger(kSettingsSection, kLeftKey, kDefaultPosition);
  // A window wholly off every screen could not be seen or moved back; it opens at the default
  // place instead (which is then what closing stores). X11 would also wrap coordinates beyond
  // 16 bits, so such values are checked before they reach it.
  const QRect window(QPoint(left, top), frameSize());
  const QList<QScreen*> screens = QGuiApplication::screens();
  // Any overlap with one screen is enough. A stored left of 5000 beside a single screen 1920 wide
  // overlaps nothing, and the window opens at 80, 80.
  const bool visible = std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
    return screen->geometry().intersects(window);
  });
  // Where Qt lists no screen there is nothing to test against, and the stored place is used.
  if (visible || screens.isEmpty()) {
    move(left, top);
  } else {
    move(kDefaultPosition, kDefaultPosition);
  }
}

// Stores the position and asks about changed notes; setting `action` to caNone tells closeEvent()
// to keep the window open, and otherwise it is left as it came.
void TForm1::FormClose(TCloseAction& action) {
  // The position first, even when the user then keeps the window open. Where the platform
  // cannot tell a window's position (Wayland), a stored good one is not overwritten.
  if (QGuiApplication::platformName() != QStringLiteral("wayland")) {
    try {
      // x() and y() are the corner of the frame, and move() places that same corner, so the window
      // does not creep by the width of its frame from one run to the next.
      IniGT1.WriteInteger(kSettingsSection, kTopKey, y());
      IniGT1.WriteInteger(kSettingsSection, kLeftKey, x());
    } catch (...) {
      // A settings file that cannot be written costs only the position; no message.
    }
  }
  if (memo1->document()->isModified() && !discardNotes()) action = caNone;
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing is the default; FormClose() has to object to prevent it.
  TCloseAction action = caFree;
  FormClose(action);
  if (action == caNone) {
    event->ignore();
  } else {
    event->accept();
  }
}

// True means that the session should not end because the user wants to keep the changed notes.
// Without changes, or where no question may be asked, it answers false and opens no dialog.
bool TForm1::endSessionCancelled(bool interactionAllowed) {
  // Ending the session ends the program at once, without storing the position; but changed
  // notes are worth a question where the session manager lets us ask one.
  if (!memo1->document()->isModified() || !interactionAllowed) return false;
  return !discardNotes();
}

void TForm1::commitData(QSessionManager& manager) {
  // Asking for permission comes before any dialog, and a permission obtained is given back once
  // the question is answered, so that other programs can have their turn. The cancelling follows
  // after that.
  const bool allowed = manager.allowsInteraction();
  const bool cancel = endSessionCancelled(allowed);
  if (allowed) manager.release();
  if (cancel) manager.cancel();
}

// Qt calls this for Tab and Shift+Tab, `next` being false for the way back. The other buttons are
// not in the list.
bool TForm1::focusNextPrevChild(bool next) {
  return CycleFocus({memo1, NValEdit16, BitBtn14, BitBtn13, NValEdit7}, next);
}
