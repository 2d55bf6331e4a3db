#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTextBrowser;

// The help request that runs a help macro; the program sends only this one.
inline constexpr int HELP_COMMAND = 258;

// A window of its own, beside the program, that shows one help document.
class HelpViewer : public QWidget {
  Q_OBJECT

public:
  HelpViewer();
  // Shows an HTML document, scrolled to its contents.
  void showDocument(const QString& path);
  // Reports, in this window, that the help file's document could not be found or understood.
  void showProblem(const QString& text);
  QString currentDocument() const { return m_document; }
  QString shownText() const;

private:
  QTextBrowser* m_browser;
  QString m_document;
};

// Stands in for the platform's help viewer: keeps the application's help file (the last one
// set) and answers help requests for it. A help file "name.hlp" is shown from the document
// "name.html" in the first of the help folders that holds it.
class HelpSystem : public QObject {
  Q_OBJECT

public:
  explicit HelpSystem(QStringList helpFolders, QObject* parent = nullptr);
  ~HelpSystem() override;

  void setHelpFile(const QString& name) { m_helpFile = name; }
  QString helpFile() const { return m_helpFile; }

  // A request with a command and its data, for the current help file. HELP_COMMAND with the
  // macro "contents()" opens the document at its contents; anything else is reported by the
  // viewer, never by the program.
  void helpCommand(int command, const QString& data);

  // The document that belongs to a help file, or an empty string when there is none.
  QString documentFor(const QString& helpFile) const;

  struct Request {
    QString file;
    int command = 0;
    QString data;
  };
  // The last request received; for tests and diagnostics.
  const Request& lastRequest() const { return m_last; }
  HelpViewer* viewer() const { return m_viewer; }

private:
  QStringList m_folders;
  QString m_helpFile;
  Request m_last;
  QPointer<HelpViewer> m_viewer;
};

// What a help button does: sets the application's help file and asks for its contents.
void ShowHelpContents(HelpSystem& help, const QString& helpFile);
