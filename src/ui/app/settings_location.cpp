#include "ui/app/settings_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <limits>
#include <stdexcept>

#include "files/safe_file.h"
#include "ini/ini_file.h"
#include "ui/files/atomic_file.h"

namespace {

// A folder the user can write to and that is not where programs are installed: the folders
// under /usr and /opt are never the place for settings, even for root, who could write there.
bool IsPortableFolder(const QString& folder) {
  const bool installed = folder == QStringLiteral(RANVELO_INSTALLED_BINDIR) ||
                         folder.startsWith(QStringLiteral("/usr/")) ||
                         folder.startsWith(QStringLiteral("/opt/"));
  return !installed && QFileInfo(folder).isWritable();
}

// Settings files are a few lines; one larger than this is not one the program could have made.
constexpr std::uint64_t kMaxSettingsBytes = 1024 * 1024;

ranvelo::FileContent ReadSettings(const QString& path) {
  return ranvelo::ReadRegularFile(QFile::encodeName(path).toStdString(), kMaxSettingsBytes);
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

std::optional<std::string> TIniGT::Read(const QString& section, const QString& key) const {
  const ranvelo::FileContent file = ReadSettings(m_path);
  if (!file.status) return std::nullopt;
  return ranvelo::IniDocument(file.bytes).Get(section.toStdString(), key.toStdString());
}

QString TIniGT::ReadString(const QString& section, const QString& key,
                           const QString& defaultValue) const {
  const auto text = Read(section, key);
  return text ? QString::fromStdString(*text) : defaultValue;
}

void TIniGT::WriteString(const QString& section, const QString& key, const QString& value) {
  QString line = value;
  line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  Write(section, key, line.toStdString());
}

int TIniGT::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
  const auto text = Read(section, key);
  if (!text) return defaultValue;
  const auto value = ranvelo::ParseIniInteger(*text);
  if (!value || *value > std::numeric_limits<int>::max() ||
      *value < std::numeric_limits<int>::min()) {
    return defaultValue;
  }
  return static_cast<int>(*value);
}

void TIniGT::WriteInteger(const QString& section, const QString& key, int value) {
  Write(section, key, std::to_string(value));
}

void TIniGT::Write(const QString& section, const QString& key, const std::string& value) {
  // A file that exists but cannot be read (no permission, not a regular file, too large) is
  // not written either: rewriting it from nothing would lose what it holds.
  const ranvelo::FileContent file = ReadSettings(m_path);
  if (!file.status && file.status.problem != ranvelo::FileProblem::kMissing) {
    throw std::runtime_error("the settings file cannot be read");
  }
  ranvelo::IniDocument ini(file.bytes);
  ini.Set(section.toStdString(), key.toStdString(), value);
  const std::string out = ini.Bytes();
  QDir().mkpath(QFileInfo(m_path).absolutePath());
  SaveFileAtomically(m_path, QByteArray(out.data(), static_cast<qsizetype>(out.size())));
}
