#include "ui/files/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "files/safe_file.h"
#include "ui/files/file_messages.h"

void SaveFileAtomically(const QString& path, const QByteArray& bytes) {
  const bool existed = QFileInfo::exists(path);
  const ranvelo::FileStatus status = ranvelo::WriteFileAtomically(
      QFile::encodeName(path).toStdString(),
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!status) {
    throw std::runtime_error(
        FileProblemMessage(status, existed ? FileAction::kSave : FileAction::kCreate, path)
            .toStdString());
  }
}
