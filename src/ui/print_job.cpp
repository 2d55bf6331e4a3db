#include "ui/print_job.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>
#include <stdexcept>

#include "ui/atomic_file.h"

namespace {

void PaintOn(QPagedPaintDevice& device, const PaintPages& paint) {
  QPainter painter;
  if (!painter.begin(&device)) throw std::runtime_error("印刷を開始できません。");
  paint(device, painter);
  if (!painter.end()) throw std::runtime_error("印刷に失敗しました。");
}

}  // namespace

void PrintPages(QPrinter& printer, const PaintPages& paint) {
  const QString file = printer.outputFileName();
  if (printer.outputFormat() != QPrinter::PdfFormat || file.isEmpty()) {
    PaintOn(printer, paint);
    return;
  }
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setPageLayout(printer.pageLayout());
    writer.setResolution(printer.resolution());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    PaintOn(writer, paint);
  }
  try {
    SaveFileAtomically(file, pdf.data());
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("PDF ファイルに印刷できませんでした。\n" + std::string(e.what()));
  }
}

void PaintDocumentPages(QTextDocument& document, QPagedPaintDevice& device, QPainter& painter) {
  const QRectF area = device.pageLayout().paintRectPixels(device.logicalDpiX());
  document.documentLayout()->setPaintDevice(&device);
  document.setDocumentMargin(0);
  // Room below the text for the page number: two lines of the document's font.
  const qreal footer = 2 * QFontMetricsF(document.defaultFont(), &device).lineSpacing();
  const QSizeF body(area.width(), area.height() - footer);
  document.setPageSize(body);
  const int pages = document.pageCount();
  painter.setFont(document.defaultFont());
  for (int page = 0; page < pages; ++page) {
    if (page > 0) device.newPage();
    painter.save();
    const QRectF shown(0, page * body.height(), body.width(), body.height());
    painter.translate(0, -shown.top());
    painter.setClipRect(shown);
    document.drawContents(&painter, shown);
    painter.restore();
    painter.drawText(QRectF(0, body.height(), body.width(), footer),
                     Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("%1 / %2").arg(page + 1).arg(pages));
  }
}
