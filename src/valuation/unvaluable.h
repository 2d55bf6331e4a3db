#pragma once

#include <string>

#include "calendar/civil_date.h"
#include "money/money.h"

namespace ranvelo {

// The value the law deems a claim to have where it cannot be calculated; the fee rules (the
// stamps on it, a divorce suit) and the claim rules (a claim not about property) both stand on
// it. A claim whose value cannot be calculated, or that is not about property, counts as this much
// (民事訴訟費用等に関する法律 4条2項 as amended in 2003) from this day; the earlier figure is not
// confirmed.
inline constexpr Money kUnvaluableClaim = Money::Yen(1'600'000);
inline constexpr CivilDate kUnvaluableClaimFrom{2004, 4, 1};
// Before it the claim counted as 950,000 yen (4条2項 before 平成15年法律第128号, whose 附則1条
// keeps the change to 2004-04-01); since when 950,000 applied is not confirmed.
inline constexpr Money kUnvaluableClaimBefore2004 = Money::Yen(950'000);
// The deemed value on a day, and what it rests on.
struct UnvaluableValue {
  Money value;
  std::string basis;
  bool start_known;
};
UnvaluableValue UnvaluableClaimOn(CivilDate as_of);

}  // namespace ranvelo
