// The keys an office expects of every window and dialog, as on Windows: Return on the focused
// button, Escape to close, Ctrl+L for the statement from anywhere, Delete in the statement's
// list, Shift+F10 for a context menu, Tab in reading order; and the dialogs opened from a
// value start from the amount that value was computed for.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "context_menu.h"
#include "form_harness.h"
#include "type_over.h"
#include "ui/field/number_field.h"
#include "ui/form/form_dialog.h"
#include "ui/statement/statement_window.h"
#include "ui/windows/out_of_court_window.h"

class KeyboardTest : public QObject {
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

  // Each window's copy button, focused and given Return or keypad Enter, copies.
  void returnPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    for (const char* window : {"statement", "will", "court sums"}) {
      QTest::newRow(QByteArray(window).append(", Return").constData())
          << QString(window) << int(Qt::Key_Return);
      QTest::newRow(QByteArray(window).append(", Enter").constData())
          << QString(window) << int(Qt::Key_Enter);
    }
  }
  void returnPressesTheFocusedButton() {
    QFETCH(QString, window);
    QFETCH(int, key);
    QWidget* w = Open(window);
    auto* copy = w->findChild<QPushButton*>(QStringLiteral("copyButton"));
    QVERIFY(copy != nullptr);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    copy->setFocus();
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(copy, Qt::Key(key), modifiers);
    QVERIFY2(QApplication::clipboard()->text() != QStringLiteral("before"), qPrintable(window));
    // The close button of a dialog, pressed by Return, closes it.
    if (auto* close = w->findChild<QPushButton*>(QStringLiteral("closeButton"))) {
      close->setFocus();
      QTest::keyClick(close, Qt::Key(key), modifiers);
      QVERIFY(!w->isVisible());
    }
  }

  void escapeClosesEachDialogAndTheStatement_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : {"statement", "will", "court sums"}) QTest::newRow(window) << window;
  }
  void escapeClosesEachDialogAndTheStatement() {
    QFETCH(QString, window);
    QWidget* w = Open(window);
    QVERIFY(w->isVisible());
    // From a field: the field does not take Escape, the window does.
    QWidget* field = window == "statement"
                         ? static_cast<QWidget*>(static_cast<StatementWindow*>(w)->subject)
                     : window == "will" ? static_cast<FormDialog*>(w)->editor("heirs", 0, "share")
                                        : static_cast<FormDialog*>(w)->editor("later");
    field->setFocus();
    if (auto* number = qobject_cast<TNValEdit*>(field)) {
      // An amount typed is taken back by the first Escape; the second closes the dialog.
      QTest::keyClicks(number, "123");
      QTest::keyClick(number, Qt::Key_Escape);
      QVERIFY(w->isVisible());
      QCOMPARE(number->text().trimmed(), QString("0"));
    }
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
  }

  void ctrlLOpensTheStatementFromEachDialog_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : {"will", "court sums"}) QTest::newRow(window) << window;
  }
  void ctrlLOpensTheStatementFromEachDialog() {
    QFETCH(QString, window);
    QWidget* w = Open(window);
    StatementWindow* s = m_harness->form->statementWindow();
    QVERIFY(!s->isVisible());
    QTest::keyClick(w->findChild<QLineEdit*>(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(s->isVisible());
  }

  void deleteRemovesTheSelectedStatementEntry() {
    TForm1& f = *m_harness->form;
    TypeAmount(f.NValEdit7, QStringLiteral("1000000"));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    TypeAmount(f.NValEdit7, QStringLiteral("2000000"));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    auto* s = static_cast<StatementWindow*>(Open("statement"));
    QCOMPARE(s->entries->count(), 2);
    s->entries->setFocus();
    s->entries->setCurrentRow(0);
    QTest::keyClick(s->entries, Qt::Key_Delete);
    QCOMPARE(s->entries->count(), 1);
    QVERIFY(!s->text().contains(QStringLiteral("1,000,000")));
    QVERIFY(s->text().contains(QStringLiteral("2,000,000")));
  }

  // Shift+F10 opens the context menu the Menu key opens: the fields' own entries, the notes'.
  void shiftF10OpensTheContextMenu() {
    TForm1& f = *m_harness->form;
    TypeAmount(f.NValEdit7, QStringLiteral("1000000"));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    f.NValEdit3->setFocus();
    const QStringList stamps =
        TextsOfMenuOpenedBy([&] { QTest::keyClick(f.NValEdit3, Qt::Key_F10, Qt::ShiftModifier); });
    QVERIFY2(stamps.contains(QStringLiteral("裁判所の手数料（差額・還付など）...")),
             qPrintable(stamps.join('|')));
    // F10 alone and Ctrl+Shift+F10 open nothing.
    QVERIFY(TextsOfMenuOpenedBy([&] { QTest::keyClick(f.NValEdit3, Qt::Key_F10); }).isEmpty());
    QVERIFY(TextsOfMenuOpenedBy([&] {
              QTest::keyClick(f.NValEdit3, Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
            }).isEmpty());
    QTest::mouseClick(f.memo1->viewport(), Qt::LeftButton);
    const QStringList notes =
        TextsOfMenuOpenedBy([&] { QTest::keyClick(f.memo1, Qt::Key_F10, Qt::ShiftModifier); });
    QVERIFY2(!notes.isEmpty(), "the notes pane's menu");
    // The will's value offers the dialog: reached and chosen by the keyboard alone.
    QTest::mouseClick(f.BitBtn12, Qt::LeftButton);
    auto* w = f.findChild<TForm2*>();
    TypeAmount(w->NValEdit18, QStringLiteral("30000000"));
    QTest::mouseClick(w->BitBtn6, Qt::LeftButton);
    w->NValEdit20->setFocus();
    QTimer::singleShot(50, [] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* a : menu->actions()) {
          if (a->text().startsWith(QStringLiteral("遺言の手数料"))) menu->setActiveAction(a);
        }
        QTest::keyClick(menu, Qt::Key_Return);
      }
    });
    QTest::keyClick(w->NValEdit20, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(WillOf(f) != nullptr && WillOf(f)->isVisible());
  }

  // The will's boxes and counts, then each heir's share and its 除く, then the add button.
  void tabWalksTheWillDialogRowByRow() {
    auto* d = static_cast<FormDialog*>(Open("will"));
    d->addRow("heirs");
    d->addRow("heirs");
    const auto remove = [&](int i) {
      return d->findChildren<QPushButton*>(QStringLiteral("heirsRemove"))[i];
    };
    const QList<QWidget*> expected = {d->editor("grave-keeper"),
                                      d->editor("revocation"),
                                      d->editor("travel"),
                                      d->editor("copies"),  // the hours wait for the travel
                                      d->editor("heirs", 0, "share"),
                                      remove(0),
                                      d->editor("heirs", 1, "share"),
                                      remove(1),
                                      d->editor("heirs", 2, "share"),
                                      remove(2),
                                      d->findChild<QPushButton*>(QStringLiteral("heirsAdd"))};
    d->editor("grave-keeper")->setFocus();
    for (qsizetype i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), expected[i]);
    }
  }

  void tabWalksTheStatementWindowInReadingOrder() {
    auto* s = static_cast<StatementWindow*>(Open("statement"));
    const QList<QWidget*> expected = {static_cast<QWidget*>(s->issuer),
                                      s->addressee,
                                      s->subject,
                                      s->withholding,
                                      s->entries,
                                      s->newButton,
                                      s->removeButton,
                                      s->view,
                                      s->courtSumsButton,
                                      s->claimValueButton,
                                      s->findChild<QWidget*>("notarial-willButton"),
                                      s->findChild<QWidget*>("filingsButton"),
                                      s->findChild<QWidget*>("interestButton"),
                                      s->printButton,
                                      s->copyButton,
                                      s->csvButton};
    s->issuer->setFocus();
    for (qsizetype i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), expected[i]->objectName());
    }
  }

  // Opened from a value, a dialog starts from the amount that value was computed for, and a
  // newer one replaces it until the user types an amount of their own.
  void theDialogsStartFromTheAmountTheValuesWereComputedFor() {
    TForm1& f = *m_harness->form;
    TypeAmount(f.NValEdit7, QStringLiteral("1234567"));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    TypeAmount(f.NValEdit7, QStringLiteral("5000000"));  // typed, not computed
    ChooseFromContextMenu(f.NValEdit3, QStringLiteral("裁判所の手数料（差額・還付など）"));
    FormDialog* c = f.courtSumsDialog();
    const auto earlier = [c] { return static_cast<QLineEdit*>(c->editor("earlier")); };
    QCOMPARE(earlier()->text(), QString("1,234,567"));
    c->close();
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    ChooseFromContextMenu(f.NValEdit3, QStringLiteral("裁判所の手数料（差額・還付など）"));
    QCOMPARE(earlier()->text(), QString("5,000,000"));
    TypeOver(earlier(), QStringLiteral("4,000,000"));
    c->close();
    TypeAmount(f.NValEdit7, QStringLiteral("6000000"));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    ChooseFromContextMenu(f.NValEdit3, QStringLiteral("裁判所の手数料（差額・還付など）"));
    QCOMPARE(earlier()->text(), QString("4,000,000"));  // the user's own stays

    QTest::mouseClick(f.BitBtn12, Qt::LeftButton);
    auto* w = f.findChild<TForm2*>();
    TypeAmount(w->NValEdit18, QStringLiteral("30000000"));
    QTest::mouseClick(w->BitBtn6, Qt::LeftButton);
    TypeAmount(w->NValEdit18, QStringLiteral("9000000"));  // typed, not computed
    ChooseFromContextMenu(w->NValEdit20, QStringLiteral("遺言の手数料（相続人ごと）"));
    FormDialog* d = WillOf(f);
    const auto share = [d] { return static_cast<QLineEdit*>(d->editor("heirs", 0, "share")); };
    QCOMPARE(share()->text(), QString("30,000,000"));
    d->close();
    QTest::mouseClick(w->BitBtn6, Qt::LeftButton);
    ChooseFromContextMenu(w->NValEdit20, QStringLiteral("遺言の手数料（相続人ごと）"));
    QCOMPARE(share()->text(), QString("9,000,000"));
    TypeOver(share(), QStringLiteral("7,000,000"));
    d->close();
    TypeAmount(w->NValEdit18, QStringLiteral("8000000"));
    QTest::mouseClick(w->BitBtn6, Qt::LeftButton);
    ChooseFromContextMenu(w->NValEdit20, QStringLiteral("遺言の手数料（相続人ごと）"));
    QCOMPARE(share()->text(), QString("7,000,000"));
  }

private:
  static FormDialog* WillOf(const TForm1& f) {
    return f.formDialog(ranvelo::CalculatorId::kNotarialWill);
  }
  // Shows the window named and makes it the active one.
  QWidget* Open(const QString& name) {
    TForm1& f = *m_harness->form;
    QWidget* w = nullptr;
    if (name == "statement") {
      QTest::keyClick(&f, Qt::Key_L, Qt::ControlModifier);
      w = f.statementWindow();
    } else if (name == "will") {
      m_harness->context->openForm(ranvelo::CalculatorOf(ranvelo::CalculatorId::kNotarialWill));
      w = WillOf(f);
    } else {
      m_harness->context->openCourtSums();
      w = f.courtSumsDialog();
    }
    if (w != nullptr) Activate(w);
    return w;
  }

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<FormHarness> m_harness;
};

RANVELO_WINDOW_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
