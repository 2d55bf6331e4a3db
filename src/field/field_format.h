#pragma once

#include <optional>
#include <string>

#include "field/field_settings.h"
#include "field/field_value.h"

namespace ranvelo {

// What a field shows for a value, and the value it then holds (the sign and cap rules may
// change it; a value too small to show keeps its small number).
struct ShownValue {
  FieldValue value;
  std::string text;  // UTF-8
  int decimals;      // decimals in the text; digits of the shown number count from here
};

// The text of a value: sign, limits, zero, cap, decimals, text. Display rounds halves away from
// zero on the value's first 18 significant digits; the value itself is never rounded.
// `typed_decimals`, while the user types a fraction, shows exactly that many decimals
// (0 shows the number followed by the point).
ShownValue ShowValue(FieldValue value, const FieldSettings& settings,
                     std::optional<int> typed_decimals = std::nullopt);

// The ungrouped decimal text of |value| rounded half away from zero to `decimals` places
// (on its first 18 significant digits): "12", "12.50". Never a sign.
std::string FixedDigits(FieldValue value, int decimals);

}  // namespace ranvelo
