#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../common/filings_form_cases.h"
#include "context_menu.h"
#include "form_harness.h"
#include "type_over.h"
#include "ui/form/form_dialog.h"
#include "ui/statement/statement_window.h"

namespace {

QComboBox* Kind(FormDialog* d, int row) {
  return qobject_cast<QComboBox*>(d->editor("filings", row, "filing"));
}
QLineEdit* Text(FormDialog* d, int row, std::string_view field) {
  return qobject_cast<QLineEdit*>(d->editor("filings", row, field));
}
QCheckBox* After(FormDialog* d, int row) {
  return qobject_cast<QCheckBox*>(d->editor("filings", row, "after-conciliation"));
}
// The total as shown, without its grouping; empty while there is none.
QString Total(FormDialog* d) {
  return d->values.front()->text().remove(QLatin1Char(','));
}
// Chooses a filing in a row's list as a user does from the keyboard: Down or Up until it shows.
void Choose(QComboBox* box, const QString& id) {
  const int wanted = box->findData(id);
  QVERIFY2(wanted >= 0, qPrintable(id));
  box->setFocus();
  while (box->currentIndex() < wanted) QTest::keyClick(box, Qt::Key_Down);
  while (box->currentIndex() > wanted) QTest::keyClick(box, Qt::Key_Up);
}
void SetBox(QCheckBox* box, bool on) {
  if (box->isChecked() == on) return;
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Space);
}
QPushButton* LastShown(QWidget* in, const QString& name) {
  QPushButton* last = nullptr;
  for (QPushButton* b : in->findChildren<QPushButton*>(name)) {
    if (b->isVisible()) last = b;
  }
  return last;
}

}  // namespace

// One matter's flat filings, drawn from their form: a row per filing chosen from the list with
// its count (a divorce suit with its 附帯処分, damages and the conciliation instead), the total
// and each line's fee as the user types, into the statement.
class FilingsDialogTest : public QObject {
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

  // A clerk's week by the keyboard: a seizure on two titles, a provisional attachment, a
  // guardianship and a divorce conciliation, then into the statement.
  void aClerksWeekByTheKeyboardIntoTheStatement() {
    TForm1& main = *m_harness->form;
    main.statementWindow()->present();
    QTest::mouseClick(main.statementWindow()->findChild<QPushButton*>("filingsButton"),
                      Qt::LeftButton);
    FormDialog* d = main.formDialog(ranvelo::CalculatorId::kFilings);
    QVERIFY(d != nullptr && d->isVisible());
    Activate(d);
    // The first row is there, its filing's list has the focus, and its count starts at 1.
    QCOMPARE(QApplication::focusWidget(), Kind(d, 0));
    QCOMPARE(Kind(d, 0)->currentData().toString(), QString("execution"));
    QCOMPARE(Total(d), QString("4000"));
    // Tab goes to the count, past the fields a seizure does not ask.
    QTest::keyClick(Kind(d, 0), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Text(d, 0, "count"));
    QVERIFY(!Text(d, 0, "matters")->isEnabled());
    QVERIFY(!Text(d, 0, "damages")->isEnabled());
    TypeOver(Text(d, 0, "count"), QStringLiteral("2"));
    QCOMPARE(Total(d), QString("8000"));
    // Return moves on, past 除く to the add button: the row typed stays.
    QTest::keyClick(Text(d, 0, "count"), Qt::Key_Return);
    auto* add = d->findChild<QPushButton*>("filingsAdd");
    QCOMPARE(QApplication::focusWidget(), add);
    QCOMPARE(d->rowCount("filings"), 1);
    int row = 1;
    for (const char* id : {"provisional-remedy", "family-table1", "family-table2"}) {
      add->setFocus();
      QTest::keyClick(add, Qt::Key_Space);
      QCOMPARE(d->rowCount("filings"), row + 1);
      QCOMPARE(QApplication::focusWidget(), Kind(d, row));
      Choose(Kind(d, row), QString::fromLatin1(id));
      ++row;
    }
    QCOMPARE(Total(d), QString("12000"));  // 8,000 + 2,000 + 800 + 1,200
    QCOMPARE(d->table->rowCount(), 4);
    QCOMPARE(d->table->item(3, 1)->text(), QStringLiteral("1,200円"));
    const QString working = d->working->toPlainText();
    QVERIFY(working.contains(QStringLiteral("計算：8,000 + 2,000 + 800 + 1,200 = 12,000円")));
    QVERIFY(working.contains(QStringLiteral("courts.go.jp")));
    d->recordButton->setFocus();
    QTest::keyClick(d->recordButton, Qt::Key_Return);
    const QString text = main.statementWindow()->view->toPlainText();
    QVERIFY(text.contains(QStringLiteral("申立ての手数料（定額）")));
    QVERIFY(text.contains(QStringLiteral("12,000円")));
    // The last filing removed by its button; Escape closes the dialog.
    QTest::mouseClick(LastShown(d, QStringLiteral("filingsRemove")), Qt::LeftButton);
    QCOMPARE(Total(d), QString("10800"));
    Activate(d);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!d->isVisible());
  }

  // A divorce suit asks its own fields: its count is closed, its matters, damages and box open;
  // a filing not known is 未確認, left out of the total and said.
  void aDivorceSuitAsksItsOwnFields() {
    FormDialog* d = Open();
    Choose(Kind(d, 0), QStringLiteral("divorce-suit"));
    QVERIFY(!Text(d, 0, "count")->isEnabled());
    QVERIFY(Text(d, 0, "matters")->isEnabled() && Text(d, 0, "damages")->isEnabled());
    QCOMPARE(Text(d, 0, "matters")->text(), QString("0"));
    QCOMPARE(Total(d), QString("13000"));
    QTest::keyClick(Kind(d, 0), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Text(d, 0, "matters"));
    TypeOver(Text(d, 0, "matters"), QStringLiteral("4"));
    QCOMPARE(Total(d), QString("17800"));  // the published example
    QTest::keyClick(Text(d, 0, "matters"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Text(d, 0, "damages"));
    QCOMPARE(Text(d, 0, "damages")->placeholderText(), QStringLiteral("なし"));
    TypeOver(Text(d, 0, "damages"), QStringLiteral("3000000"));
    QCOMPARE(Total(d), QString("24800"));  // 20,000 + 1,200 × 4
    SetBox(After(d, 0), true);
    QCOMPARE(Total(d), QString("23600"));  // the conciliation's 1,200 deducted
    QTest::mouseClick(d->findChild<QPushButton*>("filingsAdd"), Qt::LeftButton);
    Choose(Kind(d, 1), QStringLiteral("third-party-information"));
    QCOMPARE(Total(d), QString("23600"));
    QCOMPARE(d->table->item(1, 1)->text(), QStringLiteral("未確認"));
    QVERIFY(d->working->toPlainText().contains(QStringLiteral("合計に含めていないもの")));
    // Back to a seizure: the suit's fields close and are not read, whatever they hold.
    Choose(Kind(d, 0), QStringLiteral("execution"));
    QVERIFY(!Text(d, 0, "damages")->isEnabled() && !After(d, 0)->isEnabled());
    QCOMPARE(Total(d), QString("4000"));
  }

  // Every case of the shared table typed as a user types it: the total, 未確認, or the refusal
  // beside the row and no figure anywhere.
  void everyTypedCaseGivesItsTotalOrItsRefusal() {
    FormDialog* d = Open();
    for (const FilingsFormCase& c : ReadFilingsFormCases()) {
      const QString what = QString::fromStdString(c.what);
      Choose(Kind(d, 0), QString::fromStdString(c.id));
      const bool divorce = c.id == "divorce-suit";
      if (divorce) {
        TypeOver(Text(d, 0, "matters"), QString::fromStdString(c.matters));
        TypeOver(Text(d, 0, "damages"), QString::fromStdString(c.damages));
        SetBox(After(d, 0), c.after == "1");
      } else {
        TypeOver(Text(d, 0, "count"), QString::fromStdString(c.count));
      }
      const QString expected = QString::fromStdString(c.expected);
      if (c.refused()) {
        QVERIFY2(d->refusal("filings", 0) == expected,
                 qPrintable(what + ": " + d->refusal("filings", 0)));
        QVERIFY2(Total(d).isEmpty() && d->table->rowCount() == 0, qPrintable(what));
        QVERIFY(!d->recordButton->isEnabled());
      } else {
        QVERIFY2(Total(d) == expected, qPrintable(what + ": " + Total(d)));
        QVERIFY2(d->refusal("filings", 0).isEmpty(), qPrintable(what));
      }
      // The next case starts from a clean row.
      if (divorce) {
        TypeOver(Text(d, 0, "matters"), QStringLiteral("0"));
        TypeOver(Text(d, 0, "damages"), QString());
        SetBox(After(d, 0), false);
      }
    }
  }

  // A matter's filings are no claim's principal: the amount fields offer the interest, not them.
  void theAmountFieldsDoNotOfferTheFilings() {
    TForm1& f = *m_harness->form;
    const QStringList texts = TextsOfMenuOpenedBy([&] {
      const QPoint at(5, f.NValEdit7->height() / 2);
      QContextMenuEvent event(QContextMenuEvent::Keyboard, at, f.NValEdit7->mapToGlobal(at));
      QApplication::sendEvent(f.NValEdit7, &event);
    });
    QVERIFY2(texts.filter(QStringLiteral("利息")).size() == 1, qPrintable(texts.join('|')));
    QVERIFY2(texts.filter(QStringLiteral("申立ての手数料")).isEmpty(), qPrintable(texts.join('|')));
  }

private:
  FormDialog* Open() {
    m_harness->context->openForm(ranvelo::CalculatorOf(ranvelo::CalculatorId::kFilings));
    FormDialog* d = m_harness->form->formDialog(ranvelo::CalculatorId::kFilings);
    Activate(d);
    return d;
  }

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<FormHarness> m_harness;
};

RANVELO_WINDOW_TEST_MAIN(FilingsDialogTest)
#include "filings_dialog_test.moc"
