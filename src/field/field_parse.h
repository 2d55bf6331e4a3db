#pragma once

#include <optional>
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
// The same, with no number where those rules read none (blank text reads 0).
std::optional<FieldValue> ReadFieldNumber(std::string_view text, char32_t leading_char = U' ');

// What a paste puts into a field: the number the field's rules read; where they read none, the
// amount the batch calculator and the web page read ("1,000万円", "\"1,234,567\"",
// "金1,234,567円也"), its sign and size taken as the field's rules take them (a minus kept for
// the field to drop, more digits than the field holds read for the field to cap); nothing
// where neither reads a number (the field then takes 0, and says so by a beep).
std::optional<FieldValue> ReadPastedNumber(std::string_view text, char32_t leading_char = U' ');

}  // namespace ranvelo
