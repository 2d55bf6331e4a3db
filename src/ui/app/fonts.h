#pragma once

#include <QFont>
#include <QStringList>
#include <thread>

// The windows are designed for "ＭＳ Ｐゴシック" and "ＭＳ ゴシック". Where those are not
// installed the fonts fall back, by name, to proportional and fixed-pitch Japanese fonts of the
// same pixel height, never to a font without Japanese glyphs.
QFont ProportionalJapaneseFont(int pixelSize);
QFont FixedJapaneseFont(int pixelSize);
// The fixed-pitch face for print, sized in points: pixels would be the printer's dots.
QFont FixedJapanesePrintFont(qreal points);

// The first of `candidates` that is installed, by the name Qt lists it under in the desktop's
// language (which may differ from the candidate's own: "IPAPGothic" is "IPA Pゴシック" on a
// Japanese desktop); the last candidate when none is.
QString InstalledJapaneseFamily(const QStringList& candidates);

// The platform's default font in the proportional Japanese family, at the platform's size: the
// font of the standard dialogs and the one every widget starts with before it gets its own.
QFont DefaultJapaneseFont(const QFont& platformDefault);

// Reading fontconfig's configuration, a few dozen XML files, is the largest single cost of
// opening the window. It needs nothing of Qt, so it runs on a thread of its own while the
// application connects to the display. Call wait() before the first font is used.
class FontConfigPreload {
public:
  FontConfigPreload();
  ~FontConfigPreload();
  FontConfigPreload(const FontConfigPreload&) = delete;
  FontConfigPreload& operator=(const FontConfigPreload&) = delete;
  void wait();

private:
  std::thread m_thread;
};
