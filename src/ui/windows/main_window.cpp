/*
 * Builds and runs the main window, which works out stamp fees and attorney fees and holds a notes
 * pane. The constructor creates the fields and the pane first, because binding the calculators and
 * connecting the buttons use the pointers those steps fill in. A calculate button passes its
 * CalculatorId to calculate(), which picks a binding by that number and gives it the current
 * reference date. The constructor also lends the shared AppContext functions that open dialogs
 * owned by this window, and the destructor withdraws them. The window position is read at the end
 * of construction and written on closing, which the notes pane can still refuse.
 */
#include "ui/windows/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <algorithm>

#include "field/field_money.h"
#include "ui/app/app_context.h"
#include "ui/app/fonts.h"
#include "ui/app/help.h"
#include "ui/app/modal_dialogs.h"
#include "ui/dialogs/claim_value_dialog.h"
#include "ui/field/number_field.h"
#include "ui/form/form_dialog.h"
#include "ui/notes/notes_pane.h"
#include "ui/printing/window_print.h"
#include "ui/statement/statement_window.h"
#include "ui/windows/form_builder.h"
#include "ui/windows/out_of_court_window.h"
#include "ui/windows/tab_cycle.h"

using form::FieldRole;

namespace {

// In pixels, like the fixed rectangles in which the fields and captions are placed, so the text
// keeps its proportion to them.
constexpr int kWindowFontPixels = 12;

// FormCreate reads the position under these names and FormClose writes it there. If a name
// changes, positions stored earlier are no longer found and the window opens at the default.
const QString kSettingsSection = QStringLiteral("form");
const QString kTopKey = QStringLiteral("form1.top");
const QString kLeftKey = QStringLiteral("form1.left");
// Serves both coordinates, and both cases: no stored value, and a stored place that no screen
// shows.
constexpr int kDefaultPosition = 80;
// The height of the strip along the window's top by which the user drags it.
constexpr qint64 kTitleBarHeight = 24;
// How much of it must show on a screen for the user to take hold of it.
constexpr qint64 kTitleBarHold = 8;

// Whether enough of the title bar of a window at left, top (its frame's corner) and `width`
// wide lies on `screen`. In 64 bits: a stored position may be anywhere in the int range.
bool TitleBarOnScreen(qint64 left, qint64 top, qint64 width, const QRect& screen) {
  // The shared span is the nearer right edge minus the farther left edge. With a screen 1920 wide
  // at 0, a window at left 1900 and 620 wide gives min(2520, 1920) - max(1900, 0) = 20. The result
  // is negative when the two lie apart.
  const qint64 overlapX = std::min<qint64>(left + width, qint64(screen.x()) + screen.width()) -
                          std::max<qint64>(left, screen.x());
  // The same reckoning downwards, for the title strip alone and not the whole window. On a screen
  // starting at 0, top -16 leaves min(8, height) - 0 = 8 rows, just enough, while top -17 leaves 7
  // and fails.
  const qint64 overlapY =
      std::min<qint64>(top + kTitleBarHeight, qint64(screen.y()) + screen.height()) -
      std::max<qint64>(top, screen.y());
  // Both directions must pass: a window beside the screen has a negative overlapX and fails even
  // when its rows match the screen's.
  return overlapX >= kTitleBarHold && overlapY >= kTitleBarHold;
}

}  // namespace

// IniGT1 gets the executable's path here, but the stored position is read only at the end of the
// body, after Loaded(). The context is kept by reference and is used again in the destructor, so
// it must outlive this window.
TForm1::TForm1(AppContext& context, QWidget* parent)
    : QWidget(parent), IniGT1(context.executablePath()), m_context(context) {
  setObjectName(QStringLiteral("TForm1"));
  ShowReferenceDateInTitle(this, context.referenceDate(),
                           QStringLiteral("Ranvelo　v" RANVELO_VERSION_SHORT));
  // The hints name no maximize button, in keeping with the width that is fixed further down.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(ProportionalJapaneseFont(kWindowFontPixels));
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  // The two groups and the notes pane are laid out on this client and not on the window itself, so
  // their coordinates count from the client's corner.
  m_client = form::MakeScrollingClient(this, QSize(kClientWidth, kOpeningClientHeight));
  m_client->setBackgroundRole(QPalette::Button);
  m_client->setAutoFillBackground(true);
  buildStampGroup(m_client);
  buildAttorneyGroup(m_client);
  // The last two sizes are outer heights turned into client heights: 550 - 27 = 523 and 354 - 27 =
  // 327. The opening height, 324, is already a client height.
  m_notes = new NotesPane(
      this, m_client, {kClientWidth, kOpeningClientHeight, ClientHeight(550), ClientHeight(354)},
      context.dialogs());
  // The pane makes the editor; this pointer is a second way to reach it. It must be set before the
  // Tab order below and before the first show, which both use memo1.
  memo1 = m_notes->edit();
  // Must follow both group builders: the bindings take the field pointers as they are at this
  // moment.
  bindCalculators();
  wireHandlers();
  // The statement window is made when first asked for: the log keeps the calculations till then.
  connect(&context.statementLog(), &StatementLog::openRequested, this,
          [this] { statementWindow()->present(); });
  AddStatementShortcut(this, context.statementLog());
  // The dialog is made at the first request and reused afterwards, so the list of court sums is
  // gathered once. The function captures this window, which is why the destructor has to withdraw
  // it.
  context.setCourtSumsOpener([this, &context](ranvelo::Money amount) {
    if (m_courtSums == nullptr) {
      std::vector<const ranvelo::Calculator*> sums;
      for (const ranvelo::Calculator& c : ranvelo::Calculators()) {
        if (c.court_sum) sums.push_back(&c);
      }
      m_courtSums = new FormDialog(context, std::move(sums),
                                   QStringLiteral("裁判所の手数料（差額・還付など）"),
                                   QStringLiteral("CourtSumsDialog"), this);
    }
    // Zero is passed on as no amount at all, so the dialog can tell "nothing worked out yet" from
    // a real sum.
    m_courtSums->present(amount > ranvelo::Money() ? std::optional(amount) : std::nullopt);
  });
  context.setClaimValueOpener([this, &context] {
    // One dialog serves all requests; as a child of this window it is destroyed with it.
    if (m_claimValue == nullptr) m_claimValue = new ClaimValueDialog(context, this);
    m_claimValue->present();
  });
  context.setFormOpener([this, &context](const ranvelo::Calculator& calculator,
                                         std::optional<ranvelo::Money> amount) {
    // The match is by address, not by id or content. Callers must pass the calculator table's own
    // entry: a copy would count as another calculator and get a second dialog.
    auto at = std::find_if(m_forms.begin(), m_forms.end(),
                           [&](const auto& made) { return made.first == &calculator; });
    if (at == m_forms.end()) {
      m_forms.emplace_back(&calculator, new FormDialog(context, calculator, this));
      // Adding to the vector may move its elements, which makes the old iterator invalid, so it is
      // taken anew from the end.
      at = m_forms.end() - 1;
    }
    at->second->present(amount);
  });
  // Lets another part of the program hand over a value: it goes into the input first, then the
  // same slot as the button's runs on it. Last, the window comes to the front with the focus in
  // that input, ready for a correction.
  context.setStampCalculator([this](ranvelo::Money value) {
    NValEdit7->setValue(ranvelo::MoneyToValue(value));
    BitBtn1Click();
    raise();
    activateWindow();
    NValEdit7->setFocus();
  });
  // The stamp amount is worked out from the case's claims in a dialog of its own.
  auto* claimValue = new QAction(QStringLiteral("訴額の算定..."), NValEdit7);
  claimValue->setObjectName(QStringLiteral("claimValue"));
  connect(claimValue, &QAction::triggered, this, [&context] { context.openClaimValue(); });
  NValEdit7->addContextAction(claimValue);
  // An amount typed is a principal: the calculators whose form asks one of its own open from it
  // (not a will's shares, which the notary's field offers, nor a matter's filings).
  for (TNValEdit* input : {NValEdit7, NValEdit16}) {
    for (const ranvelo::Calculator* c : ranvelo::FormCalculators()) {
      const auto& fields = c->form->description().fields;
      // A form without an amount field has no place for the typed principal, so its calculator
      // gets no menu entry.
      if (std::none_of(fields.begin(), fields.end(), [](const ranvelo::FormField& f) {
            return f.kind == ranvelo::FieldKind::kAmount;
          })) {
        continue;
      }
      // A string_view need not end in a null character, so its length is passed along in the
      // conversion below.
      const std::string_view title = c->form->description().title;
      auto* open = new QAction(
          QString::fromUtf8(title.data(), qsizetype(title.size())) + QStringLiteral("..."), input);
      open->setObjectName(QString::fromUtf8(c->name.data(), qsizetype(c->name.size())));
      // The calculator and input pointers are copied because the loop variables are gone when the
      // action fires. The context is captured by reference, which is sound since it is itself a
      // reference to an object living beyond the constructor. The amount is read at the moment of
      // the click, so it is what the field holds then.
      connect(open, &QAction::triggered, this, [&context, c, input] {
        const ranvelo::Money amount = ranvelo::MoneyFromValue(input->Value());
        context.openForm(*c, amount > ranvelo::Money() ? std::optional(amount) : std::nullopt);
      });
      input->addContextAction(open);
    }
  }
  // The stamp values offer the sums worked out from the same table.
  for (TNValEdit* output : {NValEdit1, NValEdit2, NValEdit3, NValEdit4, NValEdit5, NValEdit6}) {
    auto* sums = new QAction(QStringLiteral("裁判所の手数料（差額・還付など）..."), output);
    sums->setObjectName(QStringLiteral("courtSums"));
    // Takes the amount the stamp binding last computed with, not the text now in the input, so the
    // dialog starts from the figure behind the values shown. kStamp serves directly as the index
    // into the bindings.
    connect(sums, &QAction::triggered, this, [this, &context] {
      context.openCourtSums(
          m_calculators.at(static_cast<std::size_t>(ranvelo::CalculatorId::kStamp))
              .computedAmount());
    });
    output->addContextAction(sums);
  }

  // Comes after both groups are built, since it sets names on their fields and buttons.
  nameForAssistiveTechnology();

  // Only these take the focus by Tab, in this order and round again.
  setTabOrder(memo1, NValEdit16);
  setTabOrder(NValEdit16, BitBtn14);
  setTabOrder(BitBtn14, BitBtn13);
  setTabOrder(BitBtn13, NValEdit7);

  // The width never changes, while the height may be drawn down to nothing or made larger. The
  // window opens at 620 x 324.
  setFixedWidth(kClientWidth);
  setMinimumHeight(0);
  resize(kClientWidth, kOpeningClientHeight);

  // The settings component settles its file while the window is built; then FormCreate.
  IniGT1.DefaultDir = ddApplication;
  // The default directory is set before this call, and FormCreate comes after it because it reads
  // the stored position through IniGT1.
  IniGT1.Loaded();
  // The connection is direct so that the handler runs while the signal is being sent: the session
  // manager needs its answer before the signal returns.
  connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::commitData,
          Qt::DirectConnection);
  FormCreate();
}

// Made at the first call and kept, though the method is const: the pointer is mutable, and the
// cast is needed because a parent must be non-const. Being the parent, this window destroys it.
StatementWindow* TForm1::statementWindow() const {
  if (m_statement == nullptr)
    m_statement = new StatementWindow(m_context, const_cast<TForm1*>(this));
  return m_statement;
}

// Looks up by id among the dialogs already opened and makes none itself. Callers must therefore
// expect nullptr, for instance before the first openForm for that calculator.
FormDialog* TForm1::formDialog(ranvelo::CalculatorId id) const {
  for (const auto& [calculator, dialog] : m_forms) {
    if (calculator->id == id) return dialog;
  }
  return nullptr;
}

// The four functions in the context capture this window. Without the resets, a later request
// through the context would run on a destroyed object.
TForm1::~TForm1() {
  // The dialogs go with this window.
  m_context.setCourtSumsOpener(nullptr);
  m_context.setClaimValueOpener(nullptr);
  m_context.setFormOpener(nullptr);
  m_context.setStampCalculator(nullptr);
}

// Rectangles are left, top, width and height, counted from the group's corner. The six output
// fields start 96 pixels apart, from 8, 104 and 200 up to 488, and each caption above belongs to
// the field below it.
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

  // The leading full-width spaces belong to the captions and push the words to the right over
  // their fields; trimming them would shift the headings.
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
  // Fees are shown in whole yen, with no decimals.
  for (TNValEdit* f : {NValEdit1, NValEdit2, NValEdit3, NValEdit4, NValEdit5, NValEdit6}) {
    f->setFixDecimal(0);
  }
}

// Six buttons in two rows share one input and one set of outputs. They start 88 pixels apart (288,
// 376, 464), with the rows at 16 and 48.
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
  // Of the window's buttons, just these two are made with the extra true, and they are also the
  // two buttons in the Tab order.
  BitBtn13 = form::PictureButton(g, "BitBtn13", Picture::kFolder, {552, 16, 33, 25}, true);
  BitBtn14 = form::PictureButton(g, "BitBtn14", Picture::kFloppy, {552, 48, 33, 25}, true);

  // The fields in this inner group are placed from its own corner, not from that of GroupBox2.
  // From left to right they hold 30 percent less, the standard amount and 30 percent more, the
  // order in which bindCalculators lists them; the success fee group repeats the pattern.
  GroupBox3 = form::Group(g, "GroupBox3", QStringLiteral("着手金"), {8, 80, 289, 65});
  form::Label(GroupBox3, "Label10", QStringLiteral("　　　－３０％"), 8, 16);
  form::Label(GroupBox3, "Label11", QStringLiteral("　　　標準額"), 104, 16);
  form::Label(GroupBox3, "Label12", QStringLiteral("　　　＋３０％"), 192, 16);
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

// The notes get the focus at the first show alone. A window also receives show events later, for
// example when restored after being minimized, and the flag leaves the focus where the user had
// it.
void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_firstShow) {
    m_firstShow = false;
    memo1->setFocus(Qt::ActiveWindowFocusReason);
  }
}

// Needs the buttons and the notes pane to exist already; a connection made from a pointer not yet
// set would be invalid.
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
  connect(m_notes, &NotesPane::clicked, this, &TForm1::memo1Click);
}

// calculate() uses the numeric value of an id as the index here, so the bindings must be added in
// the order of CalculatorId, with kStamp at 0 and kWill at 6. The order of the fields in each list
// decides which field shows which result.
void TForm1::bindCalculators() {
  using ranvelo::CalculatorId;
  m_calculators.emplace_back(CalculatorId::kStamp, NValEdit7,
                             std::initializer_list<TNValEdit*>{NValEdit1, NValEdit2, NValEdit3,
                                                               NValEdit4, NValEdit5, NValEdit6},
                             m_context.statementLog());
  // The six kinds of attorney fees share their input and outputs.
  for (CalculatorId id :
       {CalculatorId::kLitigation, CalculatorId::kConciliation, CalculatorId::kContract,
        CalculatorId::kNote, CalculatorId::kExecution, CalculatorId::kWill}) {
    m_calculators.emplace_back(
        id, NValEdit16,
        std::initializer_list<TNValEdit*>{NValEdit8, NValEdit9, NValEdit10, NValEdit11, NValEdit12,
                                          NValEdit13},
        m_context.statementLog());
  }
}

// The reference date is asked for at each calculation, so a changed date counts from the next
// press. Ids outside this window's seven have no binding here, and at() throws for them.
void TForm1::calculate(ranvelo::CalculatorId id) const {
  m_calculators.at(static_cast<std::size_t>(id)).calculate(m_context.referenceDate().current());
}

void TForm1::nameForAssistiveTechnology() {
  // Inputs are named by their captions (outputs by their calculators'); picture buttons by
  // what they do.
  NValEdit7->setAccessibleName(QStringLiteral("訴訟物の価格"));
  NValEdit16->setAccessibleName(QStringLiteral("経済的利益の金額"));
  // A picture button is made without a caption, so there is no text on it that a screen reader
  // could read out.
  BitBtn8->setAccessibleName(QStringLiteral("ヘルプ（貼用印紙、弁護士報酬）"));
  BitBtn10->setAccessibleName(QStringLiteral("ヘルプ（弁護士法、弁護士倫理、弁護士報酬会規）"));
  BitBtn12->setAccessibleName(QStringLiteral("裁判外手続の画面を開く"));
  BitBtn11->setAccessibleName(QStringLiteral("この画面を印刷"));
  BitBtn9->setAccessibleName(QStringLiteral("Ranvelo について"));
  BitBtn13->setAccessibleName(QStringLiteral("メモをファイルから開く"));
  BitBtn14->setAccessibleName(QStringLiteral("メモをファイルに保存"));
}

void TForm1::BitBtn1Click() {
  calculate(ranvelo::CalculatorId::kStamp);
}
// This handler and the next five write into the same six outputs, so the fields show the kind
// pressed last and nothing of the one before.
void TForm1::BitBtn2Click() {
  calculate(ranvelo::CalculatorId::kLitigation);
}
void TForm1::BitBtn3Click() {
  calculate(ranvelo::CalculatorId::kConciliation);
}
void TForm1::BitBtn4Click() {
  calculate(ranvelo::CalculatorId::kContract);
}
void TForm1::BitBtn5Click() {
  calculate(ranvelo::CalculatorId::kNote);
}
void TForm1::BitBtn6Click() {
  calculate(ranvelo::CalculatorId::kExecution);
}
void TForm1::BitBtn7Click() {
  calculate(ranvelo::CalculatorId::kWill);
}

void TForm1::BitBtn8Click() {
  ShowHelpContents(m_context.help(), QStringLiteral("ranvelo.hlp"));
}
void TForm1::BitBtn10Click() {
  ShowHelpContents(m_context.help(), QStringLiteral("弁護士法.hlp"));
}

void TForm1::BitBtn9Click() {
  m_context.dialogs().message(this, QStringLiteral("Ranvelo"), m_context.aboutText());
}

// Each press makes a further window, and no pointer to it is kept: TForm2 arranges its own
// deletion when it is closed.
void TForm1::BitBtn12Click() {
  // Owned by this window, which destroys any still open when it goes.
  auto* window = new TForm2(m_context, this);
  window->show();
  window->activateWindow();
}

void TForm1::BitBtn11Click() {
  PrintAfterSetup(m_context.dialogs(), m_context.printer(), *this);
}

void TForm1::memo1Click() {
  m_notes->click();
}

void TForm1::BitBtn13Click() {
  m_notes->openFile();
}

void TForm1::BitBtn14Click() {
  m_notes->saveFile();
}

// Runs last in the constructor, when the window already has its width. A missing key gives 80, so
// a first start opens at 80, 80.
void TForm1::FormCreate() {
  const int top = IniGT1.ReadInteger(kSettingsSection, kTopKey, kDefaultPosition);
  const int left = IniGT1.ReadInteger(kSettingsSection, kLeftKey, kDefaultPosition);
  // A window whose title bar is off every screen could not be moved back; it opens at the
  // default place instead (which is then what closing stores). X11 would also wrap
  // coordinates beyond 16 bits, so such values are checked before they reach it.
  const QList<QScreen*> screens = QGuiApplication::screens();
  // One screen must show enough by itself; parts on two screens are not added up. For a frame 620
  // wide and a screen starting at 0, left -612 leaves 8 pixels and passes, while -613 leaves 7 and
  // does not.
  const bool reachable = std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
    return TitleBarOnScreen(left, top, frameSize().width(), screen->geometry());
  });
  // With no screens listed there is nothing to measure against, so the stored position is used as
  // it stands.
  if (reachable || screens.isEmpty()) {
    move(left, top);
  } else {
    move(kDefaultPosition, kDefaultPosition);
  }
}

// The action is changed only to refuse the close; otherwise the caller's value stays and the
// window goes.
void TForm1::FormClose(TCloseAction& action) {
  // The position first, even when the user then keeps the window open. Where the platform
  // cannot tell a window's position (Wayland), a stored good one is not overwritten.
  if (QGuiApplication::platformName() != QStringLiteral("wayland")) {
    try {
      // x() and y() give the corner of the frame, which is also what move() sets in FormCreate, so
      // the window comes back to the same place without creeping by the frame's width.
      IniGT1.WriteInteger(kSettingsSection, kTopKey, y());
      IniGT1.WriteInteger(kSettingsSection, kLeftKey, x());
    } catch (...) {
      // A settings file that cannot be written costs only the position; no message.
    }
  }
  if (!m_notes->mayDiscard()) action = caNone;
}

// Translates between Qt's event and the action that FormClose may change. It starts as caFree, so
// the close goes ahead unless the notes pane objects.
void TForm1::closeEvent(QCloseEvent* event) {
  TCloseAction action = caFree;
  FormClose(action);
  if (action == caNone) {
    event->ignore();
  } else {
    event->accept();
  }
}

bool TForm1::endSessionCancelled(bool interactionAllowed) {
  // Ending the session ends the program at once, without storing the position.
  return m_notes->endSessionCancelled(interactionAllowed);
}

// Whether questions may be put to the user has to be known before the notes are checked. A
// permission granted is given back once the questions are over, and the cancel request follows, so
// the session manager is not left waiting.
void TForm1::commitData(QSessionManager& manager) {
  const bool allowed = manager.allowsInteraction();
  const bool cancel = endSessionCancelled(allowed);
  if (allowed) manager.release();
  if (cancel) manager.cancel();
}

// The list repeats the setTabOrder chain in the constructor, and a change to one must be made in
// the other. Going backwards from memo1 leads to NValEdit7.
bool TForm1::focusNextPrevChild(bool next) {
  return CycleFocus({memo1, NValEdit16, BitBtn14, BitBtn13, NValEdit7}, next);
}
