#include "ui/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>
#include <system_error>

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

const QString& ProportionalFamily() {
  static const QString family =
      InstalledFamily({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                       QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
  return family;
}

const QString& FixedFamily() {
  static const QString family =
      InstalledFamily({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                       QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")});
  return family;
}

void SetJapaneseFamily(QFont& font, const QString& family) {
  font.setFamilies({family});
  font.setStyleHint(QFont::SansSerif);
  // Drawn with the font's own hints, as the designed-for fonts are drawn on Windows. The
  // light hinting most desktops ask for runs FreeType's auto-hinter instead, which first
  // measures dozens of sample ideographs of every Japanese font it meets: milliseconds and
  // a megabyte of font file read at start-up, for a look that differs hardly at all.
  font.setHintingPreference(QFont::PreferFullHinting);
}

QFont Font(const QString& family, int pixelSize) {
  QFont font;
  SetJapaneseFamily(font, family);
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace

QFont ProportionalJapaneseFont(int pixelSize) {
  return Font(ProportionalFamily(), pixelSize);
}

QFont FixedJapaneseFont(int pixelSize) {
  QFont font = Font(FixedFamily(), pixelSize);
  font.setFixedPitch(true);
  return font;
}

QFont DefaultJapaneseFont(const QFont& platformDefault) {
  QFont font = platformDefault;
  SetJapaneseFamily(font, ProportionalFamily());
  return font;
}

FontConfigPreload::FontConfigPreload() {
  try {
    m_thread = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to spare: Qt reads the configuration itself when it needs the first font.
  }
}

FontConfigPreload::~FontConfigPreload() {
  wait();
}

void FontConfigPreload::wait() {
  if (m_thread.joinable()) m_thread.join();
}
