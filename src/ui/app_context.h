#pragma once

#include <QPrinter>
#include <QString>
#include <memory>

#include "ui/reference_date.h"
#include "ui/statement_log.h"

class Dialogs;
class HelpSystem;

// What the windows share for the whole run: the dialogs, the help viewer with the
// application's help file, the current printer with its settings, the reference date and the
// statement. Passed to each window.
class AppContext {
public:
  AppContext(Dialogs& dialogBoxes, HelpSystem& helpSystem, QString about, QString executable)
      : dialogs(dialogBoxes),
        help(helpSystem),
        aboutText(std::move(about)),
        executablePath(std::move(executable)) {}

  Dialogs& dialogs;
  HelpSystem& help;
  const QString aboutText;       // the two lines of the about box
  const QString executablePath;  // the settings file is named after it and lies beside it

  // The platform's current printer, made on first use (querying printers takes time). It
  // keeps the user's choices from one print to the next.
  QPrinter& printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
  }

  // The date whose schedules the calculators use.
  ReferenceDate& referenceDate() { return m_referenceDate; }

  // The run's statement, made on first use.
  StatementLog& statementLog() {
    if (!m_statementLog) m_statementLog = std::make_unique<StatementLog>();
    return *m_statementLog;
  }

private:
  std::unique_ptr<QPrinter> m_printer;
  ReferenceDate m_referenceDate;
  std::unique_ptr<StatementLog> m_statementLog;
};
