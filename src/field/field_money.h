#pragma once

#include "field/field_value.h"
#include "money/money.h"

namespace ranvelo {

// Between a numeric field's value and the exact amounts of the schedules.

// raw = v * 10,000 formed in the extended format, then rounded to the nearest integer with
// halves to even. Throws std::range_error for a value outside Money's range or not finite.
Money MoneyFromValue(FieldValue v);
// raw / 10,000, rounded to the nearest extended number. Exact for whole yen.
FieldValue MoneyToValue(Money x);

}  // namespace ranvelo
