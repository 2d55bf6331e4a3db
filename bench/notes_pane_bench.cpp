// What a notes file costs the main window's notes pane: the time to open it (read, decode,
// fill the pane and paint it), a keystroke at its end, saving it back, and the peak memory.
// One file per process, so that the peak belongs to that file alone:
//
//   notes_pane_bench FILE      prints: bytes lines longest open_ms key_ms save_ms base_kib
//   opened_kib peak_kib (key_ms: the slowest of three keystrokes at the end)
//   notes_pane_bench --paste FILE   the same, FILE's text pasted into the empty pane instead
//   notes_pane_bench --make SHAPE BYTES FILE   writes a test file (shapes below)
//
// bench/notes_pane.sh runs it over files of growing size, line count and line length.

#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "ui/app/app_context.h"
#include "ui/app/application.h"
#include "ui/app/help.h"
#include "ui/app/modal_dialogs.h"
#include "ui/windows/main_window.h"

namespace {

// Answers the open and save dialogs with the files given; every other dialog is an error
// that the benchmark reports.
class BenchDialogs : public Dialogs {
public:
  bool printerSetup(QPrinter&, QWidget*) override { return false; }
  void message(QWidget*, const QString&, const QString& text) override { report(text); }
  void error(QWidget*, const QString&, const QString& text) override { report(text); }
  QMessageBox::StandardButton question(QWidget*, const QString&, const QString& text) override {
    report(text);
    return QMessageBox::Yes;
  }
  QString openTextFile(QWidget*, const QString&) override { return openPath; }
  QString saveTextFile(QWidget*, const QString&) override { return savePath; }
  QString saveCsvFile(QWidget*, const QString&) override { return {}; }

  QString openPath, savePath;
  QString said;

private:
  void report(const QString& text) { said += text + QLatin1Char('\n'); }
};

long PeakKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

long CurrentKib() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return 0;
}

// Shapes of test files, each in code page 932 with CR LF line ends:
//   text    lines of 40 Japanese characters (80 bytes), the common case
//   empty   empty lines only
//   line    one line of Japanese characters without any break point
//   words   one line of ASCII words separated by spaces
//   nobreak one line of ASCII letters, without any point where a line may break
void MakeFile(const std::string& shape, long bytes, const char* path) {
  std::string out;
  out.reserve(static_cast<std::size_t>(bytes) + 128);
  const std::string kanji = "\x91\x69\x8F\xF3";  // 訴状
  while (static_cast<long>(out.size()) < bytes) {
    if (shape == "text") {
      for (int i = 0; i < 20; ++i) out += kanji;
      out += "\r\n";
    } else if (shape == "empty") {
      out += "\r\n";
    } else if (shape == "line") {
      out += kanji;
    } else if (shape == "nobreak") {
      out += "fee";
    } else {
      out += "fee ";
    }
  }
  out.resize(static_cast<std::size_t>(bytes));
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr || std::fwrite(out.data(), 1, out.size(), f) != out.size()) std::exit(1);
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--make") == 0) {
    MakeFile(argv[2], std::atol(argv[3]), argv[4]);
    return 0;
  }
  if (argc != 2 && !(argc == 3 && std::strcmp(argv[1], "--paste") == 0)) {
    std::fputs("usage: notes_pane_bench [--paste] FILE | --make SHAPE BYTES FILE\n", stderr);
    return 2;
  }
  const bool paste = argc == 3 && std::strcmp(argv[1], "--paste") == 0;
  if (paste) {
    // Pasted into the empty pane instead of opened: FILE's text, read as code page 932.
    argv[1] = argv[2];
    argc = 2;
  }
  RanveloApplication app(argc, argv);
  BenchDialogs dialogs;
  app.setDialogs(&dialogs);
  HelpSystem help(QStringList{});
  const QString dir = QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath();
  AppContext context(dialogs, help, QString(), dir + QStringLiteral("/ranvelo-bench"));
  TForm1 form(context);
  form.show();
  app.processEvents();
  QTest::mouseClick(form.memo1->viewport(), Qt::LeftButton);  // open the pane
  form.memo1->viewport()->repaint();
  app.processEvents();
  const long base = CurrentKib();

  dialogs.openPath = QString::fromLocal8Bit(argv[1]);
  dialogs.savePath = dialogs.openPath + QStringLiteral(".saved");
  QElapsedTimer timer;
  if (paste) {
    QFile file(dialogs.openPath);
    if (!file.open(QIODevice::ReadOnly)) return 1;
    QStringDecoder cp932("Shift_JIS");
    QApplication::clipboard()->setText(cp932(file.readAll()));
    app.processEvents();
  }
  timer.start();
  try {
    if (paste) {
      QTest::keyClick(form.memo1, Qt::Key_V, Qt::ControlModifier);
    } else {
      form.BitBtn13Click();
    }
  } catch (const std::exception& e) {
    dialogs.error(&form, QString(), QString::fromUtf8(e.what()));  // a refused file
  }
  form.memo1->viewport()->repaint();
  app.processEvents();
  const double openMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  const long opened = CurrentKib();

  // Three keystrokes at the very end, each painted: the slowest counts. A file a few bytes
  // below the size limit meets it on one of them, which is refused.
  QTest::keyClick(form.memo1, Qt::Key_End, Qt::ControlModifier);
  form.memo1->viewport()->repaint();
  app.processEvents();
  double keyMs = 0;
  for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_C}) {
    timer.restart();
    QTest::keyClick(form.memo1, key);
    form.memo1->viewport()->repaint();
    app.processEvents();
    keyMs = std::max(keyMs, static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }

  timer.restart();
  form.BitBtn14Click();
  const double saveMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;

  QTextDocument* doc = form.memo1->document();
  int longest = 0;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    longest = std::max(longest, b.length());
  std::printf("%lld %d %d %.1f %.1f %.1f %ld %ld %ld\n",
              static_cast<long long>(QFileInfo(dialogs.openPath).size()), doc->blockCount(),
              longest - 1, openMs, keyMs, saveMs, base, opened, PeakKib());
  if (!dialogs.said.isEmpty()) std::fprintf(stderr, "%s", qPrintable(dialogs.said));
  QFile::remove(dialogs.savePath);
  // The pane holds changed notes now; leave without the closing question.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(0);
}
