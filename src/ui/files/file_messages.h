#pragma once

#include <QString>

#include "files/safe_file.h"

// What the error box says when a file cannot be opened or saved: what happened, in words a
// user can act on, and the file's name.
// kSave replaces a file that exists; kCreate saves one that did not, so no old file was kept.
enum class FileAction { kOpen, kSave, kCreate };

QString FileProblemMessage(const ranvelo::FileStatus& status, FileAction action,
                           const QString& path, qint64 limit = 0);

// A byte count as the messages show it: "4 MiB", "512 KiB", "100 バイト".
QString ByteCountText(qint64 bytes);
