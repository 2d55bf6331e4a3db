/*
 * Holds the two day-count conventions as constants and cuts a stretch of days into the pieces
 * interest is computed on. The conventions are handed out as references or pointers to those same
 * constants, so they can be told apart by address. PiecesOfStretch asks the chosen one for the
 * divisor of the remaining days.
 */
#include "interest/day_count.h"

#include <array>

namespace ranvelo {
namespace {

constexpr DayCount kCourts{"courts", "裁判所の計算方法",
                           "1年に満たない日数は日割りで、うるう年の日は366日、その他の日は"
                           "365日で割ります",
                           true};
constexpr DayCount kFixed365{"365", "1年を365日とする計算（契約の定め）",
                             "1年に満たない日数は、うるう年の日も365日で割ります", false};
constexpr std::array<const DayCount*, 2> kAll = {&kCourts, &kFixed365};

}  // namespace

const DayCount& CourtsDayCount() {
  return kCourts;
}
const DayCount& Fixed365DayCount() {
  return kFixed365;
}
std::span<const DayCount* const> DayCounts() {
  return kAll;
}

const DayCount* FindDayCount(std::string_view word) {
  for (const DayCount* c : kAll) {
    if (c->word == word) return c;
  }
  return nullptr;
}

std::vector<StretchPiece> PiecesOfStretch(CivilDate from, CivilDate to, const DayCount& count) {
  std::vector<StretchPiece> pieces;
  if (to < from) return pieces;
  // Counts the whole years that fit: 2021-08-02 to 2023-08-15 gives 2, ending 2023-08-01, and
  // leaves 14 days.
  int years = 0;
  while (!(to < LastDayOfYears(from, years + 1))) ++years;
  CivilDate rest = from;
  if (years > 0) {
    const CivilDate end = LastDayOfYears(from, years);
    pieces.push_back({from, end, years, 0, 0});
    if (end == to) return pieces;
    rest = DayAfter(end);
  }
  // The remaining days, less than a year: at most two calendar years, split where the divisor
  // changes at a new year.
  while (!(to < rest)) {
    const CivilDate year_end{rest.year, 12, 31};
    const CivilDate end = to < year_end ? to : year_end;
    const int divisor = count.DaysInYear(rest.year);
    // A whole-years piece has divisor 0, so days are never merged into it. From 2023-12-01 to
    // 2024-01-31, kFixed365 gives one piece of 62 days, kCourts 31 over 365 and 31 over 366.
    if (!pieces.empty() && pieces.back().divisor == divisor) {
      pieces.back().to = end;
      pieces.back().days += DaysCounted(rest, end);
    } else {
      pieces.push_back({rest, end, 0, DaysCounted(rest, end), divisor});
    }
    rest = DayAfter(end);
  }
  return pieces;
}

}  // namespace ranvelo
