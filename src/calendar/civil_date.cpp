#include "calendar/civil_date.h"

#include <charconv>
#include <chrono>

#include "text/cat.h"

namespace ranvelo {

std::optional<CivilDate> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // Digits only: a sign would make "-001-01-01" the year -1; and there is no year 0.
  for (const std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
  }
  const auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
    int value = 0;
    const char* begin = text.data() + at;
    const auto [end, error] = std::from_chars(begin, begin + length, value);
    if (error != std::errc() || end != begin + length) return std::nullopt;
    return value;
  };
  const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
  if (!year || !month || !day || *year < 1) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year(*year),
                                        std::chrono::month(static_cast<unsigned>(*month)),
                                        std::chrono::day(static_cast<unsigned>(*day))};
  if (!ymd.ok()) return std::nullopt;
  return CivilDate{*year, *month, *day};
}

std::string ZeroPadded(int value, int width) {
  std::string digits = Decimal(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

std::string IsoDate(CivilDate date) {
  return ZeroPadded(date.year, 4) + "-" + ZeroPadded(date.month, 2) + "-" + ZeroPadded(date.day, 2);
}

std::string JapaneseDate(CivilDate date) {
  // A year of fewer than four digits reads as an era's year ("30年" as 平成30年): said as 西暦.
  return (date.year < 1000 ? "西暦" : "") + Decimal(date.year) + "年" + Decimal(date.month) + "月" +
         Decimal(date.day) + "日";
}

CivilDate DayBefore(CivilDate date) {
  using namespace std::chrono;
  const year_month_day before{
      sys_days{year_month_day{year(date.year), month(static_cast<unsigned>(date.month)),
                              day(static_cast<unsigned>(date.day))}} -
      days(1)};
  return {static_cast<int>(before.year()), static_cast<int>(static_cast<unsigned>(before.month())),
          static_cast<int>(static_cast<unsigned>(before.day()))};
}

namespace {
std::chrono::year_month_day Ymd(CivilDate date) {
  using namespace std::chrono;
  return {year(date.year), month(static_cast<unsigned>(date.month)),
          day(static_cast<unsigned>(date.day))};
}
CivilDate FromYmd(std::chrono::year_month_day ymd) {
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}
}  // namespace

CivilDate DayAfter(CivilDate date) {
  return DateOfDayNumber(DayNumber(date) + 1);
}

long DayNumber(CivilDate date) {
  return std::chrono::sys_days{Ymd(date)}.time_since_epoch().count();
}

CivilDate DateOfDayNumber(long days) {
  return FromYmd(std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}});
}

bool IsLeapYear(int year) {
  return std::chrono::year(year).is_leap();
}

long DaysCounted(CivilDate from, CivilDate to) {
  const long days = DayNumber(to) - DayNumber(from) + 1;
  return days > 0 ? days : 0;
}

CivilDate LastDayOfYears(CivilDate from, int years) {
  using namespace std::chrono;
  const year_month_day same{year(from.year + years), month(static_cast<unsigned>(from.month)),
                            day(static_cast<unsigned>(from.day))};
  if (same.ok()) return DateOfDayNumber(DayNumber(FromYmd(same)) - 1);
  const year_month_day_last last{year(from.year + years),
                                 month_day_last{month(static_cast<unsigned>(from.month))}};
  return FromYmd(year_month_day{last});
}

}  // namespace ranvelo
