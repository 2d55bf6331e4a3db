#pragma once

#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "fees/calculators.h"
#include "money/money.h"
#include "ui/app/reference_date.h"
#include "ui/statement/statement_log.h"

class Dialogs;
class HelpSystem;

// What the windows share for the whole run: the dialogs, the help viewer with the
// application's help file, the current printer with its settings, the reference date and the
// statement. Passed to each window.
class AppContext {
public:
  AppContext(Dialogs& dialogs, HelpSystem& help, QString aboutText, QString executablePath)
      : m_dialogs(dialogs),
        m_help(help),
        m_aboutText(std::move(aboutText)),
        m_executablePath(std::move(executablePath)) {}

  Dialogs& dialogs() const { return m_dialogs; }
  HelpSystem& help() const { return m_help; }
  // The two lines of the about box.
  const QString& aboutText() const { return m_aboutText; }
  // The settings file is named after it and lies beside it.
  const QString& executablePath() const { return m_executablePath; }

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

  // Shows the dialog of the court fees worked out by hand, with `amount` as its amount while
  // none is typed there; the main window says how.
  void openCourtSums(ranvelo::Money amount = ranvelo::Money()) const {
    if (m_openCourtSums) m_openCourtSums(amount);
  }
  void setCourtSumsOpener(std::function<void(ranvelo::Money)> open) {
    m_openCourtSums = std::move(open);
  }

  // Shows the dialog of a suit's value from its claims; the main window says how.
  void openClaimValue() const {
    if (m_openClaimValue) m_openClaimValue();
  }
  void setClaimValueOpener(std::function<void()> open) { m_openClaimValue = std::move(open); }
  // Shows the dialog of a calculator with a form of its own, with `amount` as its first amount
  // field's where one is given; the main window says how.
  void openForm(const ranvelo::Calculator& calculator,
                std::optional<ranvelo::Money> amount = std::nullopt) const {
    if (m_openForm) m_openForm(calculator, amount);
  }
  void setFormOpener(
      std::function<void(const ranvelo::Calculator&, std::optional<ranvelo::Money>)> open) {
    m_openForm = std::move(open);
  }
  // Puts a claim's value into the stamp calculator's field and calculates it there.
  void calculateStamps(ranvelo::Money value) const {
    if (m_calculateStamps) m_calculateStamps(value);
  }
  void setStampCalculator(std::function<void(ranvelo::Money)> calculate) {
    m_calculateStamps = std::move(calculate);
  }

private:
  Dialogs& m_dialogs;
  HelpSystem& m_help;
  const QString m_aboutText;
  const QString m_executablePath;
  std::unique_ptr<QPrinter> m_printer;
  ReferenceDate m_referenceDate;
  std::unique_ptr<StatementLog> m_statementLog;
  std::function<void(ranvelo::Money)> m_openCourtSums;
  std::function<void()> m_openClaimValue;
  std::function<void(const ranvelo::Calculator&, std::optional<ranvelo::Money>)> m_openForm;
  std::function<void(ranvelo::Money)> m_calculateStamps;
};
