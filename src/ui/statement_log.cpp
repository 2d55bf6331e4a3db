#include "ui/statement_log.h"

#include <QTime>

void StatementLog::record(ranvelo::StatementEntry entry) {
  entry.time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
  m_statement.Add(std::move(entry));
  emit changed();
}
