#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "textfile/notes_codec.h"
#include "ui/notes/notes_edit.h"

class Dialogs;
class QPlainTextEdit;
class QWidget;

// The main window's notes pane: a prompt that opens into a notes area when clicked, notes
// loaded from and saved to text files, and the question before changed notes are discarded.
// The window keeps its handlers (memo1Click, BitBtn13Click, BitBtn14Click, FormClose) as calls
// of these.
// The main window's sizes that the pane's rules read: the client area at the opening, the
// client height the window takes when the pane opens, and the one below which a click empties
// the pane.
struct NotesPaneSizes {
  int openingClientWidth;
  int openingClientHeight;
  int openedClientHeight;
  int emptyingClientHeight;
};

class NotesPane : public QObject {
  Q_OBJECT

public:
  // Builds the pane in `client`, along its bottom edge; `window` is the main window, whose
  // height the pane's rules read and set, by `sizes`.
  NotesPane(QWidget* window, QWidget* client, NotesPaneSizes sizes, Dialogs& dialogs);

  QPlainTextEdit* edit() const { return m_edit; }

  // A click in the pane: opens it (larger black font, a taller window), and empties it when
  // the window is low.
  void click();
  // Asks about changed notes, then loads a chosen file. Throws std::runtime_error, with the
  // message for the error box, when the file cannot be read; the pane is then unchanged.
  void openFile();
  // Saves the notes to a chosen file. Throws std::runtime_error when it cannot be written; the
  // notes then stay marked as changed.
  void saveFile();
  // Opens the file last opened again in the other encoding (UTF-8 or Shift-JIS), after asking
  // about changed notes. Throws as openFile does.
  void reopenInOtherEncoding();
  // Whether the notes may go: unchanged, or the user agrees to discard them.
  bool mayDiscard();
  // The operating system ends the session: true when the user wants it cancelled to keep
  // changed notes (asked only where interaction is allowed).
  bool endSessionCancelled(bool interactionAllowed);

signals:
  // A left click was released in the pane, after the text box handled it.
  void clicked();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The opened look: 11 points, black, and the window at least its opened height.
  void showOpened();
  // The question before changed notes are discarded; false only when the user answers No.
  bool askToDiscard();
  // Shows a file read from `path` in the pane, and says what it could not show as it was.
  void load(const QString& path, std::optional<ranvelo::NotesEncoding> encoding);
  void addReopenAction(QMenu* menu);

  QWidget* m_window;
  QWidget* m_client;
  const NotesPaneSizes m_sizes;
  Dialogs& m_dialogs;
  NotesEdit* m_edit;
  QWidget* m_viewport;
  QString m_openDialogFileName = QStringLiteral("*.txt");
  // The file last opened and the encoding it was read in; empty while none was.
  QString m_openedPath;
  ranvelo::NotesEncoding m_openedEncoding = ranvelo::NotesEncoding::kCp932;
};
