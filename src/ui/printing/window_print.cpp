#include "ui/printing/window_print.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QWidget>

#include "ui/app/modal_dialogs.h"
#include "ui/printing/print_job.h"

namespace {
// Window pixels are taken to be 1/96 inch on paper.
constexpr double kScreenDpi = 96.0;
}  // namespace

void PaintWindowImage(QWidget& window, QPainter& painter, int dpiX, int dpiY) {
  // Qt renders widgets onto a printer through one bitmap of the page (megabytes, soft, no
  // text). Recorded as a picture first, the widgets' own drawing reaches the printer as vector
  // shapes and text: the same look, sharp, small and searchable.
  QPicture picture;
  QPainter recorder(&picture);
  window.render(&recorder, QPoint(), QRegion(),
                QWidget::DrawWindowBackground | QWidget::DrawChildren);
  recorder.end();
  // Drawing a picture already scales it from its resolution to the device's; the rest of the
  // way to `dpi` (the device's own when printing) is ours.
  painter.save();
  QPaintDevice* device = painter.device();
  painter.scale(dpiX * picture.logicalDpiX() / (kScreenDpi * device->logicalDpiX()),
                dpiY * picture.logicalDpiY() / (kScreenDpi * device->logicalDpiY()));
  painter.drawPicture(0, 0, picture);
  painter.restore();
}

void PrintWindowImage(QWidget& window, QPrinter& printer) {
  PrintPages(printer, [&window](QPagedPaintDevice& device, QPainter& painter) {
    PaintWindowImage(window, painter, device.logicalDpiX(), device.logicalDpiY());
  });
}

void PrintAfterSetup(Dialogs& dialogs, QPrinter& printer, QWidget& window) {
  if (!dialogs.printerSetup(printer, &window)) return;
  PrintWindowImage(window, printer);
}
