#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calendar/civil_date.h"
#include "fees/firmness.h"
#include "money/money.h"

namespace ranvelo {

// The statutory rates of interest and late-payment damages, as data with their periods and
// sources: the civil rate (民法404条), and the commercial rate (旧商法514条) for commercial debts
// in default before the reform. A claim takes the rate in force on the day its interest first
// arose or its debtor first fell into default (民法419条1項; 改正附則15条1項, 17条3項).

enum class StatutoryKind { kCivil, kCommercial };

struct StatutoryRatePeriod {
  StatutoryKind kind;
  std::optional<CivilDate> from;  // none: since before any day the program is asked
  std::optional<CivilDate> to;    // the last day; none: still in force, its end not yet known
  Rate rate;                      // per year
  std::string_view basis;         // "民法404条2項"
  Firmness firmness;
  std::string_view sources;
};

std::span<const StatutoryRatePeriod> StatutoryRatePeriods();

// The rate of that kind for a claim whose default (or interest) began on `day`: a commercial
// debt in default from 2020-04-01 on has no rate of its own and takes the civil one, which the
// answer says. None where the day is past every period the program knows.
struct StatutoryRate {
  Rate rate;
  const StatutoryRatePeriod* period;
  std::string said;  // "法定利率 年3%（民法404条2項、2020年4月1日から2023年3月31日まで）"
};
std::optional<StatutoryRate> StatutoryRateOn(CivilDate day, StatutoryKind kind);
// What is said when no rate is known for that day: "2029年4月1日以後の法定利率は…".
std::string UnknownStatutoryRate(CivilDate day);

// The caps of 利息制限法 for a principal: interest (1条) and damages (4条1項, 1.46 times).
struct InterestCaps {
  Rate interest;
  Rate damages;
  std::string band;  // "10万円以上100万円未満"
};
InterestCaps InterestCapsFor(Money principal);

// "年14.6%", "年3%", "年26.28%": a rate per year as a complaint writes it in percent.
std::string AnnualRateText(Rate rate);

}  // namespace ranvelo
