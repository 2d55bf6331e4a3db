#pragma once

#include <limits>

namespace ranvelo {

// A numeric field's value: an 80-bit extended binary float of yen (long double on this
// compiler), exactly as last set or typed; never rounded for display.
using FieldValue = long double;
static_assert(std::numeric_limits<FieldValue>::digits == 64,
              "field values need the 80-bit extended format (64-bit significand)");

}  // namespace ranvelo
