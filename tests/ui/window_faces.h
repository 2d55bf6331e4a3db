#pragma once

#include <QFontInfo>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWidget>

// The proportional Japanese face the windows are drawn in here, by its names in every language
// fontconfig knows it by (a Japanese desktop lists it as "IPA Pゴシック").
inline bool IsProportionalJapaneseFace(const QString& family) {
  return QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")}.contains(
      family);
}

inline bool IsFixedJapaneseFace(const QString& family) {
  return QStringList{QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")}.contains(family);
}

// Every control of `window` but the text panes named in `fixed` (and their viewports), which
// are in the fixed-pitch Japanese face, is drawn in the proportional Japanese face, and no label
// runs into another label beside it: what a desktop in any language must show.
inline void CheckProportionalFaceAndNoOverlap(QWidget* window, const QStringList& fixed = {}) {
  const auto inFixedPane = [&](QWidget* w) {
    for (; w != window; w = w->parentWidget()) {
      if (fixed.contains(w->objectName())) return true;
    }
    return false;
  };
  int checked = 0;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window) continue;
    const QString family = QFontInfo(w->font()).family();
    const bool right =
        inFixedPane(w) ? IsFixedJapaneseFace(family) : IsProportionalJapaneseFace(family);
    QVERIFY2(right, qPrintable(w->objectName() + ": " + family));
    ++checked;
  }
  QVERIFY(checked > 10);
  for (QLabel* a : window->findChildren<QLabel*>()) {
    for (QLabel* b : window->findChildren<QLabel*>()) {
      if (a >= b || a->parentWidget() != b->parentWidget() || a->window() != window) continue;
      QVERIFY2(!a->geometry().intersects(b->geometry()),
               qPrintable(QStringLiteral("%1 \"%2\" runs into %3 \"%4\"")
                              .arg(a->objectName(), a->text(), b->objectName(), b->text())));
    }
  }
}
