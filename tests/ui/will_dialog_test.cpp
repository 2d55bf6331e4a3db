#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../common/will_cases.h"
#include "context_menu.h"
#include "form_harness.h"
#include "type_over.h"
#include "ui/form/form_dialog.h"
#include "ui/statement/statement_window.h"
#include "ui/windows/out_of_court_window.h"

namespace {

QLineEdit* Share(FormDialog* d, int row) {
  return qobject_cast<QLineEdit*>(d->editor("heirs", row, "share"));
}
QCheckBox* Box(FormDialog* d, std::string_view name) {
  return qobject_cast<QCheckBox*>(d->editor(name));
}
QLineEdit* Count(FormDialog* d, std::string_view name) {
  return qobject_cast<QLineEdit*>(d->editor(name));
}
// The total as shown, without its grouping; empty while there is none.
QString Total(FormDialog* d) {
  return d->values.front()->text().remove(QLatin1Char(','));
}
// The bill's part of that caption, as the table shows it.
QString Part(FormDialog* d, const QString& caption) {
  for (int r = 0; r < d->table->rowCount(); ++r) {
    if (d->table->item(r, 0)->text() == caption) return d->table->item(r, 1)->text();
  }
  return QStringLiteral("(no row)");
}
// The last of the buttons of that name still shown (a removed row's go on the next turn).
QPushButton* LastShown(QWidget* in, const QString& name) {
  QPushButton* last = nullptr;
  for (QPushButton* b : in->findChildren<QPushButton*>(name)) {
    if (b->isVisible()) last = b;
  }
  return last;
}
// Ticks or clears a box as a user does from the keyboard: the focus, then Space.
void SetBox(QCheckBox* box, bool on) {
  if (box->isChecked() == on) return;
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Space);
}

}  // namespace

// The dialog of a will's notarial fee per heir, drawn from the will's form: typed shares, what
// else the notary is asked, each part of the bill as it is typed, and the will into the
// statement.
class WillDialogTest : public QObject {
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

  // Every case of the shared table (published examples, the bounds of both tables) typed by
  // keys, heirs added and removed by their buttons, boxes ticked with Space.
  void everyCaseOfTheTableTypedGivesItsTotal() {
    FormDialog* d = Open();
    for (const WillCase& c : ReadWillCases()) {
      const QString what = QString::fromStdString(c.what);
      const QDate day = QDate::fromString(QString::fromStdString(c.as_of), Qt::ISODate);
      m_harness->context->referenceDate().choose({day.year(), day.month(), day.day()});
      while (d->rowCount("heirs") > 1) {
        QTest::mouseClick(LastShown(d, QStringLiteral("heirsRemove")), Qt::LeftButton);
      }
      const QStringList shares = QString::fromStdString(c.shares).split(QLatin1Char('+'));
      for (int i = 0; i < shares.size(); ++i) {
        if (i >= d->rowCount("heirs")) {
          QTest::mouseClick(d->findChild<QPushButton*>("heirsAdd"), Qt::LeftButton);
        }
        TypeOver(Share(d, i), shares[i].trimmed());
      }
      QString hours, sheets;
      bool travel = false, graves = false, revocation = false;
      for (const std::string& o : c.options) {
        const QString option = QString::fromStdString(o);
        travel |= option == "travel";
        graves |= option == "grave-keeper";
        revocation |= option == "revocation";
        if (option.startsWith("hours=")) hours = option.mid(6);
        if (option.startsWith("copies=")) sheets = option.mid(7);
      }
      SetBox(Box(d, "grave-keeper"), graves);
      SetBox(Box(d, "revocation"), revocation);
      SetBox(Box(d, "travel"), travel);
      if (travel) TypeOver(Count(d, "travel-hours"), hours);
      TypeOver(Count(d, "copies"), sheets);
      QVERIFY2(Total(d) == QString::number(c.total),
               qPrintable(what + ": " + Total(d) + " " + d->refusal("heirs", 0)));
      QVERIFY2(d->working->toPlainText().contains(QStringLiteral("消費税はかかりません")),
               qPrintable(what));
      QCOMPARE(Part(d, QStringLiteral("合計")).remove(',').remove(QStringLiteral("円")),
               QString::number(c.total));
    }
  }

  void eachKeyComputesAgainAndRemovingAnHeirTakesOutTheirFee() {
    FormDialog* d = Open();
    QTest::mouseClick(d->findChild<QPushButton*>("heirsAdd"), Qt::LeftButton);
    QLineEdit* first = Share(d, 0);
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::keyClicks(first, QStringLiteral("6"));
    // 6 yen: the table's least fee 3,000 (2025 table) and the addition 13,000.
    QCOMPARE(Total(d), QString("16000"));
    QTest::keyClicks(first, QStringLiteral("000000"));
    QCOMPARE(Total(d), QString("33000"));
    TypeOver(Share(d, 1), QStringLiteral("4000000"));
    QCOMPARE(Total(d), QString("46000"));
    // The first heir's row goes: the second becomes the first, and the total is theirs alone.
    QTest::mouseClick(d->findChildren<QPushButton*>("heirsRemove").front(), Qt::LeftButton);
    QCOMPARE(d->rowCount("heirs"), 1);
    QCOMPARE(Share(d, 0)->text(), QString("4000000"));
    QCOMPARE(Share(d, 0)->accessibleName(), QStringLiteral("相続人・受遺者1の取り分"));
    QCOMPARE(Total(d), QString("26000"));  // 13,000 + 13,000
    // Backspace to nothing: no share, no fee, and the row says what is missing.
    QTest::mouseClick(Share(d, 0), Qt::LeftButton);
    QTest::keyClick(Share(d, 0), Qt::Key_End);
    for (int i = 0; i < 7; ++i) QTest::keyClick(Share(d, 0), Qt::Key_Backspace);
    QCOMPARE(Total(d), QString());
    QCOMPARE(d->table->rowCount(), 0);
    QCOMPARE(d->refusal("heirs", 0), QStringLiteral("相続人・受遺者1の取り分を入力してください。"));
    QVERIFY(!d->recordButton->isEnabled());
  }

  // What cannot be a share is refused beside its row, and nothing is computed: pasted office
  // forms an amount field takes are read, a row left empty after the first is no heir.
  void sharesAreReadAsTypedAndRefusedBesideTheirRow_data() {
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("said");
    QTest::newRow("empty second row: no heir") << ""
                                               << "33000"
                                               << "";
    QTest::newRow("full-width digits") << QStringLiteral("４００００００") << "46000"
                                       << "";
    QTest::newRow("in 万") << QStringLiteral("400万円") << "46000"
                           << "";
    QTest::newRow("0: no fee of its own") << "0"
                                          << "33000"
                                          << "";
    QTest::newRow("letters") << "abc"
                             << "" << QStringLiteral("相続人・受遺者2の取り分");
    QTest::newRow("negative") << "-4000000"
                              << "" << QStringLiteral("相続人・受遺者2の取り分");
    QTest::newRow("beyond eleven digits") << "100000000000"
                                          << "" << QStringLiteral("相続人・受遺者2の取り分");
  }
  void sharesAreReadAsTypedAndRefusedBesideTheirRow() {
    QFETCH(QString, second);
    QFETCH(QString, total);
    QFETCH(QString, said);
    FormDialog* d = Open();
    QTest::mouseClick(d->findChild<QPushButton*>("heirsAdd"), Qt::LeftButton);
    TypeOver(Share(d, 0), QStringLiteral("6000000"));
    TypeOver(Share(d, 1), second);
    QCOMPARE(Share(d, 1)->text(), second);  // kept as typed
    QCOMPARE(Total(d), total);
    QVERIFY2(d->refusal("heirs", 1).contains(said), qPrintable(d->refusal("heirs", 1)));
    QCOMPARE(d->refusal("heirs", 1).isEmpty(), said.isEmpty());
    QCOMPARE(d->recordButton->isEnabled(), !total.isEmpty());
  }

  // Return in a share moves on past its 除く: 6000000 Return 4000000 Return removed the
  // first heir when Return landed on it and the next Return pressed it.
  void returnInAShareNeverRemovesAnHeir() {
    FormDialog* d = Open();
    QTest::mouseClick(d->findChild<QPushButton*>("heirsAdd"), Qt::LeftButton);
    QLineEdit* first = Share(d, 0);
    first->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(first, QStringLiteral("6000000"));
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), Share(d, 1));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4000000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The second Return reached the add button, which may add a row; none was removed.
    QVERIFY(d->rowCount("heirs") >= 2);
    QCOMPARE(Share(d, 0)->text(), QString("6000000"));
    QCOMPARE(Share(d, 1)->text(), QString("4000000"));
    QCOMPARE(Total(d), QString("46000"));
    // Tab from a share reaches its 除く, then the next share.
    Share(d, 0)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(Share(d, 0), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("heirsRemove"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Share(d, 1));
  }

  void theOtherPartsOfTheBillByTheirBoxes() {
    FormDialog* d = Open();
    TypeOver(Share(d, 0), QStringLiteral("200000000"));  // over 1億円: no addition
    QCOMPARE(Part(d, QStringLiteral("遺言加算")), QStringLiteral("0円"));
    SetBox(Box(d, "revocation"), true);
    // The allowance is a travelling notary's: the hours are asked only with the travel, and
    // hours typed are not read while it is off.
    QVERIFY(!Count(d, "travel-hours")->isEnabled());
    SetBox(Box(d, "travel"), true);
    QVERIFY(Count(d, "travel-hours")->isEnabled());
    TypeOver(Count(d, "travel-hours"), QStringLiteral("5"));
    QCOMPARE(Part(d, QStringLiteral("遺言の撤回")), QStringLiteral("13,000円"));
    QCOMPARE(Part(d, QStringLiteral("日当")), QStringLiteral("20,000円"));  // over 4 hours: a day
    QCOMPARE(Part(d, QStringLiteral("目的の価額による手数料")),
             QStringLiteral("118,500円"));  // 79,000 × 1.5
    QCOMPARE(Total(d), QString("151500"));
    SetBox(Box(d, "travel"), false);
    QVERIFY(!Count(d, "travel-hours")->isEnabled());
    QCOMPARE(Part(d, QStringLiteral("日当")), QStringLiteral("0円"));
    QCOMPARE(Total(d), QString("92000"));  // 79,000 + 13,000
    SetBox(Box(d, "travel"), true);
    // The 2025 price of a copy sheet is not confirmed: said, not shown as 0.
    TypeOver(Count(d, "copies"), QStringLiteral("10"));
    QCOMPARE(Part(d, QStringLiteral("正本・謄本")), QStringLiteral("未確認"));
    QCOMPARE(Total(d), QString("151500"));
    QVERIFY(d->working->toPlainText().contains(QStringLiteral("正本・謄本 10枚：未確認")));
    // The earlier table's sheets: 250 yen each.
    m_harness->context->referenceDate().choose({2025, 9, 30});
    QCOMPARE(Part(d, QStringLiteral("正本・謄本")), QStringLiteral("2,500円"));
    QVERIFY(d->windowTitle().contains(QStringLiteral("2025年9月30日")));
  }

  // A count typed beyond what the program takes is refused beside its field, never cut short.
  void countsBeyondTheLimitsAreSaidNotCut_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");
    QTest::newRow("30 hours") << "travel-hours"
                              << "30" << QStringLiteral("日当の時間は0から24までの整数で");
    QTest::newRow("a letter in the hours")
        << "travel-hours"
        << "5h" << QStringLiteral("日当の時間は0から24までの整数で");
    QTest::newRow("10,000 sheets")
        << "copies"
        << "10000" << QStringLiteral("正本・謄本の枚数は0から9,999までの整数で");
    QTest::newRow("1234567 sheets, once cut to 123456")
        << "copies"
        << "1234567" << QStringLiteral("正本・謄本の枚数は0から9,999までの整数で");
    QTest::newRow("a letter in the sheets")
        << "copies"
        << "3x" << QStringLiteral("正本・謄本の枚数は0から9,999までの整数で");
  }
  void countsBeyondTheLimitsAreSaidNotCut() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, said);
    FormDialog* d = Open();
    TypeOver(Share(d, 0), QStringLiteral("6000000"));
    SetBox(Box(d, "travel"), true);
    const std::string name = field.toStdString();
    QLineEdit* count = Count(d, name);
    TypeOver(count, typed);
    QCOMPARE(count->text(), typed);  // kept as typed, never cut
    QVERIFY2(d->refusal(name).contains(said), qPrintable(d->refusal(name)));
    QVERIFY(!d->recordButton->isEnabled());
    QCOMPARE(Total(d), QString());  // no figure while a count is refused
    // Typed over with a count within it: computed again, the refusal gone.
    TypeOver(count, QStringLiteral("3"));
    QCOMPARE(d->refusal(name), QString());
    QVERIFY(d->recordButton->isEnabled());
    QVERIFY(!Total(d).isEmpty() && Total(d) != QString("0"));
  }

  void theStatementTakesTheWillOnlyWhenAsked() {
    FormDialog* d = Open();
    const auto& entries = m_harness->context->statementLog().statement().entries();
    QTest::mouseClick(d->findChild<QPushButton*>("heirsAdd"), Qt::LeftButton);
    TypeOver(Share(d, 0), QStringLiteral("6000000"));
    TypeOver(Share(d, 1), QStringLiteral("4000000"));
    QVERIFY(entries.empty());  // typing records nothing
    QTest::mouseClick(d->recordButton, Qt::LeftButton);
    QCOMPARE(entries.size(), std::size_t(1));
    const QString text = m_harness->form->statementWindow()->text();
    QVERIFY2(text.contains(QStringLiteral("1. 遺言の手数料（相続人ごと）")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("相続人・受遺者の取り分：6,000,000円 + 4,000,000円")));
    QVERIFY(text.contains(QStringLiteral("合計：46,000円")));
    // The list names the will by its shares.
    QListWidget* list = m_harness->form->statementWindow()->entries;
    QVERIFY(list->item(0)->text().contains(QStringLiteral("6,000,000円 + 4,000,000円")));
    QTest::mouseClick(d->copyButton, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), d->working->toPlainText());
  }

  void theNotarialWillValueAndTheStatementOpenIt() {
    TForm1& main = *m_harness->form;
    QTest::mouseClick(main.BitBtn12, Qt::LeftButton);
    auto* w = main.findChild<TForm2*>();
    QVERIFY(w != nullptr);
    TypeAmount(w->NValEdit18, QStringLiteral("30000000"));
    QTest::mouseClick(w->BitBtn6, Qt::LeftButton);
    QVERIFY(main.formDialog(ranvelo::CalculatorId::kNotarialWill) == nullptr);
    ChooseFromContextMenu(w->NValEdit20, QStringLiteral("遺言の手数料（相続人ごと）"));
    FormDialog* d = main.formDialog(ranvelo::CalculatorId::kNotarialWill);
    QVERIFY(d != nullptr);
    QVERIFY(d->isVisible());
    // The group's amount is the first heir's: one heir of 30,000,000 yen.
    QCOMPARE(Share(d, 0)->text(), QString("30,000,000"));
    QCOMPARE(QApplication::focusWidget(), Share(d, 0));
    QCOMPARE(Total(d), QString("39000"));  // 26,000 + 13,000
    // Offered again while untouched: the newer amount replaces it.
    d->close();
    TypeAmount(w->NValEdit18, QStringLiteral("5000000"));
    QTest::mouseClick(w->BitBtn6, Qt::LeftButton);
    ChooseFromContextMenu(w->NValEdit20, QStringLiteral("遺言の手数料（相続人ごと）"));
    QCOMPARE(Share(d, 0)->text(), QString("5,000,000"));
    // Once typed, the share is the user's: neither the statement's button nor the notary's
    // field puts another over it.
    TypeOver(Share(d, 0), QStringLiteral("7000000"));
    d->close();
    QPushButton* button =
        main.statementWindow()->findChild<QPushButton*>(QStringLiteral("notarial-willButton"));
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(main.formDialog(ranvelo::CalculatorId::kNotarialWill), d);
    QVERIFY(d->isVisible());
    ChooseFromContextMenu(w->NValEdit20, QStringLiteral("遺言の手数料（相続人ごと）"));
    QCOMPARE(Share(d, 0)->text(), QString("7000000"));
    // The main window's amounts are no will's shares: they do not offer it.
    QVERIFY(main.NValEdit7->findChild<QAction*>(QStringLiteral("notarial-will")) == nullptr);
  }

  void heirsAreAddedUpToTheLimitAndTheLargestSharesStillAdd() {
    FormDialog* d = Open();
    auto* add = d->findChild<QPushButton*>("heirsAdd");
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(d->rowCount("heirs"), 2);
    QCOMPARE(QApplication::focusWidget(), Share(d, 1));  // the new row takes the focus
    while (d->rowCount("heirs") < 100) d->addRow("heirs");
    QVERIFY(!add->isEnabled());
    d->addRow("heirs");
    QCOMPARE(d->rowCount("heirs"), 100);
    // A hundred heirs at the largest share: computed, no overflow.
    for (int i = 0; i < 100; ++i) Share(d, i)->setText(QStringLiteral("99,999,999,999"));
    QVERIFY(Total(d).toLongLong() > 0);
  }

private:
  FormDialog* Open() {
    m_harness->context->openForm(ranvelo::CalculatorOf(ranvelo::CalculatorId::kNotarialWill));
    FormDialog* d = m_harness->form->formDialog(ranvelo::CalculatorId::kNotarialWill);
    if (d != nullptr) Activate(d);
    return d;
  }

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<FormHarness> m_harness;
};

RANVELO_WINDOW_TEST_MAIN(WillDialogTest)
#include "will_dialog_test.moc"
