#include "money/money_text.h"

#include <array>
#include <cstdint>

namespace ranvelo {
namespace {

constexpr int kMaxIntegerDigits = 11;
constexpr int kDecimals = 4;  // the raw unit is 10^-4 yen

// Turns the full-width forms of digits, ",", ".", "-" and "+" (U+FF0B..U+FF19, three bytes in
// UTF-8) and the ideographic space into ASCII; everything else is copied as it is.
void ToHalfWidth(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c0 = static_cast<unsigned char>(text[i]);
    if (c0 == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBC) {
      const auto c2 = static_cast<unsigned char>(text[i + 2]);
      if (c2 >= 0x8B && c2 <= 0x99) {  // U+FF0B '+' .. U+FF19 '9'
        out.push_back(static_cast<char>('+' + (c2 - 0x8B)));
        i += 2;
        continue;
      }
    }
    if (c0 == 0xE3 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        static_cast<unsigned char>(text[i + 2]) == 0x80) {  // U+3000 ideographic space
      out.push_back(' ');
      i += 2;
      continue;
    }
    out.push_back(text[i]);
  }
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Integer digits either ungrouped, or a group of 1 to 3 digits followed by groups of exactly 3.
bool ValidIntegerPart(std::string_view s) {
  if (s.empty()) return false;
  if (s.find(',') == std::string_view::npos) {
    for (char c : s) {
      if (!IsDigit(c)) return false;
    }
    return true;
  }
  std::size_t group = 0;
  bool first = true;
  for (char c : s) {
    if (c == ',') {
      if (group == 0 || group > 3 || (!first && group != 3)) return false;
      first = false;
      group = 0;
    } else if (IsDigit(c)) {
      ++group;
    } else {
      return false;
    }
  }
  return group == 3;
}

ParsedAmount Fail(AmountError e) {
  return ParsedAmount{std::nullopt, e};
}

}  // namespace

char* WritePlainDecimal(Money x, char* out) {
  const int64_t raw = x.raw();
  // Work in unsigned so that the most negative raw count has a magnitude too.
  uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  if (raw < 0) *out++ = '-';
  uint64_t yen = magnitude / Money::kRawPerYen;
  uint64_t fraction = magnitude % Money::kRawPerYen;
  std::array<char, 20> digits;
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + yen % 10);
    yen /= 10;
  } while (yen != 0);
  while (n > 0) *out++ = digits[--n];
  if (fraction != 0) {
    *out++ = '.';
    for (uint64_t scale = Money::kRawPerYen / 10; fraction != 0; scale /= 10) {
      *out++ = static_cast<char>('0' + fraction / scale);
      fraction %= scale;
    }
  }
  return out;
}

std::string PlainDecimal(Money x) {
  std::array<char, kPlainDecimalMax> buffer;
  return std::string(buffer.data(), WritePlainDecimal(x, buffer.data()));
}

ParsedAmount ParseAmount(std::string_view text) {
  std::string half;
  ToHalfWidth(text, half);
  std::string_view s = Trim(half);
  if (s.empty()) return Fail(AmountError::kEmpty);

  bool negative = false;
  if (s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  const std::size_t point = s.find('.');
  const std::string_view integer = s.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
  if (!ValidIntegerPart(integer)) return Fail(AmountError::kNotANumber);
  if (point != std::string_view::npos) {
    if (fraction.empty()) return Fail(AmountError::kNotANumber);
    for (char c : fraction) {
      if (!IsDigit(c)) return Fail(AmountError::kNotANumber);
    }
  }
  if (negative) return Fail(AmountError::kNegative);

  int64_t yen = 0;
  int significant = 0;
  for (char c : integer) {
    if (c == ',') continue;
    if (significant == 0 && c == '0') continue;
    if (++significant > kMaxIntegerDigits) return Fail(AmountError::kTooManyDigits);
    yen = yen * 10 + (c - '0');
  }
  // The first four decimals make the raw fraction; the rest only decides the rounding.
  int64_t raw_fraction = 0;
  for (std::size_t i = 0; i < kDecimals; ++i) {
    raw_fraction = raw_fraction * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  }
  int64_t raw = yen * Money::kRawPerYen + raw_fraction;
  if (fraction.size() > kDecimals) {
    const std::string_view rest = fraction.substr(kDecimals);
    const bool above_half = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) !=
                                                                    std::string_view::npos);
    const bool exactly_half = rest[0] == '5' && !above_half;
    if (above_half || (exactly_half && raw % 2 != 0)) ++raw;
  }
  // Rounding 99,999,999,999.99995 up would give a twelfth integer digit.
  constexpr int64_t kLimit = 100'000'000'000 * Money::kRawPerYen;
  if (raw >= kLimit) return Fail(AmountError::kTooManyDigits);
  return ParsedAmount{Money::FromRaw(raw), AmountError::kEmpty};
}

std::string_view Describe(AmountError error) {
  switch (error) {
    case AmountError::kEmpty:
      return "empty";
    case AmountError::kNotANumber:
      return "not an amount (digits, optionally grouped by commas in threes, and a fraction)";
    case AmountError::kNegative:
      return "negative amount";
    case AmountError::kTooManyDigits:
      return "more than 11 integer digits (the largest amount is 99,999,999,999)";
  }
  return "invalid";
}

}  // namespace ranvelo
