// Reading pasted text as a number, then showing it under the settings the program uses:
// any input gives a number (or 0) and any value gives a short text; nothing may crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "field/field_format.h"
#include "field/field_parse.h"

namespace {

ranvelo::FieldSettings Settings(int max_digits, int fix_decimal, bool negative) {
  ranvelo::FieldSettings s;
  s.max_digits = max_digits;
  s.fix_decimal = fix_decimal;
  s.permit_negative = negative;
  s.zero_display = true;
  return s;
}

void CheckShown(long double value) {
  static const ranvelo::FieldSettings kSettings[] = {Settings(11, 0, false),
                                                     Settings(11, -1, false), Settings(9, -1, true),
                                                     Settings(11, 2, true)};
  for (const ranvelo::FieldSettings& s : kSettings) {
    const ranvelo::ShownValue shown = ranvelo::ShowValue(value, s);
    int digits = 0;
    for (char c : shown.text) digits += c >= '0' && c <= '9';
    // Rounding for display may carry into one more digit (9.99999999999 shows 10.0000000000).
    if (digits > s.max_digits + 1) std::abort();
    if (!s.permit_negative && shown.value < 0) std::abort();
    if (std::isfinite(value) && std::fabs(shown.value) > std::pow(10.0L, s.max_digits))
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const long double value = ranvelo::ReadNumberText(text);
  if (std::isnan(value)) std::abort();
  CheckShown(value);
  // The raw bytes as an extended value too: any bit pattern the field could be given.
  if (size >= sizeof(long double)) {
    long double raw;
    __builtin_memcpy(&raw, data, sizeof raw);
    if (!std::isnan(raw)) CheckShown(raw);
  }
  return 0;
}
