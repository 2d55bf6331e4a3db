#include "ui/windows/window_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QObject>
#include <QRadioButton>
#include <QWidget>

namespace {

// Watches the keys that reach the window itself: those its controls did not take.
class DialogKeys : public QObject {
public:
  DialogKeys(QWidget* window, bool escapeCloses)
      : QObject(window), m_window(window), m_escapeCloses(escapeCloses) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != m_window || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
      auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
      // A check box or radio button takes Space; Return is the window's, as on Windows.
      if (button != nullptr && button->window() == m_window && button->isEnabled() &&
          qobject_cast<QCheckBox*>(button) == nullptr &&
          qobject_cast<QRadioButton*>(button) == nullptr) {
        button->click();
        return true;
      }
    }
    if (m_escapeCloses && key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
      m_window->close();
      return true;
    }
    return false;
  }

private:
  QWidget* m_window;
  bool m_escapeCloses;
};

}  // namespace

void AddDialogKeys(QWidget* window, bool escapeCloses) {
  window->installEventFilter(new DialogKeys(window, escapeCloses));
}

bool OpenContextMenuForShiftF10(QWidget* focus, const QKeyEvent& key) {
  if (focus == nullptr || key.key() != Qt::Key_F10 ||
      (key.modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier) {
    return false;
  }
  // Where the Menu key puts the menu: at the text cursor in a text field, else mid-widget.
  const QRect cursor = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const QPoint at = cursor.isValid() ? cursor.bottomLeft() : focus->rect().center();
  QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
  QApplication::sendEvent(focus, &menu);
  return true;
}
