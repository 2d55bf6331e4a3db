#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "context_menu.h"
#include "form_harness.h"
#include "type_over.h"
#include "ui/form/form_dialog.h"
#include "ui/statement/statement_window.h"

namespace {

QStringList Texts(const std::vector<QLineEdit*>& fields) {
  QStringList texts;
  for (QLineEdit* f : fields) texts << f->text();
  return texts;
}
QLineEdit* Field(FormDialog* d, std::string_view name) {
  return qobject_cast<QLineEdit*>(d->editor(name));
}

}  // namespace

// The court fees worked out by hand, in a dialog of their own: chosen from a list, each drawn
// from its form, computed as the amounts are typed, each with its working, into the statement
// on request.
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
    FormDialog* d = main.courtSumsDialog();
    QVERIFY(d != nullptr && d->isVisible());
    // The first calculation is a change: the stamps' amount is the claim as it stands, and the
    // user types the new one.
    QCOMPARE(Field(d, "earlier")->text(), QString("3,000,000"));
    Activate(d);
    QCOMPARE(QApplication::focusWidget(), Field(d, "later"));
    QTest::keyClicks(Field(d, "later"), QStringLiteral("5000000"));
    QCOMPARE(Texts(d->values), QStringList{"10,000"});  // 30,000 − 20,000
    // The statement's button shows the same dialog, what was typed kept.
    d->close();
    QTest::mouseClick(main.statementWindow()->courtSumsButton, Qt::LeftButton);
    QCOMPARE(main.courtSumsDialog(), d);
    QVERIFY(d->isVisible());
    QCOMPARE(Field(d, "later")->text(), QString("5000000"));
    QVERIFY(d->table->isHidden());  // no table of parts: the values are the whole result
  }

  // The published sums, chosen from the list by the keyboard and typed.
  void thePublishedSumsAsTheUserTypes() {
    FormDialog* d = Open();
    QCOMPARE(d->kind->currentText(), QStringLiteral("訴えの変更・同じ目的の反訴（差額）"));
    QCOMPARE(Field(d, "later")->accessibleName(), QStringLiteral("後の価額"));
    TypeOver(Field(d, "earlier"), QStringLiteral("1200000"));
    TypeOver(Field(d, "later"), QStringLiteral("2400000"));
    QCOMPARE(Texts(d->values), QStringList{"6,000"});  // 17,000 − 11,000
    QVERIFY(d->working->toPlainText().contains(QStringLiteral("計算：17,000 − 11,000 = 6,000円")));
    // Down the list: a suit after another procedure, three values, no earlier amount.
    d->kind->setFocus();
    QTest::keyClick(d->kind, Qt::Key_Down);
    QCOMPARE(d->kind->currentText(), QStringLiteral("支払督促・調停・労働審判の後の訴え"));
    QVERIFY(d->editor("earlier") == nullptr);
    TypeOver(Field(d, "amount"), QStringLiteral("5000000"));
    QCOMPARE(Texts(d->values), (QStringList{"15,000", "15,000", "15,000"}));
    // A conciliation fee waived: the fee actually paid, 0, typed; left empty, the table's.
    QCOMPARE(Field(d, "paid")->placeholderText(), QStringLiteral("表の額"));
    TypeOver(Field(d, "paid"), QStringLiteral("0"));
    QCOMPARE(Texts(d->values), (QStringList{"30,000", "30,000", "30,000"}));  // 0 paid
    TypeOver(Field(d, "paid"), QStringLiteral("2500"));
    QCOMPARE(Texts(d->values), (QStringList{"27,500", "27,500", "27,500"}));
    QVERIFY(
        d->working->toPlainText().contains(QStringLiteral("前の手続で実際に納めた手数料 2,500円")));
    TypeOver(Field(d, "paid"), QString());
    QCOMPARE(Texts(d->values), (QStringList{"15,000", "15,000", "15,000"}));
    // The refund: cut to the yen, as what the state pays is.
    d->kind->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(d->kind, Qt::Key_Down);
    QCOMPARE(d->kind->currentText(), QStringLiteral("取下げによる手数料の還付"));
    TypeOver(Field(d, "paid"), QStringLiteral("5000"));
    QCOMPARE(Texts(d->values), QStringList{"1,000"});
    TypeOver(Field(d, "paid"), QStringLiteral("13001"));
    QCOMPARE(Texts(d->values), QStringList{"6,500"});
    QVERIFY(d->working->toPlainText().contains(QStringLiteral("1円未満切捨て")));
  }

  // An amount left empty or mistyped is refused beside its field and no figure stands; it was
  // computed as 0 (a change from nothing to 2,400,000 gave the whole fee).
  void anEmptyOrWrongAmountIsRefusedNotTakenAsZero_data() {
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("later");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("said");
    QTest::newRow("earlier empty") << ""
                                   << "2400000"
                                   << "earlier" << QStringLiteral("前の価額を入力してください。");
    QTest::newRow("later empty") << "1200000"
                                 << ""
                                 << "later" << QStringLiteral("後の価額を入力してください。");
    QTest::newRow("letters") << "1200000"
                             << "abc"
                             << "later" << QStringLiteral("後の価額");
    QTest::newRow("negative") << "-5"
                              << "2400000"
                              << "earlier" << QStringLiteral("前の価額");
  }
  void anEmptyOrWrongAmountIsRefusedNotTakenAsZero() {
    QFETCH(QString, earlier);
    QFETCH(QString, later);
    QFETCH(QString, field);
    QFETCH(QString, said);
    FormDialog* d = Open();
    TypeOver(Field(d, "earlier"), earlier);
    TypeOver(Field(d, "later"), later);
    QVERIFY2(d->refusal(field.toStdString()).contains(said),
             qPrintable(d->refusal(field.toStdString())));
    QCOMPARE(Texts(d->values), QStringList{QString()});
    QVERIFY(!d->recordButton->isEnabled());
  }

  // A day before the earliest table: no figure, said, never 0.
  void aValueWithoutAFigureForTheDayIsSaidNotZero() {
    FormDialog* d = Open();
    d->choose(ranvelo::CalculatorId::kUnvaluable);
    m_harness->context->referenceDate().choose({1980, 9, 30});
    QCOMPARE(Texts(d->values).first(), QStringLiteral("未確認"));
    m_harness->context->referenceDate().choose({1980, 10, 1});
    QVERIFY(Texts(d->values).first() != QStringLiteral("未確認"));
    QVERIFY(!Texts(d->values).first().isEmpty());
  }

  void theWorkingFollowsTheReferenceDateAndTheStatementTakesItOnRequest() {
    FormDialog* d = Open();
    d->choose(ranvelo::CalculatorId::kLabourTribunal);
    TypeOver(Field(d, "amount"), QStringLiteral("2000000"));
    QCOMPARE(Texts(d->values), QStringList{"7,500"});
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
    TypeOver(Field(d, "earlier"), QStringLiteral("1400000"));
    TypeOver(Field(d, "later"), QStringLiteral("2400000"));
    QTest::mouseClick(d->recordButton, Qt::LeftButton);
    QVERIFY(m_harness->form->statementWindow()->text().contains(
        QStringLiteral("前の価額 → 後の価額：1,400,000円 → 2,400,000円")));
    QTest::mouseClick(d->copyButton, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), d->working->toPlainText());
  }

private:
  FormDialog* Open() {
    m_harness->context->openCourtSums();
    FormDialog* d = m_harness->form->courtSumsDialog();
    if (d != nullptr) Activate(d);
    return d;
  }

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<FormHarness> m_harness;
};

RANVELO_WINDOW_TEST_MAIN(CourtSumsDialogTest)
#include "court_sums_dialog_test.moc"
