#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace ranvelo {

// A day of the calendar, as the law dates its schedules: no time, no zone.
struct CivilDate {
  int year = 1;
  int month = 1;
  int day = 1;
  friend constexpr auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

// "YYYY-MM-DD", a real day of the Gregorian calendar; nothing otherwise.
std::optional<CivilDate> ParseIsoDate(std::string_view text);
std::string IsoDate(CivilDate date);       // 2025-10-01
std::string JapaneseDate(CivilDate date);  // 2025年10月1日

// Today in Japan (UTC+9, which has no summer time), the reference date when none is chosen.
CivilDate TodayInJapan();
// The time of day in Japan, "14:05:12": the statement's times, in the zone of its dates.
std::string TimeOfDayInJapan();

// One edition of a schedule: from when it applies (until the next one does) and what it rests
// on. A reference date before a schedule's first edition uses that edition.
struct Edition {
  CivilDate from;
  std::string_view basis;  // the statute or standard, in Japanese
};

}  // namespace ranvelo
