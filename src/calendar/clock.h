#pragma once

#include <chrono>
#include <string>

#include "calendar/civil_date.h"

namespace ranvelo {

// The program's one reading of the time: today's reference date, a statement's date and the
// times of its calculations all ask here, so that a test can fix the moment.
using Moment = std::chrono::system_clock::time_point;
Moment Now();

// While one lives, Now answers its moment (a test's clock); the one before is back after it.
class FixedClock {
public:
  explicit FixedClock(Moment moment);
  ~FixedClock();
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

private:
  Moment::rep m_previous;
};

// The day and the time of day ("14:05:12") in Japan (UTC+9, which has no summer time).
CivilDate DateInJapan(Moment moment);
std::string TimeOfDayInJapan(Moment moment);
// That day at that time in Japan.
Moment MomentInJapan(CivilDate date, int hour = 0, int minute = 0);

// Today in Japan, the reference date when none is chosen, and the time of day there now.
inline CivilDate TodayInJapan() {
  return DateInJapan(Now());
}
inline std::string TimeOfDayInJapan() {
  return TimeOfDayInJapan(Now());
}

}  // namespace ranvelo
