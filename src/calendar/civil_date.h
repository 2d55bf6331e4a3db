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
std::string IsoDate(CivilDate date);  // 2025-10-01
// A whole number of at least `width` digits, zeros before it: ZeroPadded(7, 2) is "07".
std::string ZeroPadded(int value, int width);
std::string JapaneseDate(CivilDate date);  // 2025年10月1日
// The day before a real day (the last day a schedule applies before the next one begins).
CivilDate DayBefore(CivilDate date);
CivilDate DayAfter(CivilDate date);
// The days from 1970-01-01 to a real day (negative before it), and back.
long DayNumber(CivilDate date);
CivilDate DateOfDayNumber(long days);
bool IsLeapYear(int year);
// The days from `from` to `to`, both counted: 1 for one day, 0 when `to` is before `from`.
long DaysCounted(CivilDate from, CivilDate to);
// The last day of `years` whole years that begin on `from` (民法143条2項): the day before the
// same month and day that many years on, or, where that year has no such day (29 February),
// the last day of its month. 2021-08-02 and 2 years: 2023-08-01; 2020-02-29 and 1: 2021-02-28.
CivilDate LastDayOfYears(CivilDate from, int years);

}  // namespace ranvelo
