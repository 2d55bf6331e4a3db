#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "context_menu.h"
#include "form_harness.h"
#include "ui/NValEdit.h"
#include "ui/sonota.h"
#include "ui/statement_window.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// The statement (計算書): every calculation of the run, the reference date for every window,
// printed as text, copied and saved as CSV.
class StatementTest : public QObject {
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

  void theKeyboardOpensItAndEveryCalculationIsListed() {
    TForm1& f = m_harness->show();
    StatementWindow* s = f.statementWindow();
    QVERIFY(!s->isVisible());
    QTest::keyClick(&f, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(s->isVisible());
    f.NValEdit7->setValue(786543000);
    f.BitBtn1Click();
    f.NValEdit16->setValue(1234567);
    f.BitBtn3Click();
    const QString text = s->text();
    QVERIFY2(text.contains(QStringLiteral("1. 貼用印紙額")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("訴　状：2,381,000円")));
    QVERIFY(text.contains(QStringLiteral("787刻み")));
    QVERIFY(text.contains(QStringLiteral("2. 弁護士費用（調停・交渉）")));
    QVERIFY(text.contains(QStringLiteral("税込")));
    QVERIFY(!text.contains(QStringLiteral("源泉徴収 ")));
    s->withholding->setChecked(true);
    QVERIFY(s->text().contains(QStringLiteral("源泉徴収 ")));
    s->subject->setText(QStringLiteral("売買代金請求事件"));
    QVERIFY(s->text().contains(QStringLiteral("件名：売買代金請求事件")));
  }

  void anOutputsContextMenuOpensIt() {
    TForm1& f = m_harness->show();
    f.BitBtn1Click();
    ChooseFromContextMenu(f.NValEdit1, QStringLiteral("計算書を開く"));
    QVERIFY(f.statementWindow()->isVisible());
  }

  void theReferenceDateChosenHereAppliesToEveryWindow() {
    TForm1& f = m_harness->show();
    f.BitBtn12Click();
    TForm2* w = f.findChild<TForm2*>();
    QVERIFY(w != nullptr);
    w->NValEdit18->setValue(3000000);
    StatementWindow* s = f.statementWindow();
    s->referenceDate->setDate(QDate(2025, 9, 30));
    w->BitBtn6Click();
    QCOMPARE(w->NValEdit19->text(), QString("11,000"));
    QVERIFY(w->NValEdit19->toolTip().contains(
        QStringLiteral("基準日：2025年9月30日（今日ではない日を基準日に計算）")));
    QTest::mouseClick(s->today, Qt::LeftButton);
    w->BitBtn6Click();
    QCOMPARE(w->NValEdit19->text(), QString("13,000"));
    QVERIFY(!w->NValEdit19->toolTip().contains(QStringLiteral("今日ではない")));
    QVERIFY(s->text().contains(QStringLiteral("基準日：2025年9月30日")));
  }

  void itPrintsAsSearchableTextAndSavesCsv() {
    TForm1& f = m_harness->show();
    f.NValEdit7->setValue(1234567);
    f.BitBtn1Click();
    StatementWindow* s = f.statementWindow();
    QTest::mouseClick(s->printButton, Qt::LeftButton);
    QCOMPARE(m_harness->dialogs.printerSetups, 1);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {m_harness->dialogs.pdfPath, QStringLiteral("-")});
    QVERIFY2(text.waitForFinished(20000), "pdftotext (poppler-utils) is needed");
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(printed.contains(QStringLiteral("計算書")), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("12,000円")));

    QTest::mouseClick(s->copyButton, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), s->text());

    m_harness->dialogs.saveCsvAnswer = m_dir->filePath("statement.csv");
    QTest::mouseClick(s->csvButton, Qt::LeftButton);
    const QByteArray csv = ReadAll(m_dir->filePath("statement.csv"));
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(csv.count("\r\n"), 7);  // the header and six values
    QVERIFY(csv.contains(QStringLiteral(",貼用印紙額,1234567,").toUtf8()));
  }

private:
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<FormHarness> m_harness;
};

RANVELO_WINDOW_TEST_MAIN(StatementTest)
#include "statement_test.moc"
