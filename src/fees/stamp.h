#pragma once

#include "fees/edition.h"
#include "fees/working.h"
#include "money/money.h"

namespace ranvelo {

// Revenue stamps for six kinds of court filing, in the order of the window's fields.
struct StampFeeResult {
  Money complaint;
  Money appeal;         // 1.5 times the complaint fee
  Money final_appeal;   // 2 times the complaint fee
  Money payment_order;  // half the complaint fee
  Money land_lease;     // non-contentious land lease case, own schedule
  Money conciliation;   // petition for conciliation, own schedule
};

// The stamp fees for the value of the subject matter `amount`. The entry field never holds a
// negative amount; one is charged as 0.
StampFeeResult StampFees(Money amount);

// What the stamp fees rest on, and how each was reached, in the order of the window's fields.
// The day the program's earliest table of stamp fees applies from (2004-01-01).
inline constexpr CivilDate kStampFirstEdition{2004, 1, 1};
const Edition& StampEdition(CivilDate as_of);
CalculatorWorkings StampWorkings(Money amount, CivilDate as_of);

}  // namespace ranvelo
