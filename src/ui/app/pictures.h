#pragma once

#include <QPixmap>

// The program's pictures, compiled into it.
enum class Picture { kBadge, kFloppy, kFolder, kHandshake, kPortrait, kPrinter, kProgram, kStamp };

// A picture with the colour of its bottom-left pixel made transparent, so that the button face
// (or the desktop, for the program's icon) shows through wherever the picture has that colour.
QPixmap LoadPicture(Picture picture);
