#pragma once

#include <QPrinter>
#include <QString>
#include <memory>
#include <optional>

#include "fees/edition.h"
#include "ui/statement_log.h"

class Dialogs;
class HelpSystem;

// What the windows share for the whole run: the dialogs, the help viewer with the
// application's help file, and the current printer with its settings. Passed to each window.
struct AppContext {
  Dialogs& dialogs;
  HelpSystem& help;
  QString aboutText;       // the two lines of the about box
  QString executablePath;  // the settings file is named after it and lies beside it

  // The platform's current printer, made on first use (querying printers takes time).
  QPrinter& printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
  }
  std::unique_ptr<QPrinter> m_printer;

  // The date whose schedules the calculators use: today in Japan unless one was chosen.
  ranvelo::CivilDate referenceDate() const {
    return chosenReferenceDate.value_or(ranvelo::TodayInJapan());
  }
  std::optional<ranvelo::CivilDate> chosenReferenceDate;

  // The run's statement, made on first use.
  StatementLog& statementLog() {
    if (!m_statementLog) m_statementLog = std::make_unique<StatementLog>();
    return *m_statementLog;
  }
  std::unique_ptr<StatementLog> m_statementLog;
};
