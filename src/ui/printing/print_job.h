#pragma once

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;

// Paints every page of a print on `device` with `painter` (already begun on it), calling
// device.newPage() between pages.
using PaintPages = std::function<void(QPagedPaintDevice& device, QPainter& painter)>;

// Prints on what the user chose in the printer set-up: a printer directly; a PDF file first in
// memory, then written as the program writes every file (a temporary file beside it, renamed
// over the old one once complete), so that a full disk, a missing or read-only folder or a
// special file leaves the old file as it was. `printer` only lends its settings, to a printer
// or a PDF writer made for this job alone, so that a print that fails leaves it fit for the
// next one. Throws std::runtime_error with the message
// for the error box when the print fails.
void PrintPages(QPrinter& printer, const PaintPages& paint);

// Paints a text document on pages of the device's printable area, with "n / N" centred below
// each page's text. The document's fonts should be sized in points: it is laid out at the
// device's resolution.
void PaintDocumentPages(QTextDocument& document, QPagedPaintDevice& device, QPainter& painter);
