#pragma once

#include <QPlainTextEdit>
#include <QMenu>

#include "textfile/notes_limits.h"

// The notes pane's text box: what is pasted, dropped or typed into it stays within what the
// pane can open (lines, the longest line, the file's bytes), so that whatever it saves it can
// open again. A paste over a limit is refused whole and `refused` says which limit; a key over
// one beeps.
class NotesEdit : public QPlainTextEdit {
  Q_OBJECT

public:
  explicit NotesEdit(QWidget* parent = nullptr);

  // The text as the user sees it, every character kept: toPlainText() would also turn
  // no-break spaces into spaces and line separators (U+2028) into line breaks.
  QString notesText() const;

  // The limit `inserted` would pass if it replaced the selection, with the measure it would
  // reach (lines, characters in the longest line, or bytes of the saved file).
  struct Excess {
    ranvelo::NotesLimit limit = ranvelo::NotesLimit::kNone;
    std::uint64_t reached = 0;
  };
  Excess excessOf(const QString& inserted) const;

signals:
  // A paste or drop was refused whole for passing `excess.limit`.
  void refused(NotesEdit::Excess excess);
  // The context menu is about to be shown: its owner may add actions to it.
  void menuAboutToShow(QMenu* menu);

protected:
  void insertFromMimeData(const QMimeData* source) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  // Whether typing `text` keeps within the limits; beeps when it does not.
  bool mayType(const QString& text);
};
