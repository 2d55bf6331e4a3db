#pragma once

#include <QFont>

// The windows are designed for "ＭＳ Ｐゴシック" and "ＭＳ ゴシック". Where those are not
// installed the fonts fall back, by name, to proportional and fixed-pitch Japanese fonts of the
// same pixel height, never to a font without Japanese glyphs.
QFont ProportionalJapaneseFont(int pixelSize);
QFont FixedJapaneseFont(int pixelSize);
