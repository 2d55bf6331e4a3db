#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "calendar/clock.h"
#include "fees/edition.h"

// The date whose schedules every window calculates by: today in Japan, unless the user chose
// another day (in the statement window). Owned by the application, shared by its windows.
class ReferenceDate : public QObject {
  Q_OBJECT

public:
  // The chosen day, or today in Japan.
  ranvelo::CivilDate current() const { return m_chosen.value_or(ranvelo::TodayInJapan()); }
  // Whether the windows calculate by a day other than today.
  bool isOtherThanToday() const { return current() != ranvelo::TodayInJapan(); }
  void choose(ranvelo::CivilDate date);
  void useToday();

  // What a window's title adds while the date is not today ("　［基準日 2025年9月30日］"),
  // so that a past or future date is never out of sight; empty otherwise.
  QString titleNote() const;

signals:
  void changed();

private:
  std::optional<ranvelo::CivilDate> m_chosen;
};

class QWidget;
// Gives `window` the title `title`, followed by the reference date whenever it is not today.
void ShowReferenceDateInTitle(QWidget* window, ReferenceDate& date, const QString& title);
