#include "ui/app/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>
#include <system_error>

namespace {

// Every name fontconfig knows the installed font called `family` by: a font carries its
// family name in several languages ("IPAPGothic" and "IPA Pゴシック"), and Qt lists it by the
// one of the desktop's language. Empty when no such font is installed.
QStringList NamesOfInstalledFont(const QString& family) {
  QStringList names;
  const QByteArray utf8 = family.toUtf8();
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (pattern != nullptr && objects != nullptr &&
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()))) {
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
      for (int f = 0; f < fonts->nfont; ++f) {
        FcChar8* name = nullptr;
        for (int n = 0; FcPatternGetString(fonts->fonts[f], FC_FAMILY, n, &name) == FcResultMatch;
             ++n) {
          names << QString::fromUtf8(reinterpret_cast<const char*>(name));
        }
      }
      FcFontSetDestroy(fonts);
    }
  }
  if (objects != nullptr) FcObjectSetDestroy(objects);
  if (pattern != nullptr) FcPatternDestroy(pattern);
  return names;
}

}  // namespace

QString InstalledJapaneseFamily(const QStringList& candidates) {
  // Asking Qt for a missing family by name makes it and fontconfig search for substitutes,
  // which costs more start-up time than building the window; so the family is settled once
  // against the installed fonts, under whichever name Qt lists it, and fonts are then made
  // from that name alone. Matching Qt's list by the candidate's name only would fail on a
  // desktop in another language, and the substitute fontconfig picks is the fixed-pitch face.
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : candidates) {
    if (installed.contains(family, Qt::CaseInsensitive)) return family;
  }
  // Only when no candidate is listed under its own name is fontconfig asked for the others.
  for (const QString& family : candidates) {
    for (const QString& name : NamesOfInstalledFont(family)) {
      if (installed.contains(name, Qt::CaseInsensitive)) return name;
    }
  }
  return candidates.last();
}

namespace {

const QString& ProportionalFamily() {
  static const QString family =
      InstalledJapaneseFamily({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                               QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
  return family;
}

const QString& FixedFamily() {
  static const QString family = InstalledJapaneseFamily(
      {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
       QStringLiteral("Noto Sans Mono CJK JP")});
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

QFont FixedJapanesePrintFont(qreal points) {
  QFont font;
  SetJapaneseFamily(font, FixedFamily());
  font.setFixedPitch(true);
  font.setPointSizeF(points);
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
