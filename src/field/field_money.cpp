#include "field/field_money.h"

#include <cmath>
#include <stdexcept>

namespace ranvelo {

Money MoneyFromValue(FieldValue v) {
  // The product is formed in the extended format, as the field holds it; rintl then rounds
  // to the nearest integer with halves to even (the default rounding mode).
  const FieldValue scaled = v * static_cast<FieldValue>(Money::kRawPerYen);
  // 2^63 is exact in the extended format; the range is [-2^63, 2^63).
  constexpr FieldValue kLimit = 9223372036854775808.0L;
  const FieldValue rounded = std::rintl(scaled);
  if (!std::isfinite(rounded) || rounded >= kLimit || rounded < -kLimit) {
    throw std::range_error("金額が範囲を超えました");
  }
  return Money::FromRaw(static_cast<int64_t>(rounded));
}

FieldValue MoneyToValue(Money x) {
  // Both operands are exact in the extended format, so the one division rounds once.
  return static_cast<FieldValue>(x.raw()) / static_cast<FieldValue>(Money::kRawPerYen);
}

}  // namespace ranvelo
