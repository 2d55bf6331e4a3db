#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's whole content atomically (see ranvelo::WriteFileAtomically): a failure
// (a full disk, a read-only file, a folder without write permission) leaves the old file as
// it was. Throws std::runtime_error with a message for the error box.
void SaveFileAtomically(const QString& path, const QByteArray& bytes);
