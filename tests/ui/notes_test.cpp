#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "form_harness.h"
#include "textfile/notes_codec.h"
#include "textfile/notes_limits.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

class NotesTest : public QObject {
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

  void aClickOpensThePane() {
    TForm1& f = m_harness->show();
    QTest::mouseClick(f.memo1->viewport(), Qt::LeftButton);
    QCOMPARE(f.memo1->toPlainText(), QString());
    QCOMPARE(f.memo1->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(f.memo1->font().pointSize(), 11);
    QCOMPARE(f.height(), TForm1::ClientHeight(550));
    QVERIFY(f.memo1->height() > 200);
    QVERIFY(f.memo1->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(f.close());
    QVERIFY(m_harness->dialogs.questions.isEmpty());
  }

  void onlyALeftClickCounts() {
    TForm1& f = m_harness->show();
    QTest::mouseClick(f.memo1->viewport(), Qt::MiddleButton);
    QCOMPARE(f.height(), TForm1::kOpeningClientHeight);
    QCOMPARE(f.memo1->toPlainText(), QStringLiteral("　Please click here"));
  }

  void textTypedBeforeTheFirstClickIsEmptiedWithoutAQuestion() {
    TForm1& f = m_harness->show();
    QTest::keyClicks(f.memo1, "abc");
    QVERIFY(f.memo1->toPlainText().contains("Please click here"));
    QVERIFY(f.memo1->document()->isModified());
    QTest::mouseClick(f.memo1->viewport(), Qt::LeftButton);
    QCOMPARE(f.memo1->toPlainText(), QString());
    QVERIFY(!f.memo1->document()->isModified());
    QVERIFY(m_harness->dialogs.questions.isEmpty());
  }

  void theHeightRulesOfAClick() {
    TForm1& f = m_harness->show();
    QTest::mouseClick(f.memo1->viewport(), Qt::LeftButton);
    QTest::keyClicks(f.memo1, "notes");
    // At 550 and above a click changes nothing visible.
    QTest::mouseClick(f.memo1->viewport(), Qt::LeftButton);
    QCOMPARE(f.memo1->toPlainText(), QString("notes"));
    // Lower than 550 but not than 354: enlarged again, the text kept.
    f.resize(f.width(), TForm1::ClientHeight(354));
    QTest::mouseClick(f.memo1->viewport(), Qt::LeftButton);
    QCOMPARE(f.memo1->toPlainText(), QString("notes"));
    QCOMPARE(f.height(), TForm1::ClientHeight(550));
    // Lower than 354: emptied, with no question.
    f.resize(f.width(), TForm1::ClientHeight(353));
    QTest::mouseClick(f.memo1->viewport(), Qt::LeftButton);
    QCOMPARE(f.memo1->toPlainText(), QString());
    QVERIFY(m_harness->dialogs.questions.isEmpty());
  }

  void openingAFileLoadsItAndClearsTheFlag() {
    const QString path = m_dir->filePath("notes.txt");
    WriteAll(path, "\x91\x69\x8F\xF3\nline two\rline three\r\n");  // 訴状, then LF, CR, CR LF
    m_harness->dialogs.openAnswer = path;
    TForm1& f = m_harness->show();
    f.BitBtn13Click();
    QCOMPARE(m_harness->dialogs.proposedOpenNames, QStringList{"*.txt"});
    QCOMPARE(f.memo1->toPlainText(), QStringLiteral("訴状\nline two\nline three\n"));
    QVERIFY(!f.memo1->document()->isModified());
    QCOMPARE(f.memo1->font().pointSize(), 11);
    QCOMPARE(f.height(), TForm1::ClientHeight(550));
    QVERIFY(m_harness->dialogs.messages.isEmpty());
    // The save dialog proposes the file last chosen in the open dialog; saving writes CR LF.
    m_harness->dialogs.saveAnswer = m_dir->filePath("saved.txt");
    f.BitBtn14Click();
    QCOMPARE(m_harness->dialogs.proposedSaveNames, QStringList{path});
    QCOMPARE(ReadAll(m_dir->filePath("saved.txt")),
             QByteArray("\x91\x69\x8F\xF3\r\nline two\r\nline three\r\n"));
  }

  void theSaveDialogProposesStarTxtUntilAFileIsOpened() {
    TForm1& f = m_harness->show();
    f.BitBtn14Click();  // cancelled
    QCOMPARE(m_harness->dialogs.proposedSaveNames, QStringList{"*.txt"});
  }

  void openingAskFirstAboutChangedNotes() {
    const QString path = m_dir->filePath("other.txt");
    WriteAll(path, "other");
    TForm1& f = m_harness->show();
    QTest::mouseClick(f.memo1->viewport(), Qt::LeftButton);
    QTest::keyClicks(f.memo1, "mine");
    // No: nothing happens, not even the dialog.
    m_harness->dialogs.answer = QMessageBox::No;
    m_harness->dialogs.openAnswer = path;
    f.BitBtn13Click();
    QCOMPARE(m_harness->dialogs.questions,
             QStringList{QStringLiteral("確認|現在の内容を破棄します。よろしいですか")});
    QVERIFY(m_harness->dialogs.proposedOpenNames.isEmpty());
    QCOMPARE(f.memo1->toPlainText(), QString("mine"));
    // Yes, then cancelling the dialog: still nothing changed.
    m_harness->dialogs.answer = QMessageBox::Yes;
    m_harness->dialogs.openAnswer.clear();
    f.BitBtn13Click();
    QCOMPARE(f.memo1->toPlainText(), QString("mine"));
    QVERIFY(f.memo1->document()->isModified());
    // Yes and a file: loaded.
    m_harness->dialogs.openAnswer = path;
    f.BitBtn13Click();
    QCOMPARE(f.memo1->toPlainText(), QString("other"));
  }

  void aFileThatCannotBeReadChangesNothing() {
    TForm1& f = m_harness->show();
    QTest::keyClicks(f.memo1, "x");
    m_harness->dialogs.openAnswer = m_dir->filePath("missing.txt");
    QTest::mouseClick(f.BitBtn13, Qt::LeftButton);
    QCOMPARE(m_harness->dialogs.errors.size(), 1);
    QVERIFY(m_harness->dialogs.errors[0].startsWith("Ranvelo|"));
    QVERIFY(f.memo1->toPlainText().contains("x"));
    QVERIFY(f.memo1->document()->isModified());
    QCOMPARE(f.height(), TForm1::kOpeningClientHeight);
    QCOMPARE(f.memo1->font().pointSize(), -1);  // still the 12-pixel prompt font
  }

  void aFileWithInvalidBytesIsLoadedAndTheUserTold() {
    const QString path = m_dir->filePath("broken.txt");
    WriteAll(path, "ok\xFF");
    m_harness->dialogs.openAnswer = path;
    TForm1& f = m_harness->show();
    f.BitBtn13Click();
    QCOMPARE(f.memo1->toPlainText(), QString("ok") + QChar(0xFFFD));
    QCOMPARE(m_harness->dialogs.messages.size(), 1);
  }

  void savingClearsTheFlagSoClosingAsksNothing() {
    TForm1& f = m_harness->show();
    QTest::mouseClick(f.memo1->viewport(), Qt::LeftButton);
    QTest::keyClicks(f.memo1, "fee");
    m_harness->dialogs.saveAnswer = m_dir->filePath("a.txt");
    f.BitBtn14Click();
    QVERIFY(!f.memo1->document()->isModified());
    QCOMPARE(ReadAll(m_dir->filePath("a.txt")), QByteArray("fee"));
    QVERIFY(f.close());
    QVERIFY(m_harness->dialogs.questions.isEmpty());
  }

  void aCancelledSaveKeepsTheFlag() {
    TForm1& f = m_harness->show();
    QTest::keyClicks(f.memo1, "fee");
    f.BitBtn14Click();
    QVERIFY(f.memo1->document()->isModified());
    m_harness->dialogs.answer = QMessageBox::No;
    QVERIFY(!f.close());
    QCOMPARE(m_harness->dialogs.questions.size(), 1);
  }

  void aFailedSaveIsReportedAndKeepsTheFlag() {
    TForm1& f = m_harness->show();
    QTest::keyClicks(f.memo1, "fee");
    m_harness->dialogs.saveAnswer = m_dir->filePath("no-such-folder/a.txt");
    QTest::mouseClick(f.BitBtn14, Qt::LeftButton);
    QCOMPARE(m_harness->dialogs.errors.size(), 1);
    QVERIFY(f.memo1->document()->isModified());
  }

  void aLargeFileIsSavedBackUnchanged() {
    // A file at the size limit, of Shift-JIS lines with CR LF: loaded, then saved, byte for
    // byte the same.
    QByteArray line =
        QStringLiteral("訴訟物の価格 1,234,567 円／控訴 18,000 円／上告 24,000 円／支払命令 6,000 円")
            .toUtf8();
    const auto encoded = ranvelo::EncodeNotesCp932(std::string(line.constData(), line.size()));
    QVERIFY(encoded.has_value());
    QByteArray bytes;
    const QByteArray unit = QByteArray::fromStdString(*encoded) + "\r\n";
    const qsizetype target = static_cast<qsizetype>(ranvelo::kMaxNotesBytes);
    bytes.reserve(target);
    while (bytes.size() + unit.size() <= target) bytes += unit;
    bytes += QByteArray(target - bytes.size(), 'x');  // nothing after the last line
    const QString path = m_dir->filePath("large.txt");
    WriteAll(path, bytes);
    m_harness->dialogs.openAnswer = path;
    m_harness->dialogs.saveAnswer = m_dir->filePath("large-saved.txt");
    TForm1& f = m_harness->show();
    f.BitBtn13Click();
    QVERIFY(m_harness->dialogs.errors.isEmpty());
    f.BitBtn14Click();
    QVERIFY(ReadAll(m_dir->filePath("large-saved.txt")) == bytes);
  }

  void aFileOverTheLimitIsRefused() {
    const QString path = m_dir->filePath("huge.txt");
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      QVERIFY(f.resize(static_cast<qint64>(ranvelo::kMaxNotesBytes) + 1));
    }
    m_harness->dialogs.openAnswer = path;
    TForm1& f = m_harness->show();
    QTest::mouseClick(f.BitBtn13, Qt::LeftButton);
    QCOMPARE(m_harness->dialogs.errors.size(), 1);
    QVERIFY(m_harness->dialogs.errors[0].contains("4 MiB"));
    QCOMPARE(f.memo1->toPlainText(), QStringLiteral("　Please click here"));
  }

  void charactersOutsideShiftJisAskForUtf8() {
    TForm1& f = m_harness->show();
    QTest::mouseClick(f.memo1->viewport(), Qt::LeftButton);
    f.memo1->insertPlainText(QStringLiteral("メモ😀"));
    m_harness->dialogs.saveAnswer = m_dir->filePath("emoji.txt");
    m_harness->dialogs.answer = QMessageBox::No;
    f.BitBtn14Click();
    QVERIFY(!QFile::exists(m_dir->filePath("emoji.txt")));
    QVERIFY(f.memo1->document()->isModified());
    m_harness->dialogs.answer = QMessageBox::Yes;
    f.BitBtn14Click();
    QCOMPARE(ReadAll(m_dir->filePath("emoji.txt")),
             QByteArray("\xEF\xBB\xBF") + QStringLiteral("メモ😀").toUtf8());
    QVERIFY(!f.memo1->document()->isModified());
  }

  void closingWithChangedNotesAsks() {
    TForm1& f = m_harness->show();
    QTest::keyClicks(f.memo1, "fee");
    m_harness->dialogs.answer = QMessageBox::No;
    QVERIFY(!f.close());
    QVERIFY(f.isVisible());
    QVERIFY(f.memo1->toPlainText().contains("fee"));
    m_harness->dialogs.answer = QMessageBox::Yes;
    QVERIFY(f.close());
  }

  void endingTheSessionAsksOnlyAboutChangedNotes() {
    TForm1& f = m_harness->show();
    QVERIFY(!f.endSessionCancelled(true));
    QTest::keyClicks(f.memo1, "fee");
    QVERIFY(!f.endSessionCancelled(false));  // no interaction allowed: ends without asking
    QVERIFY2(m_harness->dialogs.questions.isEmpty(),
             qPrintable(m_harness->dialogs.questions.join(";")));
    m_harness->dialogs.answer = QMessageBox::No;
    QVERIFY(f.endSessionCancelled(true));
    m_harness->dialogs.answer = QMessageBox::Yes;
    QVERIFY(!f.endSessionCancelled(true));
    QVERIFY(!QFile::exists(m_dir->filePath("Ranvelo.ini")));  // no position stored
  }

  void thePositionIsRestoredAndStored() {
    const QString ini = m_dir->filePath("Ranvelo.ini");
    WriteAll(ini, "; mine\r\n[other]\r\nkeep=1\r\n[FORM]\r\nform1.top=120\r\nform1.left=0x64\r\n");
    TForm1& f = m_harness->show();
    QCOMPARE(f.pos(), QPoint(100, 120));
    f.move(300, 40);
    QVERIFY(f.close());
    QCOMPARE(
        ReadAll(ini),
        QByteArray("; mine\r\n[other]\r\nkeep=1\r\n[FORM]\r\nform1.top=40\r\nform1.left=300\r\n"));
  }

  void aMalformedValueGivesItsDefault() {
    WriteAll(m_dir->filePath("Ranvelo.ini"), "[form]\r\nform1.top=abc\r\nform1.left=7\r\n");
    TForm1& f = m_harness->show();
    QCOMPARE(f.pos(), QPoint(7, 80));
  }

  void theFirstStartUsesTheDefaultAndCreatesTheFile() {
    TForm1& f = m_harness->show();
    QCOMPARE(f.pos(), QPoint(80, 80));
    QVERIFY(f.close());
    QCOMPARE(ReadAll(m_dir->filePath("Ranvelo.ini")),
             QByteArray("[form]\r\nform1.top=80\r\nform1.left=80\r\n"));
  }

  void thePositionIsStoredEvenWhenTheUserKeepsTheWindow() {
    TForm1& f = m_harness->show();
    QTest::keyClicks(f.memo1, "fee");
    f.move(10, 20);
    m_harness->dialogs.answer = QMessageBox::No;
    QVERIFY(!f.close());
    f.move(30, 40);
    m_harness->dialogs.answer = QMessageBox::Yes;
    QVERIFY(f.close());
    QCOMPARE(ReadAll(m_dir->filePath("Ranvelo.ini")),
             QByteArray("[form]\r\nform1.top=40\r\nform1.left=30\r\n"));
  }

  void theSettingsFileLiesBesideAPortableProgramOnly() {
    TIniGT portable(m_dir->filePath("FEES.EXE"));
    portable.Loaded();
    QCOMPARE(portable.path(), m_dir->filePath("Fees.ini"));
    // An installed program keeps its settings in the user's folder, even when run by root.
    TIniGT installed(QStringLiteral("/usr/bin/ranvelo"));
    installed.Loaded();
    QCOMPARE(installed.path(),
             QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                 .filePath("Ranvelo.ini"));
  }

  void aSettingsFileThatCannotBeWrittenIsDroppedSilently() {
    // The executable's folder is gone: the settings file cannot be written there.
    m_harness = std::make_unique<FormHarness>(m_dir->filePath("gone"));
    TForm1& f = m_harness->show();
    QVERIFY(f.close());
    QVERIFY(m_harness->dialogs.errors.isEmpty());
  }

private:
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<FormHarness> m_harness;
};

RANVELO_WINDOW_TEST_MAIN(NotesTest)
#include "notes_test.moc"
