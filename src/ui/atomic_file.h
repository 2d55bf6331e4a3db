#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's whole content atomically: a temporary file beside it, flushed, then
// renamed over it, so that a failure (a full disk, a folder without write permission) leaves
// the old file whole. Throws std::runtime_error with a message for the error box.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);
