#pragma once

namespace ranvelo {

// How a numeric field shows and takes its value. The defaults are the field's own; a window
// sets what differs before the field is first shown.
struct FieldSettings {
  int max_digits = 9;    // integer and fraction digits together; also caps the value
  int fix_decimal = -1;  // decimals shown; 0 whole numbers only; -1 not fixed
  bool permit_negative = true;
  bool zero_display = false;     // zero shows as "0" rather than nothing
  bool put_comma = true;         // group the integer part in threes
  char32_t leading_char = U' ';  // a space means none
  bool del_all_clear = false;    // Delete sets 0 even without a selection
};

}  // namespace ranvelo
