#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include "form_harness.h"
#include "ui/field/number_field.h"
#include "ui/windows/out_of_court_window.h"

namespace {

constexpr long double kLargestAmount = 99999999999.0L;

// The room QLineEdit leaves its text: the contents rectangle less the text margins and its own
// margin of two pixels a side. A text wider than this scrolls, and its first digits are hidden.
int TextRoom(TNValEdit* field) {
  QStyleOptionFrame option;
  option.initFrom(field);
  option.lineWidth = field->hasFrame()
                         ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field)
                         : 0;
  const QRect contents =
      field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field) -
      field->textMargins();
  return contents.width() - 4;
}

// Every output of `window` shows its whole text, in the font's full height.
void CheckOutputsShowTheirWholeText(QWidget* window, const char* calculator) {
  for (TNValEdit* field : window->findChildren<TNValEdit*>()) {
    if (!field->isReadOnly()) continue;
    const QFontMetrics metrics(field->font());
    const int advance = metrics.horizontalAdvance(field->text());
    QVERIFY2(advance + 1 <= TextRoom(field),
             qPrintable(QStringLiteral("%1 %2: \"%3\" needs %4 px, has %5")
                            .arg(calculator, field->objectName(), field->text())
                            .arg(advance + 1)
                            .arg(TextRoom(field))));
    QCOMPARE(field->font().pixelSize(), 15);  // narrowed, never made smaller
  }
}

}  // namespace

// Every output field of both windows at its calculator's largest result (the largest amount
// gives the largest fee of every schedule), at the scale factor this test runs with.
class OutputFitTest : public QObject {
  Q_OBJECT

private slots:
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_harness = std::make_unique<FormHarness>(m_dir->path());
  }
  void cleanup() {
    m_harness.reset();
    m_dir.reset();
  }

  void mainWindowOutputsShowEveryDigit() {
    TForm1& f = m_harness->show();
    f.NValEdit7->setValue(kLargestAmount);
    f.NValEdit16->setValue(kLargestAmount);
    f.BitBtn1Click();
    CheckOutputsShowTheirWholeText(&f, "stamp");
    const std::pair<void (TForm1::*)(), const char*> attorney[] = {
        {&TForm1::BitBtn2Click, "litigation"}, {&TForm1::BitBtn3Click, "conciliation"},
        {&TForm1::BitBtn4Click, "contract"},   {&TForm1::BitBtn5Click, "note"},
        {&TForm1::BitBtn6Click, "execution"},  {&TForm1::BitBtn7Click, "will"}};
    for (const auto& [click, name] : attorney) {
      (f.*click)();
      CheckOutputsShowTheirWholeText(&f, name);
    }
    // The case of the report: 1,335,793,333.3333 shown whole, its first digit first.
    f.BitBtn3Click();
    QCOMPARE(f.NValEdit9->text(), QStringLiteral("1,335,793,333"));
    QVERIFY(f.NValEdit9->font().stretch() < 100);
    // A small result is shown in the field's own font again.
    f.NValEdit16->setValue(1000000);
    f.BitBtn3Click();
    QCOMPARE(f.NValEdit9->font().stretch(), QFont().stretch());
  }

  void outOfCourtOutputsShowEveryDigit() {
    TForm1& f = m_harness->show();
    auto* window = new TForm2(*m_harness->context, &f);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (TNValEdit* input :
         {window->NValEdit1, window->NValEdit5, window->NValEdit15, window->NValEdit18}) {
      input->setValue(kLargestAmount);
    }
    window->BitBtn1Click();
    window->BitBtn2Click();
    window->BitBtn5Click();
    window->BitBtn6Click();
    CheckOutputsShowTheirWholeText(window, "out of court");
  }

private:
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<FormHarness> m_harness;
};

RANVELO_WINDOW_TEST_MAIN(OutputFitTest)
#include "output_fit_test.moc"
