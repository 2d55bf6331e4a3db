#pragma once

class QPainter;
class QPrinter;
class QWidget;

// Paints the window's client area with the painter at `dpiX` x `dpiY` device dots per inch,
// one window pixel being 1/96 inch.
void PaintWindowImage(QWidget& window, QPainter& painter, int dpiX, int dpiY);

// Prints the image of a window's client area on one page: its top-left corner at the
// printable area's, at the size it has on a 96-dpi screen, drawn at the printer's resolution
// so that text prints sharp. Throws std::runtime_error when the print fails (see PrintPages).
void PrintWindowImage(QWidget& window, QPrinter& printer);

class Dialogs;
// What a print button does: the printer set-up dialog, then, if confirmed, the window's image.
void PrintAfterSetup(Dialogs& dialogs, QPrinter& printer, QWidget& window);
