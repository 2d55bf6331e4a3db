#include "ui/statement/statement_log.h"

#include <algorithm>
#include <functional>

#include "calendar/clock.h"

void StatementLog::record(ranvelo::StatementEntry entry) {
  entry.time = ranvelo::TimeOfDayInJapan();
  m_statement.Add(std::move(entry));
  emit added(m_statement.entries().size() - 1);
}

void StatementLog::clear() {
  m_statement.Clear();
  emit rearranged();
}

void StatementLog::remove(std::vector<std::size_t> indexes) {
  // From the last, so that the indexes still to go keep their places.
  std::sort(indexes.begin(), indexes.end(), std::greater<>());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  if (indexes.empty()) return;
  for (std::size_t index : indexes) m_statement.Remove(index);
  emit removed(indexes);
}

void StatementLog::setIncluded(std::size_t index, bool included) {
  if (m_statement.entries().at(index).included == included) return;
  m_statement.SetIncluded(index, included);
  emit inclusionChanged(index);
}
