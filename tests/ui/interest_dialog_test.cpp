#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../common/interest_cases.h"
#include "context_menu.h"
#include "form_harness.h"
#include "interest/interest_form.h"
#include "type_over.h"
#include "ui/form/form_dialog.h"
#include "ui/statement/statement_log.h"
#include "ui/statement/statement_window.h"

namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLineEdit* LineOf(QWidget* editor) {
  if (auto* box = qobject_cast<QComboBox*>(editor)) return box->lineEdit();
  return qobject_cast<QLineEdit*>(editor);
}

// The last of the buttons of that name still shown (a removed row's go on the next turn).
QPushButton* LastShown(QWidget* in, const QString& name) {
  QPushButton* last = nullptr;
  for (QPushButton* b : in->findChildren<QPushButton*>(name)) {
    if (b->isVisible()) last = b;
  }
  return last;
}

// A value as the dialog shows it, without its grouping: "859125.6831".
QString Plain(const QLineEdit* value) {
  return value->text().remove(QLatin1Char(','));
}

}  // namespace

// The interest calculator's dialog, drawn from its form: every case of the shared table typed
// as a user types it, the keyboard alone, and its way into the statement.
class InterestDialogTest : public QObject {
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

  // Each case of the table: its words read into fields by the batch's own reading, then each
  // field typed by keys, rows added and removed by their buttons with the mouse.
  void everyCaseOfTheTableTypedGivesItsFiguresOrItsRefusal() {
    FormDialog* d = openFromStatement();
    for (const InterestCaseRow& row : ReadInterestCases()) {
      const QString what = QString::fromStdString(row.words);
      std::string why;
      const std::optional<ranvelo::FilledForm> form = ranvelo::InterestWords(row.words, why);
      QVERIFY2(form.has_value(), qPrintable(what));
      TypeOver(LineOf(d->editor("principal")), Q(form->Field("principal")));
      TypeOver(LineOf(d->editor("costs")), Q(form->Field("costs")));
      // The way of counting picked by its list's keys.
      auto* method = qobject_cast<QComboBox*>(d->editor("method"));
      method->setFocus();
      QTest::keyClick(method, Qt::Key_Home);
      if (form->Field("method") == "365") QTest::keyClick(method, Qt::Key_Down);
      for (const char* group : {"periods", "payments"}) {
        const auto& rows = form->Rows(group);
        while (d->rowCount(group) > static_cast<int>(rows.size())) {
          QTest::mouseClick(LastShown(d, QString(group) + "Remove"), Qt::LeftButton);
        }
        while (d->rowCount(group) < static_cast<int>(rows.size())) {
          QTest::mouseClick(d->findChild<QPushButton*>(QString(group) + "Add"), Qt::LeftButton);
        }
        const std::string_view names[2][3] = {{"from", "to", "rate"}, {"day", "amount", ""}};
        const auto& fields = names[std::string_view(group) == "periods" ? 0 : 1];
        for (std::size_t r = 0; r < rows.size(); ++r) {
          for (std::size_t f = 0; f < rows[r].size(); ++f) {
            TypeOver(LineOf(d->editor(group, static_cast<int>(r), fields[f])), Q(rows[r][f]));
          }
        }
      }
      if (row.refused) {
        QString said = d->refusal("principal");
        for (const char* group : {"periods", "payments"}) {
          for (int r = -1; r < d->rowCount(group); ++r) said += d->refusal(group, r);
        }
        QVERIFY2(said.contains(Q(row.said)), qPrintable(what + " said " + said));
        // No figure anywhere while there is no value.
        for (QLineEdit* v : d->values) QVERIFY2(v->text().isEmpty(), qPrintable(what));
        QCOMPARE(d->table->rowCount(), 0);
        QVERIFY(!d->recordButton->isEnabled());
        continue;
      }
      QCOMPARE(Plain(d->values[0]), Q(row.principal_left));
      QCOMPARE(Plain(d->values[1]), Q(row.interest));
      QCOMPARE(Plain(d->values[2]), Q(row.total));
      QVERIFY2(d->working->toPlainText().contains(Q(row.said)), qPrintable(what));
      QVERIFY(d->recordButton->isEnabled());
    }
  }

  // A seizure's 請求債権目録 by the keyboard alone: the principal from the stamp field's context
  // menu, interest to the due day at 5 %, damages from the day after at 14.6 % to the filing day,
  // one payment; Return moves on and never removes a row; Enter on 「計算書に加える」 records
  // it, the statement lists each part; Escape closes.
  void aSeizuresClaimByTheKeyboardIntoTheStatement() {
    TForm1& main = *m_harness->form;
    TypeAmount(main.NValEdit7, QStringLiteral("2000000"));
    ChooseFromContextMenu(main.NValEdit7, QStringLiteral("利息・遅延損害金の計算"));
    auto* d = main.findChild<FormDialog*>(QStringLiteral("interestDialog"));
    QVERIFY(d != nullptr && d->isVisible());
    Activate(d);
    QCOMPARE(LineOf(d->editor("principal"))->text(), QStringLiteral("2,000,000"));
    QCOMPARE(QApplication::focusWidget(), d->editor("principal"));
    const auto type = [](const QString& text) {
      QTest::keyClicks(QApplication::focusWidget(), text);
    };
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    key(Qt::Key_Return);  // to 費用, left empty
    key(Qt::Key_Return);  // to the way of counting
    QCOMPARE(QApplication::focusWidget(), d->editor("method"));
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), LineOf(d->editor("periods", 0, "from")));
    type(QStringLiteral("2024-04-01"));
    key(Qt::Key_Return);
    type(QStringLiteral("2024-09-30"));
    key(Qt::Key_Return);
    type(QStringLiteral("5%"));
    key(Qt::Key_Return);  // past 除く, to 期間を追加
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("periodsAdd"));
    QCOMPARE(d->rowCount("periods"), 1);
    key(Qt::Key_Space);  // a second period, its first field focused
    QCOMPARE(QApplication::focusWidget(), LineOf(d->editor("periods", 1, "from")));
    key(Qt::Key_Tab);  // its start left empty: the day after the first one's end
    type(QStringLiteral("2026-12-17"));
    key(Qt::Key_Tab);
    type(QStringLiteral("14.6%"));
    key(Qt::Key_Return);
    key(Qt::Key_Tab);  // past 期間を追加, to 支払を追加
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("paymentsAdd"));
    key(Qt::Key_Space);
    type(QStringLiteral("2025-06-30"));
    key(Qt::Key_Return);
    type(QStringLiteral("500,000"));
    key(Qt::Key_Return);  // past its 除く: the row stays
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("paymentsAdd"));
    QCOMPARE(d->rowCount("payments"), 1);
    // Interest 2,000,000 × 5 % × 183/366 = 50,000; damages at 14.6 % from 2024-10-01 to
    // 2025-06-30, 92 days over 366 and 181 over 365: 73,398.9071… + 144,800; the payment pays
    // them and 231,801.0928… of the principal; the rest, 1,768,198.9071…, runs a year and 170
    // days on to 2026-12-17: 378,394.5… unpaid, 2,146,593 in all.
    QCOMPARE(d->values[0]->text(), QStringLiteral("1,768,198.9071"));
    QCOMPARE(d->values[1]->text(), QStringLiteral("378,394"));
    QCOMPARE(d->values[2]->text(), QStringLiteral("2,146,593"));
    const QString total = d->values[2]->text();
    key(Qt::Key_Tab);  // the table of parts, which Tab leaves
    QCOMPARE(QApplication::focusWidget(), d->table);
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d->recordButton);
    key(Qt::Key_Return);
    const auto& entries = m_harness->context->statementLog().statement().entries();
    QCOMPARE(entries.size(), std::size_t(1));
    const std::string text =
        m_harness->context->statementLog().statement().Text(ranvelo::StatementOptions{});
    QVERIFY2(text.find("2024年4月1日〜2024年9月30日（183日）2,000,000円 × 年5% × 183/366") !=
                 std::string::npos,
             text.c_str());
    QVERIFY(text.find("2025年6月30日 支払 500,000円") != std::string::npos);
    QVERIFY(text.find(("合計：" + total.toStdString() + "円")) != std::string::npos);
    key(Qt::Key_Escape);
    QVERIFY(!d->isVisible());
  }

private:
  FormDialog* openFromStatement() {
    TForm1& main = *m_harness->form;
    main.statementWindow()->present();
    QTest::mouseClick(main.statementWindow()->findChild<QPushButton*>("interestButton"),
                      Qt::LeftButton);
    auto* d = main.findChild<FormDialog*>(QStringLiteral("interestDialog"));
    if (d != nullptr) Activate(d);
    return d;
  }

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<FormHarness> m_harness;
};

RANVELO_WINDOW_TEST_MAIN(InterestDialogTest)
#include "interest_dialog_test.moc"
