#pragma once

#include <QPrintDialog>
#include <QString>

// The platform's print dialog, made safe for any output file typed into it. Qt's own dialog
// opens the file it is given before it closes, to see that it can be written: a named pipe
// blocks that open, and the window with it, for good. This one looks first, without opening,
// and refuses anything but a regular file or a new name.
class PrintSetupDialog : public QPrintDialog {
  Q_OBJECT

public:
  explicit PrintSetupDialog(QPrinter* printer, QWidget* parent = nullptr);

  void accept() override;

protected:
  // Says why the file typed is refused; a message box by default.
  virtual void refuse(const QString& text);
};

// Why printing into `path` must not be tried, or an empty text when it may: an existing path
// that is not a regular file (a folder, a named pipe, a device, a socket). Never blocks.
QString PrintFileProblem(const QString& path);
