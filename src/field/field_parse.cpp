#include "field/field_parse.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "field/field_value.h"
#include "money/money_text.h"
#include "text/text.h"

namespace ranvelo {
namespace {}  // namespace

std::optional<FieldValue> ReadFieldNumber(std::string_view text, char32_t leading_char) {
  // 1. White space around the number is not part of it (a spreadsheet cell is copied as
  // "12345678\r\n"); empty text gives 0. A malformed sequence becomes U+FFFD, which no rule
  // accepts.
  const std::u32string decoded = DecodeUtf8(text);
  std::u32string s(TrimBlank(decoded));
  if (s.empty()) return 0;

  // 2. Full-width forms U+FF01..U+FF5E to ASCII (the full-width yen sign stays a yen sign).
  for (char32_t& c : s) c = ToHalfWidth(c);

  // 3. A leading "$" or yen sign, or the field's own leading character, is dropped.
  if (!s.empty()) {
    const bool drop = leading_char != U' ' ? s.front() == leading_char
                                           : s.front() == U'$' || IsYenSign(s.front());
    if (drop) s.erase(0, 1);
  }

  // 4. Only digits, signs, the point and commas; commas only where they group in threes.
  std::string ascii;
  for (char32_t c : s) {
    const bool allowed =
        (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'.' || c == U',';
    if (!allowed) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  if (ascii.find(',') != std::string::npos) {
    // Positions count from 1; P is the point's, or one past the end.
    const std::size_t dot = ascii.find('.');
    const long p =
        dot == std::string::npos ? static_cast<long>(ascii.size()) + 1 : static_cast<long>(dot) + 1;
    long commas = 0;
    for (std::size_t i = 0; i < ascii.size(); ++i) {
      if (ascii[i] != ',') continue;
      const long j = static_cast<long>(i) + 1;
      if (j >= p || j == 1 || (p - j) % 4 != 0) return std::nullopt;
      ++commas;
    }
    if (commas != (p - commas - 2) / 3) return std::nullopt;
  }

  // 5. Without the commas: an optional sign, digits, an optional point with digits.
  std::string number;
  for (char c : ascii) {
    if (c != ',') number.push_back(c);
  }
  std::size_t i = 0;
  bool negative = false;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
  const std::size_t digits_start = i;
  bool any_digit = false;
  bool point = false;
  for (; i < number.size(); ++i) {
    if (number[i] >= '0' && number[i] <= '9') {
      any_digit = true;
    } else if (number[i] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!any_digit) return std::nullopt;
  FieldValue value = 0;
  // from_chars is locale-free; an amount beyond the format's range reads as its largest
  // value, which the field then caps.
  const auto result = std::from_chars(number.data() + digits_start, number.data() + number.size(),
                                      value, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large if a nonzero digit stands before the point; otherwise too small to matter.
    const std::size_t end = number.find('.');
    const bool large = number.find_first_of("123456789", digits_start) < end;
    value = large ? std::numeric_limits<FieldValue>::max() : 0;
  } else if (result.ec != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

FieldValue ReadNumberText(std::string_view text, char32_t leading_char) {
  return ReadFieldNumber(text, leading_char).value_or(0);
}

std::optional<FieldValue> ReadPastedNumber(std::string_view text, char32_t leading_char) {
  if (const std::optional<FieldValue> number = ReadFieldNumber(text, leading_char)) return *number;
  // The amount forms refuse a sign and a twelfth digit; a paste takes them as the plain number
  // with the same sign and size reads: the sign for the field to keep or drop, the size for it
  // to cap.
  const std::string half = ToHalfWidth(text);
  std::string_view s = TrimBlank(half);
  bool negative = false;
  for (const std::string_view minus : {std::string_view("-"), std::string_view("\u2212")}) {
    if (s.starts_with(minus)) {
      s = TrimBlank(s.substr(minus.size()));
      negative = true;
      break;
    }
  }
  const ParsedAmount amount = ParseAmount(s);
  if (amount.amount) {
    // One division of exact integers: the nearest extended number to the amount, as reading
    // its decimal digits gives.
    const FieldValue value = static_cast<FieldValue>(amount.amount->raw()) / Money::kRawPerYen;
    return negative ? -value : value;
  }
  if (amount.error == AmountError::kTooManyDigits) {
    const FieldValue largest = std::numeric_limits<FieldValue>::max();
    return negative ? -largest : largest;
  }
  return std::nullopt;
}

}  // namespace ranvelo
