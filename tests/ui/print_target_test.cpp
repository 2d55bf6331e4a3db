// Where a print goes, chosen in the real dialogs by key presses as a user chooses it. These
// dialogs are modal and real, so this suite answers them itself rather than through the
// window tests' fake dialogs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "form_harness.h"
#include "ui/app/app_context.h"
#include "ui/app/application.h"
#include "ui/app/help.h"
#include "ui/app/modal_dialogs.h"
#include "ui/printing/print_dialog.h"
#include "ui/windows/main_window.h"

namespace {

// Answers the modal windows as they appear, as a user at the keyboard would: in the PDF file
// dialog it types the next name and presses Return (Escape when none is left), in a message
// box it reads the text and presses Return, in the print dialog (where the machine has a
// printer) it presses "PDF に保存...".
class KeyboardUser : public QObject {
public:
  explicit KeyboardUser(QStringList names) : m_names(std::move(names)) {
    // A key that opens a modal window runs its loop from within the key press: pressed from a
    // timer of its own, so that this one goes on looking.
    connect(&m_timer, &QTimer::timeout, this, [this] {
      if (m_pending) return;
      m_pending = true;
      QTimer::singleShot(0, this, [this] {
        m_pending = false;
        step();
      });
    });
    m_timer.start(40);
  }

  QStringList messages;
  int fileDialogsSeen = 0;

private:
  void step() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    if (QApplication::activePopupWidget() != nullptr) {
      QApplication::activePopupWidget()->close();  // the file name's completions
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      messages << box->text();
      QTest::keyClick(box, Qt::Key_Return);
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
      ++fileDialogsSeen;
      auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (m_names.isEmpty() || edit == nullptr) {
        QTest::keyClick(files, Qt::Key_Escape);
        return;
      }
      // Typed into the name's field with the focus in it, as a user types: the dialog keeps the
      // file selected in its list over the name typed unless the field has the focus, and on a
      // busy machine the headless desktop makes the dialog active late.
      QApplication::setActiveWindow(files);
      edit->setFocus();
      if (!edit->hasFocus() && ++m_waited < 50) return;
      m_waited = 0;
      // Emptied by Backspace as a user does; a name typed over a selection is completed by the
      // dialog from the name it replaces.
      QTest::keyClick(edit, Qt::Key_End);
      for (qsizetype i = edit->text().size(); i > 0; --i) QTest::keyClick(edit, Qt::Key_Backspace);
      QTest::keyClicks(edit, m_names.takeFirst());
      if (QApplication::activePopupWidget() != nullptr) QApplication::activePopupWidget()->close();
      QTest::keyClick(edit, Qt::Key_Return);
    } else if (qobject_cast<QPrintDialog*>(modal) != nullptr) {
      if (auto* pdf = modal->findChild<QPushButton*>(QStringLiteral("savePdf")))
        QTest::mouseClick(pdf, Qt::LeftButton);
    }
  }

  QStringList m_names;
  QTimer m_timer;
  bool m_pending = false;
  int m_waited = 0;  // steps the dialog has been waited for to take the focus
};

// Should anything open the named pipe for writing, a reader set free after a while lets the
// test fail instead of hanging for good.
class PipeReleaser {
public:
  explicit PipeReleaser(QByteArray fifo)
      : m_fifo(std::move(fifo)), m_thread([this] {
          for (int i = 0; i < 300 && !m_done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          if (m_done) return;
          m_setFree = true;
          const int fd = ::open(m_fifo.constData(), O_RDONLY | O_NONBLOCK);
          std::this_thread::sleep_for(std::chrono::seconds(1));
          if (fd >= 0) ::close(fd);
        }) {}
  ~PipeReleaser() { finish(); }
  // True when the pipe had to be set free: something had opened it.
  bool finish() {
    m_done = true;
    if (m_thread.joinable()) m_thread.join();
    return m_setFree;
  }

private:
  QByteArray m_fifo;
  std::atomic<bool> m_done{false}, m_setFree{false};
  std::thread m_thread;
};

}  // namespace

class PrintTargetTest : public QObject {
  Q_OBJECT

private slots:
  void init() {
    QVERIFY(m_dir.isValid());
    m_fifo = m_dir.filePath(QStringLiteral("pipe.pdf"));
    QFile::remove(m_fifo);
    QVERIFY(::mkfifo(QFile::encodeName(m_fifo).constData(), 0600) == 0);
    QFile::remove(m_dir.filePath(QStringLiteral("link-to-pipe.pdf")));
    QVERIFY(QFile::link(m_fifo, m_dir.filePath(QStringLiteral("link-to-pipe.pdf"))));
    QFile::remove(m_dir.filePath(QStringLiteral("device.pdf")));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), m_dir.filePath(QStringLiteral("device.pdf"))));
  }
  void cleanup() { QFile::remove(m_fifo); }

  // The last PDF was printed into the test's folder: the dialog opens there, and names are
  // typed as a user types them in it.
  void printedBefore(QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir.filePath(QStringLiteral("before.pdf")));
  }

  void aPdfsNameIsLookedAtBeforeAnythingOpensIt() {
    const QString made = m_dir.filePath(QStringLiteral("new.pdf"));
    KeyboardUser user({QStringLiteral("pipe.pdf"), QStringLiteral("link-to-pipe.pdf"),
                       QStringLiteral("device.pdf"), QStringLiteral("new.pdf")});
    PipeReleaser pipe(QFile::encodeName(m_fifo));
    QPrinter printer(QPrinter::HighResolution);
    printedBefore(printer);
    QtDialogs dialogs;
    QWidget parent;
    parent.show();
    const bool chosen = dialogs.printerSetup(printer, &parent);
    QVERIFY2(!pipe.finish(), "the named pipe was opened");
    QVERIFY2(chosen, qPrintable(QStringLiteral("file dialogs %1, messages: %2")
                                    .arg(user.fileDialogsSeen)
                                    .arg(user.messages.join(QStringLiteral(" | ")))));
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer.outputFileName(), made);
    // The dialog chose a name and wrote nothing.
    QVERIFY(!QFileInfo::exists(made));
    // Refusals of the program's own, and not Qt's question whether to replace.
    QCOMPARE(user.messages.size(), 3);
    for (const QString& message : user.messages) {
      QVERIFY2(message.contains(QStringLiteral("通常のファイルではありません")),
               qPrintable(message));
    }
  }

  void escapeAfterARefusalPrintsNothing() {
    KeyboardUser user({m_fifo});
    PipeReleaser pipe(QFile::encodeName(m_fifo));
    QPrinter printer(QPrinter::HighResolution);
    QtDialogs dialogs;
    QVERIFY(!dialogs.printerSetup(printer, nullptr));
    QVERIFY(!pipe.finish());
    QCOMPARE(user.messages.size(), 1);
  }

  // The main window's print button, as a user presses it: a named pipe refused, then a new
  // file written whole.
  void theMainWindowPrintsToAPdfNamedInTheProgramsOwnDialog() {
    const QString made = m_dir.filePath(QStringLiteral("window.pdf"));
    QFile::remove(made);
    QtDialogs dialogs;
    HelpSystem help({});
    AppContext context(dialogs, help, QStringLiteral("about"), m_dir.filePath("ranvelo"));
    TForm1 form(context);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    printedBefore(context.printer());
    KeyboardUser user({QStringLiteral("pipe.pdf"), QFileInfo(made).fileName()});
    PipeReleaser pipe(QFile::encodeName(m_fifo));
    QTest::mouseClick(form.BitBtn11, Qt::LeftButton);
    QVERIFY2(!pipe.finish(), "the named pipe was opened");
    QCOMPARE(user.messages.size(), 1);
    QFile pdf(made);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(pdf.size() > 1000);
    // The pipe is still a pipe.
    struct stat st {};
    QVERIFY(::lstat(QFile::encodeName(m_fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
  }

  void thePrintDialogOffersNoFileAndAsksForAPdfByItsButton() {
    QPrinter printer(QPrinter::HighResolution);
    PrintSetupDialog dialog(&printer);
    dialog.open();
    QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintToFile));
    if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"))) {
      for (int i = 0; i < printers->count(); ++i)
        QVERIFY2(!printers->itemText(i).contains(QStringLiteral("PDF")),
                 qPrintable(printers->itemText(i)));
    }
    auto* pdf = dialog.findChild<QPushButton*>(QStringLiteral("savePdf"));
    QVERIFY(pdf != nullptr);
    QTest::mouseClick(pdf, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), PrintSetupDialog::kSaveAsPdf);
  }

private:
  QTemporaryDir m_dir;
  QString m_fifo;
};

int main(int argc, char** argv) {
  PrivateHome home;
  RanveloApplication app(argc, argv);
  app.setUpJapanese();
  app.setQuitOnLastWindowClosed(false);
  PrintTargetTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "print_target_test.moc"
