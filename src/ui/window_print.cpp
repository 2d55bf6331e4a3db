#include "ui/window_print.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <stdexcept>

#include "ui/dialogs.h"

namespace {
// Window pixels are taken to be 1/96 inch on paper.
constexpr double kScreenDpi = 96.0;
}  // namespace

void PaintWindowImage(QWidget& window, QPainter& painter, int dpiX, int dpiY) {
  painter.save();
  painter.scale(dpiX / kScreenDpi, dpiY / kScreenDpi);
  // Rendering the widgets themselves, not a screen grab, keeps text sharp at printer resolution.
  window.render(&painter, QPoint(), QRegion(),
                QWidget::DrawWindowBackground | QWidget::DrawChildren);
  painter.restore();
}

void PrintWindowImage(QWidget& window, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error("印刷を開始できません。");
  PaintWindowImage(window, painter, printer.logicalDpiX(), printer.logicalDpiY());
  if (!painter.end()) throw std::runtime_error("印刷に失敗しました。");
}

void PrintAfterSetup(Dialogs& dialogs, QPrinter& printer, QWidget& window) {
  if (!dialogs.printerSetup(printer, &window)) return;
  PrintWindowImage(window, printer);
}
