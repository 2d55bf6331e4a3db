#include "ui/field/number_field.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "field/field_parse.h"
#include "field/field_value.h"

namespace {

bool FromKeyboard(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason;
}

}  // namespace

TNValEdit::TNValEdit(QWidget* parent)
    : QLineEdit(parent), m_minusColor(palette().color(QPalette::Text)) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setAcceptDrops(false);
  setDragEnabled(false);
  setReadOnly(false);
  // Whoever changes the text (QLineEdit's own slots, assistive technology), the value follows.
  connect(this, &QLineEdit::textChanged, this, &TNValEdit::textChangedOutside);
  connect(qApp, &QApplication::focusChanged, this, &TNValEdit::focusMovedElsewhere);
  refresh();
}

void TNValEdit::focusMovedElsewhere(QWidget*, QWidget* now) {
  // Away in another window or a popup, the field expected the focus back. When the user comes
  // back to its own window by clicking another control (the window manager may give the focus
  // straight to it), the field has left after all: its entry ends as on any focus-out.
  if (!m_away || now == nullptr || now == this || now->window() != window()) return;
  m_away = false;
  m_entry.focusOut();
  refresh();
}

void TNValEdit::setValue(ranvelo::FieldValue value) {
  m_said.clear();
  m_nothing = false;
  m_entry.setValue(value);
  refresh();
}

void TNValEdit::showNoFigure(const QString& said) {
  m_entry.setValue(0);
  m_said = said;
  m_nothing = false;
  refresh();
}

void TNValEdit::showNothing() {
  m_entry.setValue(0);
  m_said.clear();
  m_nothing = true;
  refresh();
}

void TNValEdit::setMaxDigits(int digits) {
  changeSettings([digits](ranvelo::FieldSettings& s) { s.max_digits = digits; });
}
void TNValEdit::setFixDecimal(int decimals) {
  changeSettings([decimals](ranvelo::FieldSettings& s) { s.fix_decimal = decimals; });
}
void TNValEdit::setPrmtNegative(bool on) {
  changeSettings([on](ranvelo::FieldSettings& s) { s.permit_negative = on; });
}
void TNValEdit::setZeroDisplay(bool on) {
  changeSettings([on](ranvelo::FieldSettings& s) { s.zero_display = on; });
}
void TNValEdit::setPutAComma(bool on) {
  changeSettings([on](ranvelo::FieldSettings& s) { s.put_comma = on; });
}
void TNValEdit::setLeadingChar(QChar c) {
  changeSettings([c](ranvelo::FieldSettings& s) { s.leading_char = c.unicode(); });
}
void TNValEdit::setDelAllClear(bool on) {
  changeSettings([on](ranvelo::FieldSettings& s) { s.del_all_clear = on; });
}

void TNValEdit::setMinusColor(const QColor& color) {
  m_minusColor = color;
  refresh();
}

void TNValEdit::setReadOnly(bool on) {
  QLineEdit::setReadOnly(on);
  // Read-only fields are outputs: the arrow pointer, not the text cursor.
  setCursor(on ? Qt::ArrowCursor : Qt::IBeamCursor);
  // No input method may compose text into the field; setReadOnly(false) turns it back on.
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TNValEdit::setTabStop(bool on) {
  m_tabStop = on;
  setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void TNValEdit::setWorking(const QString& working) {
  m_working = working;
  setToolTip(working);
}

void TNValEdit::refresh() {
  const QString shown = m_nothing          ? QString()
                        : m_said.isEmpty() ? QString::fromUtf8(m_entry.text())
                                           : m_said;
  if (text() != shown) {
    m_refreshing = true;
    setText(shown);
    m_refreshing = false;
  }
  setCursorPosition(static_cast<int>(shown.size()));
  fitText();
  QPalette p = palette();
  const bool negative = m_entry.value() < 0;
  p.setColor(QPalette::Text,
             negative ? m_minusColor : QApplication::palette(this).color(QPalette::Text));
  setPalette(p);
}

void TNValEdit::textChangedOutside(const QString& text) {
  if (m_refreshing || text == QString::fromUtf8(m_entry.text())) return;
  if (isReadOnly()) {
    refresh();  // an output shows its value, whatever is written into it
    return;
  }
  // Text set from outside reads as a number, grouping commas or not ("12,34" after a
  // character was deleted from "12,345" is 1,234).
  QString number = text;
  number.remove(QLatin1Char(','));
  m_undoText = QString::fromUtf8(m_entry.text());
  m_entry.setValue(ranvelo::ReadNumberText(number.toStdString(), m_entry.settings().leading_char));
  m_nothing = false;
  refresh();
}

void TNValEdit::fitText() {
  if (!m_fontSet) {
    m_font = font();
    m_fontSet = true;
  }
  // The room QLineEdit gives its text: the contents less the text margins and its own margin
  // of 2 pixels a side, less the caret and the font's overhanging bearings.
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents =
      style()->subElementRect(QStyle::SE_LineEditContents, &option, this) - textMargins();
  const auto needed = [this](const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text()) + 1 + std::max(0, -metrics.minLeftBearing()) +
           std::max(0, -metrics.minRightBearing());
  };
  const int room = contents.width() - 4;
  // Too wide for the field: narrow the letters, never their height, until the number fits.
  QFont fitted = m_font;
  for (int stretch = 100; stretch > kNarrowestStretch && needed(fitted) > room; stretch -= 2) {
    fitted.setStretch(stretch - 2);
  }
  if (fitted != font()) {
    m_fitting = true;
    setFont(fitted);
    m_fitting = false;
  }
}

void TNValEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange && !m_fitting) {
    m_font = font();  // the window set a font: fit the number with that one
    m_fontSet = true;
    fitText();
  }
}

void TNValEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  fitText();
}

void TNValEdit::replaceValue(ranvelo::FieldValue value) {
  m_undoText = text();
  setValue(value);
}

void TNValEdit::outcome(ranvelo::KeyOutcome result) {
  if (result == ranvelo::KeyOutcome::kRefused) {
    QApplication::beep();
    emit beeped();
  }
  // A refused or ignored key changes nothing: not the value, the text or the selection.
  if (result == ranvelo::KeyOutcome::kTaken) {
    m_nothing = false;
    refresh();
  }
}

void TNValEdit::typeText(const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    if (c < 0x20 || c == 0x7F) continue;
    outcome(m_entry.typeChar(c, hasSelectedText()));
  }
}

void TNValEdit::pasteValue() {
  if (isReadOnly()) return;
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  const QString text = mime != nullptr && mime->hasText() ? mime->text() : QString();
  const std::optional<ranvelo::FieldValue> value =
      ranvelo::ReadPastedNumber(text.toStdString(), m_entry.settings().leading_char);
  replaceValue(value.value_or(0));
  if (!value) {
    // No amount in the text: the field takes 0, as a paste of words always has, and says so
    // as a refused key does.
    QApplication::beep();
    emit beeped();
  }
}

void TNValEdit::cutValue() {
  if (isReadOnly()) return;
  if (hasSelectedText()) QApplication::clipboard()->setText(selectedText());
  replaceValue(0);
}

void TNValEdit::deleteValue() {
  if (isReadOnly()) return;
  replaceValue(0);
}

void TNValEdit::undoValue() {
  if (isReadOnly()) return;
  // One level, as a text box's undo: back to the text before the last change, read as a number.
  const QString before = m_undoText;
  replaceValue(ranvelo::ReadNumberText(before.toStdString(), m_entry.settings().leading_char));
}

namespace {
constexpr char kSkipOnReturn[] = "ranvelo-skip-on-return";
}  // namespace

void SkipOnReturn(QWidget* button) {
  button->setProperty(kSkipOnReturn, true);
}

void TNValEdit::moveOnFromReturn() {
  MoveOnFromReturn(this);
}

void MoveOnFromReturn(QWidget* field) {
  // As Tab would, through the window's own focus chain.
  QWidget* next = field->nextInFocusChain();
  while (next != nullptr && next != field &&
         (next->window() != field->window() || !next->isVisible() || !next->isEnabled() ||
          (next->focusPolicy() & Qt::TabFocus) == 0 || next->focusProxy() != nullptr)) {
    next = next->nextInFocusChain();
  }
  if (next != nullptr && next != field) next->setFocus(Qt::TabFocusReason);
  // Past the buttons that remove: to the next control the Tab key would reach after them.
  QWidget* now = QApplication::focusWidget();
  if (now == nullptr || !now->property(kSkipOnReturn).toBool()) return;
  for (QWidget* w = now->nextInFocusChain(); w != nullptr && w != now; w = w->nextInFocusChain()) {
    if (w->window() == field->window() && w->isVisible() && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus) != 0 && w->focusProxy() == nullptr &&
        !w->property(kSkipOnReturn).toBool()) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void TNValEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    copy();
    return;
  }
  if (event->matches(QKeySequence::Paste)) return pasteValue();
  if (event->matches(QKeySequence::Cut)) return cutValue();
  if (event->matches(QKeySequence::Undo)) return undoValue();
  if (event->matches(QKeySequence::SelectAll)) return selectAll();

  const bool editable = !isReadOnly();
  switch (event->key()) {
    case Qt::Key_Backspace:
      if (editable) outcome(m_entry.backspace(hasSelectedText()));
      return;
    case Qt::Key_Delete:
      if (editable) outcome(m_entry.del(hasSelectedText()));
      return;
    case Qt::Key_Escape:
      if (editable && m_entry.escapeRestores()) {
        m_entry.escape();
        refresh();
        return;
      }
      // Nothing to take back: Escape is the window's (a dialog closes).
      QWidget::keyPressEvent(event);
      return;
    case Qt::Key_Home:
      selectAll();
      return;
    case Qt::Key_Left:
      return;  // the caret stays at the end
    case Qt::Key_Right:
    case Qt::Key_End:
      QLineEdit::keyPressEvent(event);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (m_enterNext) moveOnFromReturn();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (m_arrowNext) {
        event->key() == Qt::Key_Up ? focusPreviousChild() : focusNextChild();
      }
      return;
    default:
      break;
  }
  const QString text = event->text();
  if (!text.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    if (editable) typeText(text);
    return;
  }
  // Other keys (function keys, shortcuts of the window) are not the field's.
  QWidget::keyPressEvent(event);
}

void TNValEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Composition never reaches the text; a committed string counts as the same keys typed.
  if (!isReadOnly()) typeText(event->commitString());
  event->accept();
}

QVariant TNValEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) return false;
  return QLineEdit::inputMethodQuery(query);
}

void TNValEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (m_away) {
    // Back from the context menu or another window: the entry goes on where it was.
    m_away = false;
    return;
  }
  m_entry.focusIn();
  refresh();
  if (m_autoSelect && FromKeyboard(event->reason())) selectAll();
}

void TNValEdit::focusOutEvent(QFocusEvent* event) {
  // A popup (the context menu), or another window becoming active, is not leaving the field:
  // the menu's action needs the selection, an unfinished "12." its point, and Escape the value
  // at entry. The focus comes back here before it can move to another field of the window.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
    m_away = true;
  } else {
    m_entry.focusOut();
    refresh();
  }
  QLineEdit::focusOutEvent(event);
}

void TNValEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) return;  // no pasting of the X11 selection as text
  QLineEdit::mouseReleaseEvent(event);
  if (m_afterDoubleClick) {
    m_afterDoubleClick = false;  // the double-click's selection stays
    return;
  }
  if (selectedText() != text() || text().isEmpty()) {
    deselect();
    setCursorPosition(static_cast<int>(text().size()));
  }
}

void TNValEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  // The whole number, commas and point included: QLineEdit would end a word at the comma.
  if (event->button() == Qt::LeftButton) selectAll();
  m_afterDoubleClick = true;
}

void TNValEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  const bool editable = !isReadOnly();
  menu.addAction(tr("元に戻す(&U)"), this, &TNValEdit::undoValue)->setEnabled(editable);
  menu.addSeparator();
  menu.addAction(tr("切り取り(&T)"), this, &TNValEdit::cutValue)
      ->setEnabled(editable && hasSelectedText());
  menu.addAction(tr("コピー(&C)"), this, &QLineEdit::copy)->setEnabled(hasSelectedText());
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  menu.addAction(tr("貼り付け(&P)"), this, &TNValEdit::pasteValue)
      ->setEnabled(editable && mime != nullptr && mime->hasText());
  menu.addAction(tr("削除(&D)"), this, &TNValEdit::deleteValue)->setEnabled(editable);
  menu.addSeparator();
  menu.addAction(tr("すべて選択(&A)"), this, &QLineEdit::selectAll);
  if (!m_working.isEmpty()) {
    menu.addSeparator();
    menu.addAction(tr("値をコピー"), this, [this] { QApplication::clipboard()->setText(text()); });
    menu.addAction(tr("計算の内訳をコピー"), this,
                   [this] { QApplication::clipboard()->setText(m_working); });
    menu.addAction(tr("計算書を開く"), this, &TNValEdit::statementRequested);
  }
  if (!m_contextActions.isEmpty()) {
    menu.addSeparator();
    menu.addActions(m_contextActions);
  }
  menu.exec(event->globalPos());
}

void TNValEdit::dragEnterEvent(QDragEnterEvent* event) {
  event->ignore();
}
void TNValEdit::dropEvent(QDropEvent* event) {
  event->ignore();
}
