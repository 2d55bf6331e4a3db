#include "ui/windows/out_of_court_window.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "form_harness.h"
#include "ui/field/number_field.h"
#include "window_faces.h"

namespace {

QStringList Texts(const QList<TNValEdit*>& fields) {
  QStringList texts;
  for (TNValEdit* f : fields) texts << f->text();
  return texts;
}

}  // namespace

class SonotaTest : public QObject {
  Q_OBJECT

private slots:
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_harness = std::make_unique<FormHarness>(m_dir->path(), QStringLiteral(RANVELO_HELP_DIR));
    m_harness->show();
  }
  void cleanup() {
    m_harness.reset();
    m_dir.reset();
  }

  void eachPressOpensOneMoreWindow() {
    TForm1& main = *m_harness->form;
    QTest::mouseClick(main.BitBtn12, Qt::LeftButton);
    QTest::mouseClick(main.BitBtn12, Qt::LeftButton);
    const auto windows = main.findChildren<TForm2*>();
    QCOMPARE(windows.size(), 2);
    for (TForm2* w : windows) {
      QVERIFY(w->isVisible());
      QVERIFY(w->isWindow());
      QCOMPARE(w->windowTitle(), QStringLiteral("裁判外手続"));
      QCOMPARE(w->pos(), QPoint(TForm2::kLeft, TForm2::kTop));
      QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    }
  }

  void aFreshWindowShowsZeroEverywhere() {
    TForm2* w = Open();
    const auto fields = w->findChildren<TNValEdit*>();
    QCOMPARE(fields.size(), 20);
    for (TNValEdit* f : fields) QCOMPARE(f->text(), QString("0"));
    QCOMPARE(w->NValEdit9->MaxDigits(), 9);
    QCOMPARE(w->NValEdit18->FixDecimal(), -1);
    QCOMPARE(w->NValEdit1->FixDecimal(), 0);
    QVERIFY(w->NValEdit17->ReadOnly());
    QCOMPARE(w->NValEdit17->MaxDigits(), 11);
  }

  void constructionBoard() {
    TForm2* w = Open();
    const QList<TNValEdit*> others = {w->NValEdit6, w->NValEdit17, w->NValEdit19};
    w->NValEdit1->setValue(1000000);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    QCOMPARE(Texts({w->NValEdit2, w->NValEdit3, w->NValEdit4}),
             (QStringList{"10,000", "20,000", "50,000"}));
    // A pasted fraction of a yen in a whole-yen field starts the next unit.
    QApplication::clipboard()->setText("1000000.5");
    w->NValEdit1->pasteValue();
    QCOMPARE(w->NValEdit1->text(), QString("1,000,001"));
    w->BitBtn1Click();
    QCOMPARE(Texts({w->NValEdit2, w->NValEdit3, w->NValEdit4}),
             (QStringList{"10,020", "20,040", "50,100"}));
    QCOMPARE(Texts(others), (QStringList{"0", "0", "0"}));
  }

  void barCentres() {
    TForm2* w = Open();
    w->NValEdit5->setValue(5000000);
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    QCOMPARE(Texts({w->NValEdit6, w->NValEdit7, w->NValEdit8, w->NValEdit9, w->NValEdit10,
                    w->NValEdit11, w->NValEdit12, w->NValEdit13, w->NValEdit14}),
             (QStringList{"10,000", "5,000", "150,000", "10,000", "5,000", "300,000", "10,000",
                          "5,000", "300,000"}));
    w->NValEdit5->setValue(99999999999.0L);
    w->BitBtn2Click();
    QCOMPARE(w->NValEdit8->text(), QString("500,499,995"));
    QCOMPARE(w->NValEdit14->text(), QString("302,949,997"));  // fits the 9-digit field
    QCOMPARE(w->NValEdit2->text(), QString("0"));
  }

  void industrialProperty() {
    TForm2* w = Open();
    w->NValEdit15->setValue(3000999);
    QTest::mouseClick(w->BitBtn5, Qt::LeftButton);
    QCOMPARE(Texts({w->NValEdit16, w->NValEdit17}), (QStringList{"30,000", "300,000"}));
    w->NValEdit15->setValue(99999999999.0L);
    w->BitBtn5Click();
    QCOMPARE(w->NValEdit17->text(), QString("1,501,709,985"));
    QCOMPARE(w->NValEdit20->text(), QString("0"));
  }

  void notarialDeedsTakeATypedFraction() {
    TForm2* w = Open();
    w->NValEdit18->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->NValEdit18, "1000000.5");
    QCOMPARE(w->NValEdit18->text(), QString("1,000,000.5"));
    QTest::mouseClick(w->BitBtn6, Qt::LeftButton);
    QCOMPARE(Texts({w->NValEdit19, w->NValEdit20}), (QStringList{"7,000", "20,000"}));
    w->NValEdit18->setValue(100000000);
    w->BitBtn6Click();
    QCOMPARE(Texts({w->NValEdit19, w->NValEdit20}), (QStringList{"49,000", "62,000"}));
    QCOMPARE(w->NValEdit16->text(), QString("0"));
  }

  void aPointBeepsInTheWholeYenInputs() {
    TForm2* w = Open();
    for (TNValEdit* f : {w->NValEdit1, w->NValEdit5, w->NValEdit15}) {
      QSignalSpy beeps(f, &TNValEdit::beeped);
      f->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(f, "12.");
      QCOMPARE(beeps.count(), 1);
      QCOMPARE(f->text(), QString("12"));
    }
  }

  void theTabCycleSkipsTheFirstTwoCalculateButtons() {
    TForm2* w = Open();
    w->NValEdit1->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> expected = {w->NValEdit5,  w->NValEdit15, w->BitBtn5,
                                      w->NValEdit18, w->BitBtn6,    w->NValEdit1};
    for (QWidget* next : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    // Enter moves on in the same way and calculates nothing.
    QTest::keyClick(w->NValEdit1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->NValEdit5);
    QCOMPARE(w->NValEdit2->text(), QString("0"));
  }

  void theMainWindowsTabCycleStaysInTheMainWindow() {
    Open();
    TForm1& main = *m_harness->form;
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.memo1->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 5; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->window(), &main);
    }
    QCOMPARE(QApplication::focusWidget(), main.memo1);
  }

  void twoWindowsCalculateIndependently() {
    TForm2* a = Open();
    TForm2* b = Open();
    a->NValEdit1->setValue(5000001);
    a->BitBtn1Click();
    QCOMPARE(a->NValEdit2->text(), QString("18,015"));
    QCOMPARE(b->NValEdit2->text(), QString("0"));
  }

  void aClosedWindowIsFreedAndANewOneStartsAtZero() {
    TForm2* w = Open();
    w->NValEdit1->setValue(1234567);
    w->BitBtn1Click();
    QPointer<TForm2> closed = w;
    QVERIFY(w->close());
    QTRY_VERIFY(closed.isNull());
    TForm2* fresh = Open();
    QCOMPARE(fresh->NValEdit1->text(), QString("0"));
    QCOMPARE(fresh->NValEdit2->text(), QString("0"));
  }

  void closingTheMainWindowDestroysTheOthers() {
    QPointer<TForm2> w = Open();
    m_harness->form.reset();
    QVERIFY(w.isNull());
  }

  void printingPrintsTheWindowWhoseButtonWasPressed() {
    TForm2* a = Open();
    TForm2* b = Open();
    QTest::mouseClick(b->BitBtn3, Qt::LeftButton);
    QCOMPARE(m_harness->dialogs.printerParents, QList<QWidget*>{b});
    QVERIFY(QFile::exists(m_harness->dialogs.pdfPath));
    m_harness->dialogs.confirmPrinter = false;
    QFile::remove(m_harness->dialogs.pdfPath);
    a->BitBtn3Click();
    QVERIFY(!QFile::exists(m_harness->dialogs.pdfPath));
  }

  void helpOpensTheProgramsHelpFile() {
    TForm2* w = Open();
    m_harness->help.setHelpFile(QStringLiteral("弁護士法.hlp"));
    QTest::mouseClick(w->BitBtn4, Qt::LeftButton);
    QCOMPARE(m_harness->help.helpFile(), QStringLiteral("ranvelo.hlp"));
    QCOMPARE(m_harness->help.lastRequest().command, HELP_COMMAND);
    QCOMPARE(m_harness->help.lastRequest().data, QStringLiteral("contents()"));
    QVERIFY(m_harness->help.viewer()->currentDocument().endsWith("ranvelo.html"));
  }

  void everyFieldHasAnAccessibleName() {
    TForm2* w = Open();
    for (TNValEdit* f : w->findChildren<TNValEdit*>()) {
      QVERIFY2(!f->accessibleName().isEmpty(), qPrintable(f->objectName()));
    }
    QCOMPARE(w->NValEdit11->accessibleName(),
             QStringLiteral("第一東京弁護士会 成約手数料（合計）"));
  }

  void everyControlIsInTheProportionalFace() { CheckProportionalFaceAndNoOverlap(Open()); }

  void theFeeLabelsKeepTheirDesignedWidth() {
    TForm2* w = Open();
    for (const char* name : {"Label14", "Label16", "Label17"}) {
      QLabel* label = w->findChild<QLabel*>(name);
      QVERIFY(label->x() + label->width() <= 233 + 2);  // does not run into "解決額"
    }
    QCOMPARE(w->findChild<QLabel*>("Label14")->text(),
             QStringLiteral("（１）申立手数料　　 　　　　　５０，０００円"));
  }

  void notarialDeedsFollowTheReferenceDate() {
    // Today's table unless a date is chosen; the table before October 2025 on 2025-09-30.
    TForm2* w = Open();
    w->NValEdit18->setValue(3000000);
    w->BitBtn6Click();
    QCOMPARE(Texts({w->NValEdit19, w->NValEdit20}), (QStringList{"13,000", "26,000"}));
    m_harness->context->referenceDate().choose({2025, 9, 30});
    w->BitBtn6Click();
    QCOMPARE(Texts({w->NValEdit19, w->NValEdit20}), (QStringList{"11,000", "22,000"}));
  }

private:
  TForm2* Open() {
    const auto before = m_harness->form->findChildren<TForm2*>();
    m_harness->form->BitBtn12Click();
    for (TForm2* w : m_harness->form->findChildren<TForm2*>()) {
      if (!before.contains(w)) {
        // The offscreen platform does not activate an owned window by itself.
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w)) qWarning("out-of-court window not active");
        return w;
      }
    }
    return nullptr;
  }

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<FormHarness> m_harness;
};

RANVELO_WINDOW_TEST_MAIN(SonotaTest)
#include "out_of_court_window_test.moc"
