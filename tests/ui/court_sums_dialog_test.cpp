#include "ui/dialogs/court_sums_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "context_menu.h"
#include "form_harness.h"
#include "ui/field/number_field.h"
#include "ui/statement/statement_window.h"

namespace {

QStringList Texts(const std::vector<TNValEdit*>& fields) {
  QStringList texts;
  for (TNValEdit* f : fields) texts << f->text();
  return texts;
}

}  // namespace

// The court fees worked out by hand, in a dialog of their own: chosen from a list, computed as
// the amounts are typed, each with its working, into the statement on request.
class CourtSumsDialogTest : public QObject {
  Q_OBJECT

private slots:
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_harness = std::make_unique<FormHarness>(m_dir->path());
    m_harness->show();
  }
  void cleanup() {
    m_harness.reset();
    m_dir.reset();
  }

  void theStampValuesOpenItWithTheirAmount() {
    TForm1& main = *m_harness->form;
    TypeAmount(main.NValEdit7, QStringLiteral("3000000"));
    QTest::mouseClick(main.BitBtn1, Qt::LeftButton);
    QVERIFY(main.courtSumsDialog() == nullptr);
    ChooseFromContextMenu(main.NValEdit3, QStringLiteral("裁判所の手数料（差額・還付など）"));
    CourtSumsDialog* d = main.courtSumsDialog();
    QVERIFY(d != nullptr && d->isVisible());
    // The first calculation is a change: the stamps' amount is the claim as it stands, and the
    // user types the new one.
    QCOMPARE(d->earlier->text(), QString("3,000,000"));
    Activate(d);
    QCOMPARE(QApplication::focusWidget(), d->amount);
    QTest::keyClicks(d->amount, QStringLiteral("5000000"));
    QCOMPARE(Texts(d->outputs()), QStringList{"10,000"});  // 30,000 − 20,000
    // The statement's button shows the same dialog, what was typed kept.
    d->close();
    QTest::mouseClick(main.statementWindow()->courtSumsButton, Qt::LeftButton);
    QCOMPARE(main.courtSumsDialog(), d);
    QVERIFY(d->isVisible());
    QCOMPARE(d->amount->text(), QString("5,000,000"));
  }

  // The published sums, chosen from the list by the keyboard and typed.
  void thePublishedSumsAsTheUserTypes() {
    CourtSumsDialog* d = Open();
    QCOMPARE(d->kind->currentText(), QStringLiteral("訴えの変更・同じ目的の反訴（差額）"));
    QVERIFY(d->earlier->isVisible());
    QCOMPARE(d->amount->accessibleName(), QStringLiteral("後の価額"));
    TypeAmount(d->earlier, QStringLiteral("1200000"));
    TypeAmount(d->amount, QStringLiteral("2400000"));
    QCOMPARE(Texts(d->outputs()), QStringList{"6,000"});  // 17,000 − 11,000
    QVERIFY(d->working->toPlainText().contains(QStringLiteral("計算：17,000 − 11,000 = 6,000円")));
    // Down the list: a suit after another procedure, three values, no earlier amount.
    d->kind->setFocus();
    QTest::keyClick(d->kind, Qt::Key_Down);
    QCOMPARE(d->kind->currentText(), QStringLiteral("支払督促・調停・労働審判の後の訴え"));
    QVERIFY(!d->earlier->isVisible());
    TypeAmount(d->amount, QStringLiteral("5000000"));
    QCOMPARE(Texts(d->outputs()), (QStringList{"15,000", "15,000", "15,000"}));
    // A conciliation fee waived: the fee actually paid, 0, is given by its box and field.
    QVERIFY(d->paidGiven->isVisible());
    QVERIFY(!d->paid->isEnabled());
    d->paidGiven->setFocus();
    QTest::keyClick(d->paidGiven, Qt::Key_Space);
    QVERIFY(d->paid->isEnabled());
    QCOMPARE(Texts(d->outputs()), (QStringList{"30,000", "30,000", "30,000"}));  // 0 paid
    TypeAmount(d->paid, QStringLiteral("2500"));
    QCOMPARE(Texts(d->outputs()), (QStringList{"27,500", "27,500", "27,500"}));
    QVERIFY(
        d->working->toPlainText().contains(QStringLiteral("前の手続で実際に納めた手数料 2,500円")));
    QTest::keyClick(d->paidGiven, Qt::Key_Space);
    QCOMPARE(Texts(d->outputs()), (QStringList{"15,000", "15,000", "15,000"}));
    // The refund: cut to the yen, as what the state pays is.
    d->kind->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(d->kind, Qt::Key_Down);
    QCOMPARE(d->kind->currentText(), QStringLiteral("取下げによる手数料の還付"));
    TypeAmount(d->amount, QStringLiteral("5000"));
    QCOMPARE(Texts(d->outputs()), QStringList{"1,000"});
    TypeAmount(d->amount, QStringLiteral("13001"));
    QCOMPARE(Texts(d->outputs()), QStringList{"6,500"});
    QVERIFY(d->working->toPlainText().contains(QStringLiteral("1円未満切捨て")));
  }

  void theWorkingFollowsTheReferenceDateAndTheStatementTakesItOnRequest() {
    CourtSumsDialog* d = Open();
    d->choose(ranvelo::CalculatorId::kLabourTribunal);
    TypeAmount(d->amount, QStringLiteral("2000000"));
    QCOMPARE(Texts(d->outputs()), QStringList{"7,500"});
    QVERIFY(d->working->toPlainText().contains(
        QStringLiteral("郵便費用相当額が加わるかは確認できていません")));
    m_harness->context->referenceDate().choose({2026, 5, 20});
    QVERIFY(!d->working->toPlainText().contains(QStringLiteral("新法")));
    QVERIFY(d->windowTitle().contains(QStringLiteral("2026年5月20日")));
    const auto& entries = m_harness->context->statementLog().statement().entries();
    QVERIFY(entries.empty());
    QTest::mouseClick(d->recordButton, Qt::LeftButton);
    QCOMPARE(entries.size(), std::size_t(1));
    const QString text = m_harness->form->statementWindow()->text();
    QVERIFY2(text.contains(QStringLiteral("1. 労働審判の申立て")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("申立手数料：7,500円")));
    // A change is recorded as it was asked.
    d->choose(ranvelo::CalculatorId::kClaimChange);
    TypeAmount(d->earlier, QStringLiteral("1400000"));
    TypeAmount(d->amount, QStringLiteral("2400000"));
    QTest::mouseClick(d->recordButton, Qt::LeftButton);
    QVERIFY(m_harness->form->statementWindow()->text().contains(
        QStringLiteral("前の価額 → 後の価額：1,400,000円 → 2,400,000円")));
    QTest::mouseClick(d->copyButton, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), d->working->toPlainText());
  }

private:
  CourtSumsDialog* Open() {
    m_harness->context->openCourtSums();
    CourtSumsDialog* d = m_harness->form->courtSumsDialog();
    if (d != nullptr) Activate(d);
    return d;
  }

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<FormHarness> m_harness;
};

RANVELO_WINDOW_TEST_MAIN(CourtSumsDialogTest)
#include "court_sums_dialog_test.moc"
