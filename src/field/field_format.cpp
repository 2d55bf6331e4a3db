#include "field/field_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "field/field_value.h"

namespace ranvelo {
namespace {

// The extended format carries about 19 decimal digits; its first 18 are what a field shows.
constexpr int kSignificantDigits = 18;
// With decimals not fixed, at most this many are shown.
constexpr int kMaxFreeDecimals = 14;

// |v| as 18 significant decimal digits and the power of ten of the first one.
struct Decimal {
  std::string digits;  // exactly 18, the first nonzero unless v is 0
  int exponent;        // v = 0.d1d2... * 10^(exponent + 1)
};

Decimal ToDecimal(FieldValue v) {
  std::array<char, 64> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(v),
                                    std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view s(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  Decimal d;
  d.digits.reserve(kSignificantDigits);
  std::size_t i = 0;
  for (; i < s.size() && s[i] != 'e'; ++i) {
    if (s[i] != '.') d.digits.push_back(s[i]);
  }
  d.exponent = 0;
  std::from_chars(s.data() + i + 1 + (s[i + 1] == '+' ? 1 : 0), s.data() + s.size(), d.exponent);
  return d;
}

// The decimal text of |v| rounded half away from zero to `decimals` places: integer digits
// (at least "0"), then the point and the decimals when decimals > 0.
std::string RoundedText(FieldValue v, int decimals) {
  const Decimal d = ToDecimal(v);
  // Digit k of d.digits has the place value 10^(exponent - k). Keep places down to 10^-decimals.
  const int keep = d.exponent + decimals + 1;  // digits of d.digits that stay
  std::string kept;                            // the kept digits, as an integer of places
  if (keep > 0) {
    kept = d.digits.substr(0, static_cast<std::size_t>(std::min(keep, kSignificantDigits)));
    kept.append(static_cast<std::size_t>(std::max(0, keep - kSignificantDigits)), '0');
  }
  const bool round_up = keep >= 0 && keep < kSignificantDigits && d.digits[keep] >= '5';
  if (round_up) {
    int i = static_cast<int>(kept.size()) - 1;
    for (; i >= 0 && kept[i] == '9'; --i) kept[i] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {
      kept.insert(kept.begin(), '1');
    }
  }
  // Pad on the left so that there is at least one integer digit.
  if (static_cast<int>(kept.size()) < decimals + 1) {
    kept.insert(0, static_cast<std::size_t>(decimals + 1) - kept.size(), '0');
  }
  if (decimals > 0) kept.insert(kept.size() - static_cast<std::size_t>(decimals), 1, '.');
  return kept;
}

FieldValue Pow10(int n) {
  return std::pow(10.0L, static_cast<FieldValue>(n));
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Number of decimals shown when they are not fixed: at most 14, at most 18 significant
// digits, no trailing zeros, and cut to MaxDigits + 1 characters when longer.
int FreeDecimals(FieldValue a, int max_digits) {
  const auto count = [](const std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return 0;
    std::size_t end = text.find_last_not_of('0');
    if (end == point) return 0;
    return static_cast<int>(end - point);
  };
  std::string text = RoundedText(a, kMaxFreeDecimals);
  int decimals = count(text);
  text = RoundedText(a, decimals);
  const auto limit = static_cast<std::size_t>(max_digits + 1);
  if (decimals > 0 && text.size() > limit) {
    text.resize(limit);
    decimals = count(text);
  }
  return decimals;
}

}  // namespace

std::string FixedDigits(FieldValue value, int decimals) {
  return RoundedText(value, decimals);
}

ShownValue ShowValue(FieldValue value, const FieldSettings& s, std::optional<int> typed_decimals) {
  // 1. Sign.
  if (value < 0 && !s.permit_negative) value = -value;
  const bool negative = value < 0;
  FieldValue a = std::fabs(value);

  // 2. Limits.
  FieldValue largest;
  FieldValue smallest;
  if (s.fix_decimal < 0) {
    largest = Pow10(s.max_digits) - 1;
    smallest = 5 * Pow10(-s.max_digits);
  } else {
    largest = Pow10(s.max_digits - s.fix_decimal) - Pow10(-s.fix_decimal);
    smallest = 5 * Pow10(-(s.fix_decimal + 1));
  }

  std::string text;
  if (s.leading_char != U' ') AppendUtf8(text, s.leading_char);
  if (negative) text += '-';

  // 3. Zero. A NaN also shows as zero; it never comes from typing or pasting.
  if (!(a >= smallest) && !typed_decimals) {
    if (s.zero_display) text += '0';
    return ShownValue{value, text, 0};
  }

  // 4. Cap.
  if (a >= largest) {
    a = largest;
    value = negative ? -largest : largest;
  }

  // 5. Decimals.
  int decimals;
  if (typed_decimals) {
    decimals = *typed_decimals;
  } else if (s.fix_decimal >= 0) {
    decimals = s.fix_decimal;
  } else {
    decimals = FreeDecimals(a, s.max_digits);
  }

  // 6. Text.
  const std::string digits = RoundedText(a, decimals);
  const std::size_t integer_end = decimals > 0 ? digits.size() - decimals - 1 : digits.size();
  for (std::size_t i = 0; i < integer_end; ++i) {
    if (s.put_comma && i > 0 && (integer_end - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  text.append(digits, integer_end, std::string::npos);
  if (typed_decimals && *typed_decimals == 0) text += '.';
  return ShownValue{value, text, decimals};
}

}  // namespace ranvelo
