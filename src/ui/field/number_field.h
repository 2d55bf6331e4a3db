#pragma once

#include <QColor>
#include <QLineEdit>

#include "field/field_entry.h"
#include "field/field_value.h"

class QAction;
class QMenu;

// A one-line field that holds a number instead of text. Its `Value` is the truth; the text is
// always made from it (grouped, rounded for display only). Keys, paste and the mouse change
// the value by the field's own rules; refused keys beep.
// A button that removes what fields hold (an heir's row, a claim) is passed over when Return
// in a field moves on: otherwise the next Return, meant for the next field, would press it.
// Tab still reaches it.
void SkipOnReturn(QWidget* button);
// What Return in a field does: the focus to the next control in the Tab order, past such
// buttons.
void MoveOnFromReturn(QWidget* field);

class TNValEdit : public QLineEdit {
  Q_OBJECT

public:
  explicit TNValEdit(QWidget* parent = nullptr);

  ranvelo::FieldValue Value() const { return m_entry.value(); }
  void setValue(ranvelo::FieldValue value);

  int MaxDigits() const { return m_entry.settings().max_digits; }
  void setMaxDigits(int digits);
  int FixDecimal() const { return m_entry.settings().fix_decimal; }
  void setFixDecimal(int decimals);
  bool PrmtNegative() const { return m_entry.settings().permit_negative; }
  void setPrmtNegative(bool on);
  bool ZeroDisplay() const { return m_entry.settings().zero_display; }
  void setZeroDisplay(bool on);
  bool PutAComma() const { return m_entry.settings().put_comma; }
  void setPutAComma(bool on);
  QChar LeadingChar() const {
    return QChar(static_cast<char16_t>(m_entry.settings().leading_char));
  }
  void setLeadingChar(QChar c);
  bool DelAllClear() const { return m_entry.settings().del_all_clear; }
  void setDelAllClear(bool on);
  bool EnterNext() const { return m_enterNext; }
  void setEnterNext(bool on) { m_enterNext = on; }
  bool ArrowNext() const { return m_arrowNext; }
  void setArrowNext(bool on) { m_arrowNext = on; }
  QColor MinusColor() const { return m_minusColor; }
  void setMinusColor(const QColor& color);
  bool ReadOnly() const { return isReadOnly(); }
  void setReadOnly(bool on);
  bool AutoSelect() const { return m_autoSelect; }
  void setAutoSelect(bool on) { m_autoSelect = on; }
  bool TabStop() const { return m_tabStop; }
  void setTabStop(bool on);

  // How the value was reached (an output's working): shown as the tooltip and copied by the
  // context menu's "計算の内訳をコピー". Empty: none.
  // Shows `said` in place of a number (an output without a confirmed figure); its value is
  // 0 until the next setValue.
  void showNoFigure(const QString& said);
  // Shows nothing at all, as an output with no value yet; the next value shows again.
  void showNothing();
  void setWorking(const QString& working);
  QString working() const { return m_working; }

  // Offers `action` at the end of the context menu, whatever the field holds.
  void addContextAction(QAction* action) { m_contextActions.append(action); }

  // Clipboard operations as the keyboard and the context menu offer them.
  void pasteValue();
  void cutValue();
  void deleteValue();
  void undoValue();

signals:
  // A key was refused; the platform's alert sound has been played.
  void beeped();
  // The context menu's "計算書を開く" (offered with a working) was chosen.
  void statementRequested();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Return moves on as Tab does, past the buttons that remove.
  void moveOnFromReturn();
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  template <class Change>
  void changeSettings(Change change) {
    ranvelo::FieldSettings settings = m_entry.settings();
    change(settings);
    m_entry.setSettings(settings);
    refresh();
  }
  void typeText(const QString& text);
  void outcome(ranvelo::KeyOutcome result);
  // Shows the entry's text, the caret after its last character.
  void refresh();
  void textChangedOutside(const QString& text);
  void focusMovedElsewhere(QWidget* old, QWidget* now);
  // Narrows the font horizontally where the text would not fit, so that no digit is hidden.
  void fitText();
  // Sets a value from outside, remembering the text for undo.
  void replaceValue(ranvelo::FieldValue value);

  ranvelo::FieldEntry m_entry;
  QString m_undoText;
  QString m_working;
  QString m_said;          // shown in place of the number while not empty
  bool m_nothing = false;  // shows nothing until the next value
  QList<QAction*> m_contextActions;
  QColor m_minusColor;
  bool m_enterNext = false;
  bool m_arrowNext = false;
  bool m_autoSelect = true;
  bool m_tabStop = true;
  bool m_afterDoubleClick = false;
  bool m_refreshing = false;
  // The focus went to a popup or another window and will come back here.
  bool m_away = false;
  // The font the window gave the field, and whether the field is narrowing it now.
  QFont m_font;
  bool m_fontSet = false;
  bool m_fitting = false;
  // Narrower than this the digits would be hard to read; no result of the program needs it.
  static constexpr int kNarrowestStretch = 50;
};
