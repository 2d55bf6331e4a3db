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
// The day before a real day (the last day a schedule applies before the next one begins).
CivilDate DayBefore(CivilDate date);

}  // namespace ranvelo
