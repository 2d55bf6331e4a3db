#include "ui/fonts.h"

#include <QStringList>

namespace {

QFont Font(const QStringList& families, int pixelSize) {
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixelSize);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace

QFont ProportionalJapaneseFont(int pixelSize) {
  return Font({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
               QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")},
              pixelSize);
}

QFont FixedJapaneseFont(int pixelSize) {
  QFont font = Font({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                     QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")},
                    pixelSize);
  font.setFixedPitch(true);
  return font;
}
