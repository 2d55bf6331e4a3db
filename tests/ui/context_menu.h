#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>

// Opens the widget's context menu as a right click does and chooses the action whose text
// starts with `label` by the menu's own keys; an empty label closes the menu with Escape.
inline void ChooseFromContextMenu(QWidget* widget, const QString& label) {
  std::function<void(int)> choose = [&choose, label](int triesLeft) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
      if (triesLeft > 0) QTimer::singleShot(10, [&choose, triesLeft] { choose(triesLeft - 1); });
      return;
    }
    const QList<QAction*> actions = menu->actions();
    const auto action = std::find_if(actions.begin(), actions.end(), [&](QAction* a) {
      return !label.isEmpty() && a->text().startsWith(label);
    });
    if (action == actions.end()) {
      QTest::keyClick(menu, Qt::Key_Escape);
      return;
    }
    menu->setActiveAction(*action);
    QTest::keyClick(menu, Qt::Key_Return);
  };
  QTimer::singleShot(0, [&choose] { choose(100); });
  const QPoint at(5, widget->height() / 2);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &event);
}

// The texts of the menu that `open` makes pop up (by a key, say), which is then closed with
// Escape; empty when no menu showed.
inline QStringList TextsOfMenuOpenedBy(const std::function<void()>& open) {
  QStringList texts;
  std::function<void(int)> read = [&read, &texts](int triesLeft) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
      if (triesLeft > 0) QTimer::singleShot(10, [&read, triesLeft] { read(triesLeft - 1); });
      return;
    }
    for (const QAction* a : menu->actions()) {
      if (!a->isSeparator()) texts << a->text();
    }
    QTest::keyClick(menu, Qt::Key_Escape);
  };
  QTimer::singleShot(0, [&read] { read(20); });
  open();
  // A menu that did not open synchronously has had its chance by now.
  QTest::qWait(300);
  return texts;
}
