#pragma once

#include <QString>
#include <optional>
#include <string>

// Where a settings file named without a folder lies.
enum TDefaultDir {
  ddApplication,  // beside the executable (or the user's settings folder, below)
  ddWindows,      // the system's settings folder
  ddNone,         // the name as it is
};

// The settings component: settles the settings file's name and folder, and reads and writes
// whole numbers in it by section and key.
class TIniGT {
public:
  // `executablePath` is the program's own file; the settings file is named after it.
  explicit TIniGT(QString executablePath);

  TDefaultDir DefaultDir = ddApplication;
  QString FileName;  // empty: made from the executable's name

  // Settles the file's path from the settings above; the file is not opened here.
  void Loaded();
  QString path() const { return m_path; }

  // The stored value, or `defaultValue` when the file, section or key is missing, the file
  // cannot be read or the value is not a whole number.
  int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
  // Stores the value, creating the file, section or key as needed; the write is atomic.
  // Throws std::runtime_error when it fails, and without writing when the file exists but
  // cannot be read.
  void WriteInteger(const QString& section, const QString& key, int value);
  // A line of text (UTF-8 in the file), or `defaultValue` as above. Line ends written become
  // spaces, since a value is one line.
  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  void WriteString(const QString& section, const QString& key, const QString& value);

private:
  std::optional<std::string> Read(const QString& section, const QString& key) const;
  void Write(const QString& section, const QString& key, const std::string& value);

  QString m_executablePath;
  QString m_path;
};
