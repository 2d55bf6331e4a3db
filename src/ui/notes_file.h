#pragma once

#include <QByteArray>
#include <QString>

// Reading and writing the notes pane's files on disk; the encoding rules and the limits of
// what the pane takes are the core's.

struct LoadedNotes {
  QString text;
  bool hadInvalidBytes = false;
};

// Reads a whole notes file. Throws std::runtime_error, with a message for the error box, when
// it is not a regular file, cannot be read, or is beyond what the pane takes (saying which
// limit).
LoadedNotes ReadNotesFile(const QString& path);

// The pane's text as file bytes: code page 932 when it holds every character exactly,
// otherwise nothing (see EncodeNotesAsUtf8 for the alternative).
bool EncodeNotes(const QString& text, QByteArray& cp932);
QByteArray EncodeNotesAsUtf8(const QString& text);
