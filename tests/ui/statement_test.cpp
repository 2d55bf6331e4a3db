#include <sys/resource.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <csignal>

#include "calculation/calculation.h"
#include "context_menu.h"
#include "file_size_limit.h"
#include "form_harness.h"
#include "ui/field/number_field.h"
#include "ui/statement/statement_window.h"
#include "ui/windows/out_of_court_window.h"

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

  // The window is made when first opened: what was calculated before is all in it.
  void calculationsBeforeItWasFirstOpenedAreInIt() {
    TForm1& f = m_harness->show();
    TypeAmount(f.NValEdit7, QStringLiteral("786543000"));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    TypeAmount(f.NValEdit16, QStringLiteral("1234567"));
    QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
    QVERIFY(f.findChild<StatementWindow*>() == nullptr);
    QTest::keyClick(&f, Qt::Key_L, Qt::ControlModifier);
    StatementWindow* s = f.findChild<StatementWindow*>();
    QVERIFY(s != nullptr && s->isVisible());
    QCOMPARE(s->entries->count(), 2);
    const QString text = s->text();
    QVERIFY2(text.contains(QStringLiteral("訴　状：2,381,000円")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("2. 弁護士費用（調停・交渉）")));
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

  void itPrintsReadableTextOnNumberedPages() {
    TForm1& f = m_harness->show();
    for (int i = 1; i <= 20; ++i) {
      f.NValEdit16->setValue(100000 * i);
      f.BitBtn2Click();
    }
    QTest::mouseClick(f.statementWindow()->printButton, Qt::LeftButton);
    const QString boxes = PdfText({QStringLiteral("-bbox")});
    // Every word of the text is between 7 and 12 points high, as 9-point type is.
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">"));
    int words = 0;
    for (const QRegularExpressionMatch& m : word.globalMatch(boxes)) {
      const double height = m.captured(4).toDouble() - m.captured(2).toDouble();
      QVERIFY2(height > 7 && height < 12, qPrintable(QString::number(height)));
      // Inside margins every printer can print (15 mm: 42.5 points), on A4 (595 × 842).
      const double left = m.captured(1).toDouble(), right = m.captured(3).toDouble();
      QVERIFY2(left > 42 && right < 595 - 42, qPrintable(m.captured(0)));
      QVERIFY2(m.captured(2).toDouble() > 42 && m.captured(4).toDouble() < 842 - 42,
               qPrintable(m.captured(0)));
      ++words;
    }
    QVERIFY(words > 500);
    const QString text = PdfText({});
    const int pages = static_cast<int>(text.count(QLatin1Char('\f')));
    QVERIFY2(pages >= 5, qPrintable(QString::number(pages)));
    QVERIFY(text.contains(QStringLiteral("1 / %1").arg(pages)));
    QVERIFY(text.contains(QStringLiteral("%1 / %1").arg(pages)));
    QVERIFY(text.contains(QStringLiteral("20. 弁護士費用（訴訟事件）")));
    // Each line is printed once: none drawn in part at the foot of one page and again on the next.
    QCOMPARE(text.count(QStringLiteral("計算：")),
             f.statementWindow()->text().count(QStringLiteral("計算：")));
  }

  // A working line too long for the page wraps under its own start, not at the page's edge.
  void aWrappedWorkingLineKeepsItsIndentInPrint() {
    TForm1& f = m_harness->show();
    std::vector<ranvelo::Money> shares;
    for (int i = 1; i <= 30; ++i) shares.push_back(ranvelo::Money::Yen(1'000'000 * i));
    ranvelo::StatementEntry will{std::string(),
                                 ranvelo::Calculation(ranvelo::WillCalculationRequest(
                                     shares, {}, m_harness->context->referenceDate().current()))};
    m_harness->context->statementLog().record(std::move(will));
    QTest::mouseClick(f.statementWindow()->printButton, Qt::LeftButton);
    // Every line of the working is indented six blanks (9-point type: 27 points) from the
    // margin; the long line of the heirs' fees wraps over several lines, each as far in.
    const QString boxes = PdfText({QStringLiteral("-bbox")});
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    QMap<double, double> lineStarts;  // a line's top → its first word's left edge
    for (const QRegularExpressionMatch& m : word.globalMatch(boxes)) {
      const double top = std::round(m.captured(2).toDouble());
      if (!lineStarts.contains(top) || m.captured(1).toDouble() < lineStarts[top]) {
        lineStarts[top] = m.captured(1).toDouble();
      }
    }
    int indented = 0;
    for (const QRegularExpressionMatch& m : word.globalMatch(boxes)) {
      if (!m.captured(3).contains(QStringLiteral("人目"))) continue;
      const double start = lineStarts[std::round(m.captured(2).toDouble())];
      QVERIFY2(start > 42.5 + 25, qPrintable(QString::number(start) + " " + m.captured(3)));
      ++indented;
    }
    QVERIFY2(indented >= 30, qPrintable(QString::number(indented)));
  }

  void aFailedPrintToAFileKeepsTheOldFileAndSaysSo() {
    TForm1& f = m_harness->show();
    f.BitBtn1Click();
    StatementWindow* s = f.statementWindow();
    const QString pdf = m_harness->dialogs.pdfPath;
    const QByteArray old = "%PDF-1.4 an earlier statement";
    const auto writeOld = [&] {
      QFile file(pdf);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(old);
    };
    struct Case {
      const char* name;
      QString path;
      const char* message;
    };
    const QString fifo = m_dir->filePath("pipe.pdf");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.pdf")));
    const Case cases[] = {
        {"a named pipe", fifo, "通常のファイルではない"},
        {"a folder", m_dir->filePath("folder.pdf"), "通常のファイルではない"},
        {"a missing folder", m_dir->filePath("missing/out.pdf"), "フォルダーが見つかりません"},
    };
    for (const Case& c : cases) {
      m_harness->dialogs.pdfPath = c.path;
      m_harness->dialogs.errors.clear();
      for (QPushButton* button : {s->printButton, f.BitBtn11}) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_harness->dialogs.errors.size(), 1);
        QVERIFY2(m_harness->dialogs.errors.takeFirst().contains(QString::fromUtf8(c.message)),
                 c.name);
      }
    }
    // Over an existing file, past the file-size limit: the old file stays byte for byte.
    m_harness->dialogs.pdfPath = pdf;
    writeOld();
    {
      const FileSizeLimit limit(4096);
      QTest::mouseClick(s->printButton, Qt::LeftButton);
    }
    QCOMPARE(m_harness->dialogs.errors.size(), 1);
    QVERIFY(m_harness->dialogs.errors.takeFirst().contains(QStringLiteral("上限")));
    QCOMPARE(ReadAll(pdf), old);
    // The next prints, of either window, are whole.
    for (QPushButton* button : {s->printButton, f.BitBtn11}) {
      QFile::remove(pdf);
      QTest::mouseClick(button, Qt::LeftButton);
      QVERIFY(m_harness->dialogs.errors.isEmpty());
      QVERIFY(ReadAll(pdf).startsWith("%PDF"));
      QVERIFY(ReadAll(pdf).trimmed().endsWith("%%EOF"));
    }
  }

  void aCalculationAddsToTheViewWithoutMovingIt() {
    TForm1& f = m_harness->show();
    StatementWindow* s = f.statementWindow();
    s->present();
    for (int i = 0; i < 30; ++i) f.BitBtn1Click();
    QScrollBar* bar = s->view->verticalScrollBar();
    QVERIFY(bar->maximum() > 100);
    bar->setValue(60);
    f.BitBtn2Click();
    QCOMPARE(bar->value(), 60);
    QTest::keyClicks(s->subject, "abc");
    QCOMPARE(bar->value(), 60);
    QVERIFY(s->view->toPlainText().startsWith(QStringLiteral("計算書\n件名：abc\n")));
    // What the view shows is the statement's text, line for line.
    QCOMPARE(s->view->toPlainText(), s->text());
    QVERIFY(s->text().contains(QStringLiteral("\n31. 弁護士費用（訴訟事件）")));
  }

  void aNewStatementAndCalculationsLeftOut() {
    TForm1& f = m_harness->show();
    StatementWindow* s = f.statementWindow();
    f.NValEdit7->setValue(1000000);
    f.BitBtn1Click();
    f.NValEdit16->setValue(2000000);
    f.BitBtn7Click();
    f.BitBtn3Click();
    QCOMPARE(s->entries->count(), 3);
    // Unchecked, the stamp fees are left out and the rest numbered from 1.
    QListWidgetItem* stamp = s->entries->item(0);
    s->present();
    QVERIFY(QTest::qWaitForWindowExposed(s));
    QStyleOptionViewItem option;
    option.initFrom(s->entries);
    option.rect = s->entries->visualItemRect(stamp);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        s->entries->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option);
    QTest::mouseClick(s->entries->viewport(), Qt::LeftButton, {}, box.center());
    QCOMPARE(stamp->checkState(), Qt::Unchecked);
    QVERIFY(!s->text().contains(QStringLiteral("貼用印紙額")));
    QVERIFY(s->text().contains(QStringLiteral("\n1. 弁護士費用（遺言執行）")));
    // The will's five empty fields are not listed.
    QVERIFY(!s->text().contains(QStringLiteral("0円（税込 0円）")));
    s->entries->setCurrentRow(1);
    QTest::mouseClick(s->removeButton, Qt::LeftButton);
    QCOMPARE(s->entries->count(), 2);
    QVERIFY(s->text().contains(QStringLiteral("\n1. 弁護士費用（調停・交渉）")));
    // A new statement asks first, then starts empty.
    s->addressee->setText(QStringLiteral("乙山様"));
    m_harness->dialogs.answer = QMessageBox::No;
    QTest::mouseClick(s->newButton, Qt::LeftButton);
    QCOMPARE(s->entries->count(), 2);
    m_harness->dialogs.answer = QMessageBox::Yes;
    QTest::mouseClick(s->newButton, Qt::LeftButton);
    QCOMPARE(m_harness->dialogs.questions.size(), 2);
    QCOMPARE(s->entries->count(), 0);
    QVERIFY(s->text().contains(QStringLiteral("まだ計算がありません")));
    QVERIFY(!s->text().contains(QStringLiteral("乙山")));
  }

  // The view changes only the lines a change touches: after every kind of change its text is
  // the statement's, numbers and all.
  void theViewAlwaysShowsTheStatementAsItStands() {
    TForm1& f = m_harness->show();
    StatementWindow* s = f.statementWindow();
    s->present();
    const auto same = [&](const char* after) {
      QCOMPARE(s->view->toPlainText(), s->text());
      Q_UNUSED(after);
    };
    same("nothing yet");
    // Stamps, attorneys' fees (which withholding changes) and a will, in turns.
    for (int i = 1; i <= 9; ++i) {
      f.NValEdit7->setValue(100000 * i);
      f.NValEdit16->setValue(1000000 * i);
      if (i % 3 == 0) f.BitBtn1Click();
      if (i % 3 == 1) f.BitBtn2Click();
      if (i % 3 == 2) f.BitBtn7Click();
    }
    same("nine calculations");
    const auto check = [&](int row, Qt::CheckState state) {
      s->entries->item(row)->setCheckState(state);
      QCOMPARE(s->view->toPlainText(), s->text());
    };
    check(0, Qt::Unchecked);  // the first: every later one renumbered
    check(4, Qt::Unchecked);
    check(8, Qt::Unchecked);  // the last
    QTest::mouseClick(s->withholding, Qt::LeftButton);
    same("withholding shown");
    check(4, Qt::Checked);
    check(0, Qt::Checked);
    for (int row = 0; row < 9; ++row)
      check(row, Qt::Unchecked);  // none: the note that there is none
    QVERIFY(s->view->toPlainText().contains(QStringLiteral("まだ計算がありません")));
    check(3, Qt::Checked);
    check(7, Qt::Checked);
    QTest::mouseClick(s->withholding, Qt::LeftButton);
    same("withholding hidden");
    // Removing a taken-in one, a left-out one, and several at once.
    s->entries->setCurrentRow(3);
    QTest::keyClick(s->entries, Qt::Key_Delete);
    QCOMPARE(s->view->toPlainText(), s->text());
    s->entries->clearSelection();
    s->entries->item(0)->setSelected(true);
    s->entries->item(2)->setSelected(true);
    s->entries->item(6)->setSelected(true);
    QTest::mouseClick(s->removeButton, Qt::LeftButton);
    QCOMPARE(s->entries->count(), 5);
    QCOMPARE(s->view->toPlainText(), s->text());
    f.BitBtn2Click();  // and one more at the end
    QCOMPARE(s->view->toPlainText(), s->text());
  }

  void theIssuerIsKeptInTheSettings() {
    {
      TForm1& f = m_harness->show();
      StatementWindow* s = f.statementWindow();
      s->present();
      s->issuer->setFocus();
      QTest::keyClicks(s->issuer, "Kono Law Office");
      QTest::keyClick(s->issuer, Qt::Key_Return);
      QVERIFY(s->text().contains(QStringLiteral("発行者：Kono Law Office")));
    }
    TForm1& f = m_harness->show();
    QCOMPARE(f.statementWindow()->issuer->text(), QStringLiteral("Kono Law Office"));
  }

  void aDateOtherThanTodayShowsInEveryTitle() {
    TForm1& f = m_harness->show();
    f.BitBtn12Click();
    TForm2* w = f.findChild<TForm2*>();
    StatementWindow* s = f.statementWindow();
    const QString before = f.windowTitle();
    QVERIFY(!before.contains(QStringLiteral("基準日")));
    s->referenceDate->setDate(QDate(2025, 9, 30));
    s->close();
    for (QWidget* window :
         {static_cast<QWidget*>(&f), static_cast<QWidget*>(w), static_cast<QWidget*>(s)}) {
      QVERIFY2(window->windowTitle().endsWith(QStringLiteral("［基準日 2025年9月30日］")),
               qPrintable(window->windowTitle()));
    }
    QVERIFY(f.windowTitle().startsWith(before));
    QTest::mouseClick(s->today, Qt::LeftButton);
    QCOMPARE(f.windowTitle(), before);
    QCOMPARE(w->windowTitle(), QStringLiteral("裁判外手続"));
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
    QVERIFY(csv.contains(QStringLiteral("作成日,発行者,宛先,件名,").toUtf8()));
  }

private:
  // The text of the printed PDF, as pdftotext gives it with `options`.
  QString PdfText(const QStringList& options) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               options + QStringList{m_harness->dialogs.pdfPath, QStringLiteral("-")});
    if (!text.waitForFinished(60000)) qWarning("pdftotext (poppler-utils) is needed");
    return QString::fromUtf8(text.readAllStandardOutput());
  }

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<FormHarness> m_harness;
};

RANVELO_WINDOW_TEST_MAIN(StatementTest)
#include "statement_test.moc"
