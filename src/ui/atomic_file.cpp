#include "ui/atomic_file.h"

#include <QSaveFile>
#include <stdexcept>

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    throw std::runtime_error(QStringLiteral("ファイルを作成できません: %1\n%2")
                                 .arg(path, file.errorString())
                                 .toStdString());
  }
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    throw std::runtime_error(QStringLiteral("ファイルを書き込めません: %1\n%2")
                                 .arg(path, file.errorString())
                                 .toStdString());
  }
}
