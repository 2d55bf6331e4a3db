#pragma once

#include <QMenu>
#include <QPlainTextEdit>
#include <optional>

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
  // Shows `text`, unchanged; `fileBytes`, when known, is the size of the file it saves as.
  void setNotes(const QString& text, std::optional<std::uint64_t> fileBytes = std::nullopt);

  // The limit `inserted` would pass if it replaced the selection, with the measure it would
  // reach (lines, characters in the longest line, or bytes of the saved file).
  struct Excess {
    ranvelo::NotesLimit limit = ranvelo::NotesLimit::kNone;
    std::uint64_t reached = 0;
  };
  Excess excessOf(const QString& pasted) const;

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
  // The bytes of the file the text saves as now, or more: measured exactly when not known,
  // then kept up to date with what each change adds (what it removes is not subtracted).
  std::uint64_t fileBytesAtMost() const;
  void countChange(int position, int removed, int added);

  // What excessOf measured of the text it let in, for the change that inserts it.
  struct Measured {
    QString text;
    std::uint64_t bytes;
    bool savesAsCp932;
  };
  mutable std::optional<Measured> m_expected;
  mutable std::optional<std::uint64_t> m_fileBytes;
  mutable bool m_fileBytesExact = false;  // measured, and nothing added since
  mutable bool m_savesAsCp932 = true;
};
