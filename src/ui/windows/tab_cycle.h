#pragma once

#include <QApplication>
#include <QList>
#include <QWidget>

// Moves the focus to the next (or previous) control of a window's own tab order, round again
// at the ends. Qt links an owned window's controls into its owner's focus chain, so the
// windows keep their Tab cycle themselves rather than wander into each other.
inline bool CycleFocus(const QList<QWidget*>& order, bool next) {
  if (order.isEmpty()) return false;
  const qsizetype at = order.indexOf(QApplication::focusWidget());
  const qsizetype count = order.size();
  const qsizetype target = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
  order[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}
