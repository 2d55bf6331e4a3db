#include "calendar/clock.h"

#include <atomic>
#include <cstdio>
#include <limits>

namespace ranvelo {
namespace {

constexpr std::chrono::hours kJapanOffset{9};

// The moment a test has fixed, in the system clock's ticks; none is the largest count.
constexpr Moment::rep kNotFixed = std::numeric_limits<Moment::rep>::max();
std::atomic<Moment::rep> g_fixed{kNotFixed};

}  // namespace

Moment Now() {
  const Moment::rep fixed = g_fixed.load(std::memory_order_relaxed);
  return fixed == kNotFixed ? std::chrono::system_clock::now() : Moment(Moment::duration(fixed));
}

FixedClock::FixedClock(Moment moment)
    : m_previous(g_fixed.exchange(moment.time_since_epoch().count())) {}

FixedClock::~FixedClock() {
  g_fixed.store(m_previous);
}

CivilDate DateInJapan(Moment moment) {
  using namespace std::chrono;
  const year_month_day ymd{floor<days>(moment + kJapanOffset)};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::string TimeOfDayInJapan(Moment moment) {
  using namespace std::chrono;
  const auto japan = floor<seconds>(moment + kJapanOffset);
  const hh_mm_ss time{japan - floor<days>(japan)};
  return ZeroPadded(static_cast<int>(time.hours().count()), 2) + ":" +
         ZeroPadded(static_cast<int>(time.minutes().count()), 2) + ":" +
         ZeroPadded(static_cast<int>(time.seconds().count()), 2);
}

Moment MomentInJapan(CivilDate date, int hour, int minute) {
  using namespace std::chrono;
  const sys_days day{year_month_day{year(date.year), month(static_cast<unsigned>(date.month)),
                                    std::chrono::day(static_cast<unsigned>(date.day))}};
  return Moment(day) + hours(hour) + minutes(minute) - kJapanOffset;
}

}  // namespace ranvelo
