#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "calendar/civil_date.h"

namespace ranvelo {

// How a stretch of days is turned into years: the whole years from its first day count at the
// annual rate, then the remaining days each by its divisor. A convention is a small named
// object; the program knows two.
struct DayCount {
  std::string_view word;    // as ranvelo-calc and the page name it: "courts", "365"
  std::string_view name;    // as the working names it
  std::string_view rule;    // one sentence: how a remaining day is divided
  bool leap_days_over_366;  // a remaining day in a leap year counts 1/366 (Actual/Actual ISDA)

  // What one remaining day of `year` counts for: 1/365 or 1/366.
  int DaysInYear(int year) const { return leap_days_over_366 && IsLeapYear(year) ? 366 : 365; }
};

// The courts' way (the execution offices' handout 「利息・損害金の計算について」): whole years
// at the annual rate, the days left by the day, over 366 in a leap year and 365 otherwise.
const DayCount& CourtsDayCount();
// A contract's 365 days: the days left all over 365, leap years too.
const DayCount& Fixed365DayCount();
std::span<const DayCount* const> DayCounts();
const DayCount* FindDayCount(std::string_view word);

// One piece of a stretch: its whole years, or days all of one divisor.
struct StretchPiece {
  CivilDate from;
  CivilDate to;
  int years = 0;    // whole years; 0 for days
  long days = 0;    // days over `divisor`; 0 for whole years
  int divisor = 0;  // 365 or 366; 0 for whole years
};
// A stretch from `from` to `to` (both counted) in pieces: its whole years, then its remaining
// days by calendar year where their divisors differ.
std::vector<StretchPiece> PiecesOfStretch(CivilDate from, CivilDate to, const DayCount& count);

}  // namespace ranvelo
