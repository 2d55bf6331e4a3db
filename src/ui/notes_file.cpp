#include "ui/notes_file.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "textfile/notes_codec.h"

namespace {

[[noreturn]] void Fail(const QString& message) {
  throw std::runtime_error(message.toStdString());
}

}  // namespace

LoadedNotes ReadNotesFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Fail(QStringLiteral("ファイルを開けません: %1\n%2").arg(path, file.errorString()));
  }
  if (file.size() > kMaxNotesFileBytes) {
    Fail(QStringLiteral("ファイルが大きすぎます（64 MiB まで）: %1").arg(path));
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    Fail(QStringLiteral("ファイルを読み込めません: %1\n%2").arg(path, file.errorString()));
  }
  const ranvelo::DecodedNotes decoded = ranvelo::DecodeNotes(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return {QString::fromStdString(decoded.text), decoded.had_invalid_bytes};
}

bool EncodeNotes(const QString& text, QByteArray& cp932) {
  const auto bytes = ranvelo::EncodeNotesCp932(text.toStdString());
  if (!bytes) return false;
  cp932 = QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
  return true;
}

QByteArray EncodeNotesAsUtf8(const QString& text) {
  const std::string bytes = ranvelo::EncodeNotesUtf8(text.toStdString());
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
