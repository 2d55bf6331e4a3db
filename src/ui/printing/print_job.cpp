#include "ui/printing/print_job.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ui/files/atomic_file.h"

namespace {

void PaintOn(QPagedPaintDevice& device, const PaintPages& paint) {
  QPainter painter;
  if (!painter.begin(&device)) throw std::runtime_error("印刷を開始できません。");
  paint(device, painter);
  if (!painter.end()) throw std::runtime_error("印刷に失敗しました。");
}

// A printer of its own for one job, with the user's choices. A QPrinter on which a print could
// not begin stays "active" and refuses every later job and every change of its settings; the
// one that keeps the choices never prints.
std::unique_ptr<QPrinter> PrinterForOneJob(const QPrinter& settings) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setPrinterName(settings.printerName());
  printer->setOutputFormat(settings.outputFormat());
  printer->setPageLayout(settings.pageLayout());
  printer->setCopyCount(settings.copyCount());
  printer->setCollateCopies(settings.collateCopies());
  printer->setDuplex(settings.duplex());
  printer->setColorMode(settings.colorMode());
  printer->setPageOrder(settings.pageOrder());
  printer->setPrintRange(settings.printRange());
  printer->setFromTo(settings.fromPage(), settings.toPage());
  printer->setFullPage(settings.fullPage());
  printer->setDocName(settings.docName());
  printer->setCreator(settings.creator());
  return printer;
}

}  // namespace

void PrintPages(QPrinter& printer, const PaintPages& paint) {
  const QString file = printer.outputFileName();
  if (printer.outputFormat() != QPrinter::PdfFormat) {
    const std::unique_ptr<QPrinter> job = PrinterForOneJob(printer);
    PaintOn(*job, paint);
    return;
  }
  if (file.isEmpty()) {
    throw std::runtime_error("PDF ファイルの名前が指定されていません。");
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
  // Laid out as one long page; each page then starts at the first line that would not fit
  // whole on the one before, and each line is drawn on its page alone, so no line is ever cut
  // by a page's edge or shows in part on two pages.
  document.setTextWidth(body.width());
  struct PageLine {
    QTextLine line;
    qreal blockTop;
  };
  std::vector<std::vector<PageLine>> pages(1);
  qreal pageTop = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const qreal blockTop = document.documentLayout()->blockBoundingRect(block).top();
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const qreal top = blockTop + line.y();
      if (top + line.height() - pageTop > body.height() && !pages.back().empty()) {
        pages.emplace_back();
        pageTop = top;
      }
      pages.back().push_back({line, blockTop - pageTop});
    }
  }
  const int count = static_cast<int>(pages.size());
  painter.setFont(document.defaultFont());
  painter.setPen(Qt::black);
  for (int page = 0; page < count; ++page) {
    if (page > 0) device.newPage();
    for (const PageLine& l : pages[static_cast<std::size_t>(page)]) {
      l.line.draw(&painter, QPointF(0, l.blockTop));
    }
    painter.drawText(QRectF(0, body.height(), body.width(), footer),
                     Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("%1 / %2").arg(page + 1).arg(count));
  }
}
