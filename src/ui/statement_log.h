#pragma once

#include <QObject>

#include "statement/statement.h"

// The run's statement (計算書), shared by every window: the calculate buttons record into it,
// and any window may ask for the statement window.
class StatementLog : public QObject {
  Q_OBJECT

public:
  const ranvelo::Statement& statement() const { return m_statement; }
  // Records a calculation, stamped with the time of day.
  void record(ranvelo::StatementEntry entry);
  // Asks for the statement window to be shown.
  void open() { emit openRequested(); }

signals:
  void changed();
  void openRequested();

private:
  ranvelo::Statement m_statement;
};
