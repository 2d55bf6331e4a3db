#include "ui/printing/print_dialog.h"

#include <sys/stat.h>

#include <QFile>
#include <QLineEdit>
#include <QMessageBox>

PrintSetupDialog::PrintSetupDialog(QPrinter* printer, QWidget* parent)
    : QPrintDialog(printer, parent) {}

void PrintSetupDialog::accept() {
  // The output file's field, enabled only while printing to a file is chosen.
  const auto* file = findChild<QLineEdit*>(QStringLiteral("filename"));
  if (file != nullptr && file->isEnabled()) {
    const QString problem = PrintFileProblem(file->text());
    if (!problem.isEmpty()) {
      refuse(problem);
      return;
    }
  }
  QPrintDialog::accept();
}

void PrintSetupDialog::refuse(const QString& text) {
  QMessageBox::warning(this, windowTitle(), text);
}

QString PrintFileProblem(const QString& path) {
  // stat() looks at a named pipe without opening it; it follows a symbolic link to what it names.
  struct stat st {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 ||
      S_ISREG(st.st_mode)) {
    return {};
  }
  return S_ISDIR(st.st_mode)
             ? QStringLiteral("%1 はフォルダーです。\nファイルの名前を指定してください。").arg(path)
             : QStringLiteral("%1 は通常のファイルではありません。\n別の名前を指定してください。")
                   .arg(path);
}
