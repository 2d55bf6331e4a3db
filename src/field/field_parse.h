#pragma once

#include <string_view>

#include "field/field_value.h"

namespace ranvelo {

// Reads pasted text (UTF-8) as a field value; anything that is not a number gives 0:
// white space around it (spaces, tabs, U+3000, line ends) is dropped; full-width characters
// read as half-width; a leading "$" or yen sign is dropped (or the
// field's leading character, when it has one); commas must group the integer part in threes;
// then an optional sign, digits and an optional point with digits. "1,234,567" reads 1234567;
// "1234,567", "12,34" and words read 0. The separators are always "," and ".".
FieldValue ReadNumberText(std::string_view text, char32_t leading_char = U' ');

}  // namespace ranvelo
