#include "ui/window_print.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <stdexcept>

namespace {
// Window pixels are taken to be 1/96 inch on paper.
constexpr double kScreenDpi = 96.0;
}  // namespace

void PrintWindowImage(QWidget& window, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error("印刷を開始できません。");
  painter.scale(printer.logicalDpiX() / kScreenDpi, printer.logicalDpiY() / kScreenDpi);
  window.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  if (!painter.end()) throw std::runtime_error("印刷に失敗しました。");
}
