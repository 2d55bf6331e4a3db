#pragma once

#include <QByteArray>
#include <QString>

// Reading and writing the notes pane's files on disk; the encoding rules are the core's.

struct LoadedNotes {
  QString text;
  bool hadInvalidBytes = false;
};

// The largest notes file the pane takes.
inline constexpr qint64 kMaxNotesFileBytes = 64LL * 1024 * 1024;

// Reads a whole notes file. Throws std::runtime_error, with a message for the error box,
// when the file is too large or cannot be read.
LoadedNotes ReadNotesFile(const QString& path);

// The pane's text as file bytes: code page 932 when it holds every character, otherwise
// nothing (see EncodeNotesUtf8 for the alternative).
bool EncodeNotes(const QString& text, QByteArray& cp932);
QByteArray EncodeNotesAsUtf8(const QString& text);
