#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "money/money.h"

namespace ranvelo::testing_support {

// "69135.5" or "1,234,567" as Money, read by hand so that fee tests do not lean on the
// program's own parser. At most four decimals.
inline Money M(std::string_view text) {
  std::string digits;
  int decimals = -1;
  bool negative = false;
  for (char c : text) {
    if (c == ',') continue;
    if (c == '-') {
      negative = true;
    } else if (c == '.') {
      decimals = 0;
    } else {
      digits += c;
      if (decimals >= 0) ++decimals;
    }
  }
  int64_t raw = std::stoll(digits);
  for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) raw *= 10;
  return Money::FromRaw(negative ? -raw : raw);
}

}  // namespace ranvelo::testing_support
