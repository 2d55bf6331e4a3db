#include "ui/dialogs/filings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <sstream>

#include "../common/filing_cases.h"
#include "field/field_money.h"
#include "form_harness.h"
#include "money/money_text.h"
#include "ui/field/number_field.h"
#include "ui/statement/statement_window.h"

namespace {

// The item of the filings' list that names the filing `id`.
QTreeWidgetItem* ItemOf(QTreeWidget* tree, const QString& id) {
  for (int g = 0; g < tree->topLevelItemCount(); ++g) {
    QTreeWidgetItem* group = tree->topLevelItem(g);
    for (int i = 0; i < group->childCount(); ++i) {
      if (group->child(i)->data(0, Qt::UserRole).toString() == id) return group->child(i);
    }
  }
  return nullptr;
}

}  // namespace

// One matter's flat filings: picked from the list of every filing, counted, added up with each
// line's source, into the statement.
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
    QTest::mouseClick(main.statementWindow()->filingsButton, Qt::LeftButton);
    FilingsDialog* d = main.filingsDialog();
    QVERIFY(d != nullptr && d->isVisible());
    Activate(d);
    QCOMPARE(QApplication::focusWidget(), d->filings);
    // The first filing is chosen: a seizure. Enter adds it.
    QCOMPARE(d->filings->currentItem()->data(0, Qt::UserRole).toString(), QString("execution"));
    QTest::keyClick(d->filings, Qt::Key_Return);
    QCOMPARE(d->matter->count(), 1);
    QCOMPARE(d->total->text(), QString("4,000"));
    // Its count: Tab to the list of the matter, then to the count, up by one.
    d->count->setFocus();
    QTest::keyClick(d->count, Qt::Key_Up);
    QCOMPARE(d->total->text(), QString("8,000"));
    QVERIFY(d->countLabel->text().contains(QStringLiteral("申立て")));
    for (const char* id : {"provisional-remedy", "family-table1", "family-table2"}) {
      d->filings->setFocus();
      d->filings->setCurrentItem(ItemOf(d->filings, QString::fromLatin1(id)));
      QTest::keyClick(d->filings, Qt::Key_Return);
    }
    QCOMPARE(d->matter->count(), 4);
    QCOMPARE(d->total->text(), QString("12,000"));  // 8,000 + 2,000 + 800 + 1,200
    const QString working = d->working->toPlainText();
    QVERIFY(working.contains(QStringLiteral("計算：8,000 + 2,000 + 800 + 1,200 = 12,000円")));
    QVERIFY(working.contains(QStringLiteral("courts.go.jp")));
    d->recordButton->setFocus();
    QTest::keyClick(d->recordButton, Qt::Key_Return);
    const QString text = main.statementWindow()->view->toPlainText();
    QVERIFY(text.contains(QStringLiteral("申立ての手数料（定額）")));
    QVERIFY(text.contains(QStringLiteral("合計：12,000円")));
    // The last filing removed; Escape closes the dialog.
    d->matter->setCurrentRow(3);
    QTest::mouseClick(d->removeButton, Qt::LeftButton);
    QCOMPARE(d->total->text(), QString("10,800"));
    Activate(d);
    QTest::keyClick(d->matter, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
  }

  // A divorce suit: its 附帯処分 counted, a damages claim whose fee replaces the divorce's.
  void aDivorceSuitWithItsMattersAndDamages() {
    FilingsDialog* d = Open();
    d->filings->setFocus();
    d->filings->setCurrentItem(ItemOf(d->filings, QStringLiteral("divorce-suit")));
    QTest::keyClick(d->filings, Qt::Key_Return);
    QCOMPARE(d->matter->count(), 1);
    QCOMPARE(d->total->text(), QString("13,000"));
    QVERIFY(d->damages->isVisible());
    QCOMPARE(d->count->minimum(), 0);
    d->count->setFocus();
    for (int i = 0; i < 4; ++i) QTest::keyClick(d->count, Qt::Key_Up);
    QCOMPARE(d->total->text(), QString("17,800"));  // the published example
    TypeAmount(d->damages, QStringLiteral("3000000"));
    QCOMPARE(d->total->text(), QString("24,800"));  // 20,000 + 1,200 × 4
    QVERIFY(d->afterConciliation->isVisible());
    d->afterConciliation->setFocus();
    QTest::keyClick(d->afterConciliation, Qt::Key_Space);
    QCOMPARE(d->total->text(), QString("23,600"));  // the conciliation's 1,200 deducted
    QTest::keyClick(d->afterConciliation, Qt::Key_Space);
    // A filing not known: listed as 未確認, left out of the total, and said.
    d->filings->setFocus();
    d->filings->setCurrentItem(ItemOf(d->filings, QStringLiteral("public-notice")));
    QCOMPARE(d->filings->currentItem()->text(1), QStringLiteral("未確認"));
    QTest::keyClick(d->filings, Qt::Key_Return);
    QCOMPARE(d->matter->count(), 2);
    QCOMPARE(d->total->text(), QString("24,800"));
    QVERIFY(d->matter->item(1)->text().endsWith(QStringLiteral("未確認")));
    QVERIFY(!d->damages->isVisible());
    QVERIFY(d->working->toPlainText().contains(QStringLiteral("合計に含めていないもの")));
  }

  // Every case of the program's table of filings, as one line of a matter.
  void everyFilingCaseGivesItsTotal() {
    FilingsDialog* d = Open();
    for (const FilingCase& c : ReadFilingCases()) {
      while (d->matter->count() > 0) {
        d->matter->setCurrentRow(0);
        d->removeChosen();
      }
      d->filings->setCurrentItem(ItemOf(d->filings, QString::fromStdString(c.id)));
      d->addChosen();
      std::stringstream words(c.count);
      std::string count, damages;
      words >> count >> damages;
      d->count->setValue(std::stoi(count));
      if (c.id == "divorce-suit" && damages != "-") {
        d->damages->setValue(ranvelo::MoneyToValue(*ranvelo::ParseAmount(damages).amount));
      }
      if (c.total == "未確認") {
        QVERIFY(d->matter->item(0)->text().endsWith(QStringLiteral("未確認")));
        QCOMPARE(d->total->text(), QString("0"));
      } else {
        QCOMPARE(ranvelo::MoneyFromValue(d->total->Value()), *ranvelo::ParseAmount(c.total).amount);
      }
    }
  }

private:
  FilingsDialog* Open() {
    m_harness->context->openFilings();
    FilingsDialog* d = m_harness->form->filingsDialog();
    Activate(d);
    return d;
  }

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<FormHarness> m_harness;
};

RANVELO_WINDOW_TEST_MAIN(FilingsDialogTest)
#include "filings_dialog_test.moc"
