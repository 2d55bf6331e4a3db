#include "ui/notes_file.h"

#include <QFile>
#include <QLocale>
#include <stdexcept>

#include "files/safe_file.h"
#include "textfile/notes_codec.h"
#include "textfile/notes_limits.h"
#include "ui/file_messages.h"

namespace {

[[noreturn]] void Fail(const QString& message) {
  throw std::runtime_error(message.toStdString());
}

QString Count(std::size_t n) {
  return QLocale(QLocale::Japanese, QLocale::Japan).toString(static_cast<qulonglong>(n));
}

}  // namespace

LoadedNotes ReadNotesFile(const QString& path) {
  const ranvelo::FileContent file =
      ranvelo::ReadRegularFile(QFile::encodeName(path).toStdString(), ranvelo::kMaxNotesBytes);
  if (!file.status) {
    Fail(FileProblemMessage(file.status, FileAction::kOpen, path,
                            static_cast<qint64>(ranvelo::kMaxNotesBytes)));
  }
  const ranvelo::DecodedNotes decoded = ranvelo::DecodeNotes(file.bytes);
  const ranvelo::NotesShape shape = ranvelo::MeasureNotes(decoded.text);
  switch (ranvelo::ExceededNotesLimit(shape)) {
    case ranvelo::NotesLimit::kLines:
      Fail(QStringLiteral(
               "行が多すぎるため、メモに読み込めません（%1 行まで。このファイルは %2 行）。\n%3")
               .arg(Count(ranvelo::kMaxNotesLines), Count(shape.lines), path));
    case ranvelo::NotesLimit::kLineLength:
      Fail(QStringLiteral("長すぎる行があるため、メモに読み込めません（1 行 %1 文字まで。"
                          "このファイルの最も長い行は %2 文字）。\n%3")
               .arg(Count(ranvelo::kMaxNotesLineLength), Count(shape.longest_line), path));
    case ranvelo::NotesLimit::kNone:
      break;
  }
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
