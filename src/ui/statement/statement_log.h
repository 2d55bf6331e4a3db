#pragma once

#include <QObject>
#include <vector>

#include "statement/statement.h"

// The run's statement (計算書), shared by every window: the calculate buttons record into it,
// the statement window edits it, and any window may ask for the statement window.
class StatementLog : public QObject {
  Q_OBJECT

public:
  const ranvelo::Statement& statement() const { return m_statement; }
  // Records a calculation, stamped with the time of day in Japan.
  void record(ranvelo::StatementEntry entry);
  // Starts a new statement: every calculation so far is gone.
  void clear();
  // Removes the calculations at these indexes.
  void remove(std::vector<std::size_t> indexes);
  // Leaves a calculation out of the statement, or takes it in again.
  void setIncluded(std::size_t index, bool included);
  // Asks for the statement window to be shown.
  void open() { emit openRequested(); }

signals:
  // A calculation was added at the end.
  void added(std::size_t index);
  // Calculations were removed, at these indexes (from the last to the first).
  void removed(const std::vector<std::size_t>& indexes);
  // The statement was started afresh.
  void rearranged();
  // A calculation was left out or taken in again.
  void inclusionChanged(std::size_t index);
  void openRequested();

private:
  ranvelo::Statement m_statement;
};
