#include "ui/app/pictures.h"

#include <QImage>

namespace {

// The pictures are XPM files, which are C source: they are compiled in and read straight from
// memory, without the image-format plugins that reading them as files would load at start-up.
namespace xpm {
#include "pictures/badge.xpm"
#include "pictures/floppy.xpm"
#include "pictures/folder.xpm"
#include "pictures/handshake.xpm"
#include "pictures/portrait.xpm"
#include "pictures/printer.xpm"
#include "pictures/ranvelo.xpm"
#include "pictures/stamp.xpm"
}  // namespace xpm

const char* const* Source(Picture picture) {
  switch (picture) {
    case Picture::kBadge:
      return xpm::badge;
    case Picture::kFloppy:
      return xpm::floppy;
    case Picture::kFolder:
      return xpm::folder;
    case Picture::kHandshake:
      return xpm::handshake;
    case Picture::kPortrait:
      return xpm::portrait;
    case Picture::kPrinter:
      return xpm::printer;
    case Picture::kProgram:
      return xpm::ranvelo;
    case Picture::kStamp:
      return xpm::stamp;
  }
  return xpm::ranvelo;
}

}  // namespace

QPixmap LoadPicture(Picture picture) {
  QImage image(Source(picture));
  if (image.isNull()) return {};
  image = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
    }
  }
  return QPixmap::fromImage(image);
}
