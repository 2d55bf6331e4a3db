#include "ui/IniGT.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <limits>

#include "ini/ini_file.h"
#include "ui/atomic_file.h"

namespace {

// A folder the user can write to and that is not where programs are installed: the folders
// under /usr and /opt are never the place for settings, even for root, who could write there.
bool IsPortableFolder(const QString& folder) {
  const bool installed = folder == QStringLiteral(RANVELO_INSTALLED_BINDIR) ||
                         folder.startsWith(QStringLiteral("/usr/")) ||
                         folder.startsWith(QStringLiteral("/opt/"));
  return !installed && QFileInfo(folder).isWritable();
}

}  // namespace

TIniGT::TIniGT(QString executablePath) : m_executablePath(std::move(executablePath)) {}

void TIniGT::Loaded() {
  const QFileInfo executable(m_executablePath);
  const QString name =
      FileName.isEmpty()
          ? QString::fromStdString(ranvelo::IniFileName(executable.fileName().toStdString()))
          : FileName;
  if (name.contains(QLatin1Char('/')) || DefaultDir == ddNone) {
    m_path = name;
    return;
  }
  QString folder;
  if (DefaultDir == ddWindows) {
    folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  } else if (IsPortableFolder(executable.absolutePath())) {
    // A portable copy or the build folder keeps its settings beside it.
    folder = executable.absolutePath();
  } else {
    folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  }
  m_path = QDir(folder).filePath(name);
}

int TIniGT::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
  QFile file(m_path);
  if (!file.open(QIODevice::ReadOnly)) return defaultValue;
  const QByteArray bytes = file.readAll();
  const ranvelo::IniDocument ini(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  const auto text = ini.Get(section.toStdString(), key.toStdString());
  if (!text) return defaultValue;
  const auto value = ranvelo::ParseIniInteger(*text);
  if (!value || *value > std::numeric_limits<int>::max() ||
      *value < std::numeric_limits<int>::min()) {
    return defaultValue;
  }
  return static_cast<int>(*value);
}

void TIniGT::WriteInteger(const QString& section, const QString& key, int value) {
  QByteArray bytes;
  QFile file(m_path);
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  file.close();
  ranvelo::IniDocument ini(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  ini.Set(section.toStdString(), key.toStdString(), std::to_string(value));
  const std::string out = ini.Bytes();
  QDir().mkpath(QFileInfo(m_path).absolutePath());
  WriteFileAtomically(m_path, QByteArray(out.data(), static_cast<qsizetype>(out.size())));
}
