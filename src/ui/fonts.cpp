#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The first of the candidates that is installed. Asking Qt for a missing family by name makes
// it and fontconfig search for substitutes, which costs more start-up time than building the
// window; so the family is settled once against the list of installed families, and fonts
// are then made from its name alone.
QString InstalledFamily(const QStringList& candidates) {
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : candidates) {
    if (installed.contains(family, Qt::CaseInsensitive)) return family;
  }
  return candidates.last();
}

QFont Font(const QString& family, int pixelSize) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace

QFont ProportionalJapaneseFont(int pixelSize) {
  static const QString family =
      InstalledFamily({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                       QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
  return Font(family, pixelSize);
}

QFont FixedJapaneseFont(int pixelSize) {
  static const QString family =
      InstalledFamily({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                       QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")});
  QFont font = Font(family, pixelSize);
  font.setFixedPitch(true);
  return font;
}
