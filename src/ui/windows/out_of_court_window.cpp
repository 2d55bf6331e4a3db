/*
 * Builds a window that works out the fees of four out-of-court procedures: the construction
 * dispute board, the bar associations' mediation centres, the industrial property centre and
 * notarial deeds. The constructor lays out the four groups, then connects the buttons and binds
 * one calculator to the fields of each group. A calculate button sends its CalculatorId to
 * calculate(), which turns it into an index into the bindings, so these must be added in the order
 * of the ids. Dialogs, printer, help, statement log and reference date come from the shared
 * AppContext. Closing a window also deletes it, and its position is not stored.
 */
#include "ui/windows/out_of_court_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <optional>

#include "field/field_money.h"
#include "ui/app/app_context.h"
#include "ui/app/fonts.h"
#include "ui/app/help.h"
#include "ui/app/modal_dialogs.h"
#include "ui/field/number_field.h"
#include "ui/printing/window_print.h"
#include "ui/statement/statement_window.h"
#include "ui/windows/form_builder.h"
#include "ui/windows/tab_cycle.h"

using form::FieldRole;

namespace {

// In pixels, to match the fixed pixel rectangles of the fields and captions.
constexpr int kWindowFontPixels = 12;

// The settings of the window's outputs differ by group.
void WholeYenOutput(TNValEdit* f) {
  // Used for the three construction outputs and the Tokyo row of the bar centres. The other
  // outputs do not pass through here, so a change made in this function leaves them as they are.
  f->setFixDecimal(0);
  f->setPrmtNegative(false);
  f->setDelAllClear(true);
  f->setEnterNext(true);
}

}  // namespace

// The owner is the Qt parent and destroys this window if it is still open then; Qt::Window keeps
// it a separate window despite having a parent. The context is held by reference and must live
// longer than the window.
TForm2::TForm2(AppContext& context, QWidget* owner)
    : QWidget(owner, Qt::Window), m_context(context) {
  setObjectName(QStringLiteral("TForm2"));
  ShowReferenceDateInTitle(this, context.referenceDate(), QStringLiteral("裁判外手続"));
  // This call replaces all flags given to the base class, so Qt::Window has to be named again;
  // without it the window would be embedded in its owner.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // Closing an out-of-court window never ends the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(ProportionalJapaneseFont(kWindowFontPixels));
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  QWidget* client = form::MakeScrollingClient(this, QSize(kClientWidth, kClientHeight));
  client->setBackgroundRole(QPalette::Button);
  client->setAutoFillBackground(true);
  // The builders fill in the field and button pointers, so they must run before the connections,
  // names and bindings below.
  buildConstructionGroup(client);
  buildBarCentreGroup(client);
  buildIndustrialGroup(client);
  buildNotarialGroup(client);

  // The button numbers do not follow the groups from top to bottom: 1, 2, 5 and 6 calculate for
  // the four groups in turn, while 3 prints and 4 opens the help.
  connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TForm2::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TForm2::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TForm2::BitBtn5Click);
  connect(BitBtn6, &QPushButton::clicked, this, &TForm2::BitBtn6Click);

  NValEdit1->setAccessibleName(QStringLiteral("請求する価額"));
  NValEdit5->setAccessibleName(QStringLiteral("あっせん・仲裁センター 解決額"));
  NValEdit15->setAccessibleName(QStringLiteral("工業所有権仲裁センター 解決額"));
  NValEdit18->setAccessibleName(QStringLiteral("目的の価額"));
  using ranvelo::CalculatorId;
  // The bindings go in by ascending id, which gives construction index 0, the bar centre 1,
  // industrial 2 and notarial 3. Both calculate() and the will action below count on this order.
  m_calculators.emplace_back(CalculatorId::kConstruction, NValEdit1,
                             std::initializer_list<TNValEdit*>{NValEdit2, NValEdit3, NValEdit4},
                             m_context.statementLog());
  // The nine outputs are listed row by row: three fees for the first association, then three for
  // the second and three for the third. The order decides which result lands in which field.
  m_calculators.emplace_back(
      CalculatorId::kBarCentre, NValEdit5,
      std::initializer_list<TNValEdit*>{NValEdit6, NValEdit7, NValEdit8, NValEdit9, NValEdit10,
                                        NValEdit11, NValEdit12, NValEdit13, NValEdit14},
      m_context.statementLog());
  m_calculators.emplace_back(CalculatorId::kIndustrial, NValEdit15,
                             std::initializer_list<TNValEdit*>{NValEdit16, NValEdit17},
                             m_context.statementLog());
  m_calculators.emplace_back(CalculatorId::kNotarial, NValEdit18,
                             std::initializer_list<TNValEdit*>{NValEdit19, NValEdit20},
                             m_context.statementLog());
  // The notaries charge a will per heir: the will's value offers that calculation.
  auto* willPerHeir = new QAction(QStringLiteral("遺言の手数料（相続人ごと）..."), NValEdit20);
  willPerHeir->setObjectName(QStringLiteral("willPerHeir"));
  // The action runs long after the constructor, so it reaches everything through this window. As a
  // child of the window, the field that carries the action cannot outlast it.
  connect(willPerHeir, &QAction::triggered, this, [this] {
    // The will's value the shown fees were computed for, not what was typed since.
    const auto first = static_cast<std::size_t>(ranvelo::CalculatorId::kConstruction);
    const auto notarial = static_cast<std::size_t>(ranvelo::CalculatorId::kNotarial);
    // The same subtraction as in calculate(): the notarial binding is the fourth, at index 3.
    const ranvelo::Money value = m_calculators.at(notarial - first).computedAmount();
    // The dialog is not opened here but through the context, by the function the main window has
    // set there. A value of zero is passed as no amount.
    m_context.openForm(ranvelo::CalculatorOf(ranvelo::CalculatorId::kNotarialWill),
                       value > ranvelo::Money() ? std::optional(value) : std::nullopt);
  });
  NValEdit20->addContextAction(willPerHeir);
  BitBtn4->setAccessibleName(QStringLiteral("ヘルプ（貼用印紙、弁護士報酬）"));
  BitBtn3->setAccessibleName(QStringLiteral("この画面を印刷"));

  // The shortcut is added for this window too, with the same log that its four bindings were
  // given.
  AddStatementShortcut(this, context.statementLog());

  // Tab visits the four inputs and the last two calculate buttons, and round again.
  setTabOrder(NValEdit1, NValEdit5);
  setTabOrder(NValEdit5, NValEdit15);
  setTabOrder(NValEdit15, BitBtn5);
  setTabOrder(BitBtn5, NValEdit18);
  setTabOrder(NValEdit18, BitBtn6);

  // The size is a starting size and not fixed, unlike the main window's width.
  resize(kClientWidth, kClientHeight);
  // New windows all start at this one place, since no earlier position is read.
  move(kLeft, kTop);
}

// Besides its own input, outputs and calculate button, this group holds the help and print
// buttons, which serve the whole window.
void TForm2::buildConstructionGroup(QWidget* client) {
  QGroupBox* g =
      form::Group(client, "GroupBox1", QStringLiteral("建築工事紛争審査会"), {16, 8, 505, 121});
  form::Label(g, "Label4", QStringLiteral("請求する価額"), 31, 24);
  NValEdit1 = form::Field(g, "NValEdit1", {109, 24, 145, 23}, FieldRole::kInput);
  form::Label(g, "Label9", QStringLiteral("円"), 272, 32);
  BitBtn4 = form::PictureButton(g, "BitBtn4", Picture::kStamp, {344, 16, 41, 38});
  BitBtn3 = form::PictureButton(g, "BitBtn3", Picture::kPrinter, {392, 16, 41, 38});
  BitBtn1 = form::Button(g, "BitBtn1", QStringLiteral("計算"), {440, 16, 41, 38});
  form::Label(g, "Label1", QStringLiteral("あっせん"), 148, 64);
  form::Label(g, "Label2", QStringLiteral("調　　停"), 268, 64);
  form::Label(g, "Label3", QStringLiteral("仲　　裁"), 388, 64);
  NValEdit2 = form::Field(g, "NValEdit2", {117, 80, 115, 23}, FieldRole::kOutput);
  NValEdit3 = form::Field(g, "NValEdit3", {237, 80, 115, 23}, FieldRole::kOutput);
  NValEdit4 = form::Field(g, "NValEdit4", {357, 80, 115, 23}, FieldRole::kOutput);
  for (TNValEdit* f : {NValEdit2, NValEdit3, NValEdit4}) WholeYenOutput(f);
}

void TForm2::buildBarCentreGroup(QWidget* client) {
  QGroupBox* g = form::Group(client, "GroupBox2", QStringLiteral("あっせん・仲裁センター"),
                             {16, 144, 505, 193});
  form::Label(g, "Label5", QStringLiteral("解決額"), 64, 24);
  NValEdit5 = form::Field(g, "NValEdit5", {108, 24, 147, 23}, FieldRole::kInput);
  form::Label(g, "Label10", QStringLiteral("円"), 272, 32);
  BitBtn2 = form::Button(g, "BitBtn2", QStringLiteral("計算"), {440, 16, 41, 38});
  form::Label(g, "Label6", QStringLiteral("申立手数料"), 144, 72);
  form::Label(g, "Label7", QStringLiteral("期日手数料（１回毎各自）"), 232, 72);
  form::Label(g, "Label8", QStringLiteral("成約手数料（合計）"), 368, 72);
  form::Label(g, "Label11", QStringLiteral("東京弁護士会"), 24, 96);
  form::Label(g, "Label12", QStringLiteral("第一東京弁護士会"), 16, 128);
  form::Label(g, "Label13", QStringLiteral("第二東京弁護士会"), 16, 160);
  // The names are given out by row and column, one row for each bar association and one column for
  // each kind of fee. They become the fields' object names.
  const char* names[3][3] = {{"NValEdit6", "NValEdit7", "NValEdit8"},
                             {"NValEdit9", "NValEdit10", "NValEdit11"},
                             {"NValEdit12", "NValEdit13", "NValEdit14"}};
  TNValEdit* grid[3][3];
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Columns are 120 pixels apart and rows 32. Row 1, column 2 lands at 120 + 240 = 360 and 88
      // + 32 = 120 and is named NValEdit11.
      grid[row][column] = form::Field(
          g, names[row][column], {120 + 120 * column, 88 + 32 * row, 113, 23}, FieldRole::kOutput);
    }
  }
  // Ties the grid to the members that the binding uses. These lines must agree with the table of
  // names, or a field would be called one thing and hold the result of another.
  NValEdit6 = grid[0][0], NValEdit7 = grid[0][1], NValEdit8 = grid[0][2];
  NValEdit9 = grid[1][0], NValEdit10 = grid[1][1], NValEdit11 = grid[1][2];
  NValEdit12 = grid[2][0], NValEdit13 = grid[2][1], NValEdit14 = grid[2][2];
  // The Tokyo row takes whole yen of 11 digits; the other two rows keep the field's defaults.
  for (TNValEdit* f : {NValEdit6, NValEdit7, NValEdit8}) WholeYenOutput(f);
  for (TNValEdit* f : {NValEdit9, NValEdit10, NValEdit11, NValEdit12, NValEdit13, NValEdit14}) {
    f->setMaxDigits(9);
  }
}

// Just the hearing fee and the settlement fee are worked out here. The application fee of 50,000
// yen and the investigation fees of 200,000 and 100,000 yen are plain captions that no calculator
// touches, so a new rate for them means editing the text.
void TForm2::buildIndustrialGroup(QWidget* client) {
  QGroupBox* g = form::Group(client, "GroupBox3", QStringLiteral("工業所有権仲裁センター"),
                             {16, 352, 505, 105});
  // The spaces line the fixed amounts up; digits and commas are full-width.
  form::FittedLabel(g, "Label14", QStringLiteral("（１）申立手数料　　 　　　　　５０，０００円"),
                    {14, 26, 200, 12});
  form::Label(g, "Label15", QStringLiteral("（２）調査手数料"), 14, 44);
  form::FittedLabel(g, "Label16", QStringLiteral("①　特許又は実用新案  ２００，０００円"),
                    {23, 62, 192, 12});
  form::FittedLabel(g, "Label17", QStringLiteral("②　①以外の場合　　　　１００，０００円"),
                    {23, 80, 192, 12});
  form::Label(g, "Label20", QStringLiteral("解決額"), 233, 24);
  NValEdit15 = form::Field(g, "NValEdit15", {271, 21, 121, 23}, FieldRole::kInput);
  form::Label(g, "Label21", QStringLiteral("円"), 395, 32);
  // This button and BitBtn6 are made with the extra true, and they are the two calculate buttons
  // in the Tab order.
  BitBtn5 = form::Button(g, "BitBtn5", QStringLiteral("計算"), {443, 14, 41, 38}, true);
  form::Label(g, "Label18", QStringLiteral("期日手数料（１回毎各自）"), 240, 56);
  form::Label(g, "Label19", QStringLiteral("成立手数料"), 384, 56);
  NValEdit16 = form::Field(g, "NValEdit16", {239, 72, 114, 23}, FieldRole::kOutput);
  NValEdit17 = form::Field(g, "NValEdit17", {361, 72, 114, 23}, FieldRole::kOutput);
}

// One value yields two results, the fee for a contract and the fee for a will. NValEdit20, the
// will's, also gets the menu entry for the charge per heir, added by the constructor once this
// group exists.
void TForm2::buildNotarialGroup(QWidget* client) {
  QGroupBox* g =
      form::Group(client, "GroupBox4", QStringLiteral("公正証書作成手数料"), {16, 472, 505, 105});
  form::Label(g, "Label24", QStringLiteral("目的の価額"), 40, 24);
  NValEdit18 = form::Field(g, "NValEdit18", {109, 22, 144, 23}, FieldRole::kInput);
  NValEdit18->setFixDecimal(-1);  // the notarial value may carry a typed fraction
  form::Label(g, "Label26", QStringLiteral("円"), 264, 32);
  BitBtn6 = form::Button(g, "BitBtn6", QStringLiteral("計算"), {440, 12, 41, 38}, true);
  form::Label(g, "Label22", QStringLiteral("契約書作成手数料"), 248, 54);
  form::Label(g, "Label23", QStringLiteral("遺言書作成手数料"), 368, 54);
  form::Label(g, "Label25", QStringLiteral("他に謄本作成手数料などが必要です。"), 24, 64);
  NValEdit19 = form::Field(g, "NValEdit19", {240, 70, 114, 23}, FieldRole::kOutput);
  NValEdit20 = form::Field(g, "NValEdit20", {360, 70, 114, 23}, FieldRole::kOutput);
}

void TForm2::BitBtn1Click() {
  calculate(ranvelo::CalculatorId::kConstruction);
}
void TForm2::BitBtn2Click() {
  calculate(ranvelo::CalculatorId::kBarCentre);
}
void TForm2::BitBtn5Click() {
  calculate(ranvelo::CalculatorId::kIndustrial);
}
void TForm2::BitBtn6Click() {
  calculate(ranvelo::CalculatorId::kNotarial);
}

// The ids go on from the main window's, so the first one here is subtracted: kIndustrial becomes
// index 2. An id below kConstruction would wrap to a huge unsigned number, and at() throws for
// that as it does for one past the end.
void TForm2::calculate(ranvelo::CalculatorId id) const {
  // The window's calculators start at kConstruction.
  const auto first = static_cast<std::size_t>(ranvelo::CalculatorId::kConstruction);
  m_calculators.at(static_cast<std::size_t>(id) - first)
      .calculate(m_context.referenceDate().current());
}

void TForm2::BitBtn3Click() {
  PrintAfterSetup(m_context.dialogs(), m_context.printer(), *this);
}

void TForm2::BitBtn4Click() {
  ShowHelpContents(m_context.help(), QStringLiteral("ranvelo.hlp"));
}

// Always asks for the window to be freed: it has no notes or other text to keep, so there is
// nothing to ask the user.
void TForm2::FormClose(TCloseAction& action) {
  action = caFree;
}

// caHide, the starting value, would merely hide the window and keep the object; FormClose replaces
// it with caFree. The caNone branch is what would keep the window open.
void TForm2::closeEvent(QCloseEvent* event) {
  TCloseAction action = caHide;
  FormClose(action);
  if (action == caNone) {
    event->ignore();
    return;
  }
  // Setting this during the event is early enough, because Qt looks at the attribute after the
  // close has been accepted. Without it, closed windows would pile up under the owner until it is
  // destroyed.
  if (action == caFree) setAttribute(Qt::WA_DeleteOnClose);
  event->accept();
}

// Has to list the same widgets in the same order as the setTabOrder calls in the constructor.
// BitBtn1 and BitBtn2 are not among them, so Tab passes from NValEdit1 straight to NValEdit5.
bool TForm2::focusNextPrevChild(bool next) {
  return CycleFocus({NValEdit1, NValEdit5, NValEdit15, BitBtn5, NValEdit18, BitBtn6}, next);
}
