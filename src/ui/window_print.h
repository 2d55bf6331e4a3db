#pragma once

class QPrinter;
class QWidget;

// Prints the image of a window's client area on one page: its top-left corner at the
// printable area's, at the size it has on a 96-dpi screen, drawn at the printer's resolution
// so that text prints sharp. Throws std::runtime_error when the job cannot be started.
void PrintWindowImage(QWidget& window, QPrinter& printer);
