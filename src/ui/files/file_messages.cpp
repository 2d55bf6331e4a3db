#include "ui/files/file_messages.h"

#include <cstring>

using ranvelo::FileProblem;

QString ByteCountText(qint64 bytes) {
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) {
    return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
  }
  if (bytes >= 1024 && bytes % 1024 == 0) return QStringLiteral("%1 KiB").arg(bytes / 1024);
  return QStringLiteral("%1 バイト").arg(bytes);
}

QString FileProblemMessage(const ranvelo::FileStatus& status, FileAction action,
                           const QString& path, qint64 limit) {
  const bool open = action == FileAction::kOpen;
  // A failed save never touches the old file: say so, since that is what the user fears, but
  // only where there was one.
  const QString kept = action == FileAction::kSave
                           ? QStringLiteral("\n元のファイルは変更されていません。")
                           : QString();
  QString what;
  switch (status.problem) {
    case FileProblem::kNone:
      return {};
    case FileProblem::kMissing:
      what = open ? QStringLiteral("ファイルが見つかりません。")
                  : QStringLiteral("保存先のフォルダーが見つかりません。");
      break;
    case FileProblem::kNotRegular:
      what = open ? QStringLiteral(
                        "通常のファイルではないため開けません"
                        "（フォルダー、デバイス、名前付きパイプなど）。")
                  : QStringLiteral(
                        "通常のファイルではないため保存できません"
                        "（フォルダー、デバイス、名前付きパイプなど）。");
      break;
    case FileProblem::kTooLarge:
      what = QStringLiteral("ファイルが大きすぎます（%1 まで）。").arg(ByteCountText(limit));
      break;
    case FileProblem::kNoPermission:
      what = open ? QStringLiteral("このファイルを読む権限がありません。")
                  : QStringLiteral("このフォルダーにファイルを保存する権限がありません。");
      break;
    case FileProblem::kReadOnlyFile:
      what = QStringLiteral("ファイルが読み取り専用のため保存できません。") + kept;
      break;
    case FileProblem::kReadOnlyFileSystem:
      what = QStringLiteral("読み取り専用のドライブのため保存できません。") + kept;
      break;
    case FileProblem::kDiskFull:
      what = QStringLiteral(
                 "ディスクがいっぱいのため保存できません。"
                 "空き領域を作ってから、もう一度保存してください。") +
             kept;
      break;
    case FileProblem::kFileSizeLimit:
      what = QStringLiteral("ファイルの大きさの上限を超えるため保存できません。") + kept;
      break;
    case FileProblem::kNoMemory:
      what = QStringLiteral("メモリが足りません。");
      break;
    case FileProblem::kOther:
      what = (open ? QStringLiteral("ファイルを読み込めません。")
                   : QStringLiteral("ファイルを保存できません。") + kept) +
             QStringLiteral("\n（%1）")
                 .arg(QString::fromLocal8Bit(std::strerror(status.error_number)));
      break;
  }
  return what + QStringLiteral("\n") + path;
}
