#include "money/money_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/text.h"

namespace ranvelo {
namespace {

constexpr int kMaxIntegerDigits = 11;
constexpr int kDecimals = 4;  // the raw unit is 10^-4 yen

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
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

constexpr std::string_view kMan = "\u4E07";   // 万, ten thousand
constexpr std::string_view kOku = "\u5104";   // 億, a hundred million
constexpr std::string_view kKin = "\u91D1";   // 金, "the sum of", before an amount
constexpr std::string_view kNari = "\u4E5F";  // 也, closing an amount after 円
// Notes of the consumption tax written in brackets after an amount.
constexpr std::string_view kTaxNotes[] = {"\u7A0E\u8FBC", "\u7A0E\u8FBC\u307F", "\u7A0E\u629C",
                                          "\u7A0E\u629C\u304D"};  // 税込 税込み 税抜 税抜き

bool ConsumePrefix(std::string_view& s, std::string_view prefix) {
  if (!s.starts_with(prefix)) return false;
  s.remove_prefix(prefix.size());
  return true;
}

bool ConsumeYenSign(std::string_view& s) {
  const std::size_t length = s.empty() ? 0 : Utf8SequenceLength(s, 0);
  if (length == 0 || !IsYenSign(Utf8CodePoint(s, 0, length))) return false;
  s.remove_prefix(length);
  return true;
}

struct PartValue {
  std::optional<int64_t> raw;
  AmountError error = AmountError::kEmpty;
};

// One number of an amount (digits, optionally grouped in threes, an optional fraction) times
// 10^shift, as a raw count: halves to even below the raw unit. `integer_digits` is the room of
// its place; only the `last` part may have a fraction.
PartValue ParsePart(std::string_view s, int shift, int integer_digits, bool last) {
  const auto fail = [](AmountError e) { return PartValue{std::nullopt, e}; };
  const std::size_t point = s.find('.');
  const std::string_view integer = s.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
  if (!ValidIntegerPart(integer)) return fail(AmountError::kNotANumber);
  if (point != std::string_view::npos) {
    if (fraction.empty()) return fail(AmountError::kNotANumber);
    for (char c : fraction) {
      if (!IsDigit(c)) return fail(AmountError::kNotANumber);
    }
    if (!last) return fail(AmountError::kFractionBeforeUnit);
  }
  int64_t whole = 0;
  int significant = 0;
  for (char c : integer) {
    if (c == ',') continue;
    if (significant == 0 && c == '0') continue;
    ++significant;
    if (significant > integer_digits) {
      // In the first place this is the amount's own limit; below a unit, the place's.
      return fail(shift + integer_digits == kMaxIntegerDigits ? AmountError::kTooManyDigits
                                                              : AmountError::kPartTooLarge);
    }
    whole = whole * 10 + (c - '0');
  }
  // The raw count has kDecimals + shift places of the fraction; the rest decides the rounding.
  const std::size_t places = static_cast<std::size_t>(kDecimals + shift);
  int64_t raw = whole;
  for (std::size_t i = 0; i < places; ++i) {
    raw = raw * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  }
  if (fraction.size() > places) {
    const std::string_view rest = fraction.substr(places);
    const bool above_half = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) !=
                                                                    std::string_view::npos);
    const bool exactly_half = rest[0] == '5' && !above_half;
    if (above_half || (exactly_half && raw % 2 != 0)) ++raw;
  }
  return PartValue{raw, AmountError::kEmpty};
}

}  // namespace

char* WritePlainDecimal(Money x, char* out) {
  static_assert(Money::kRawPerYen == 10'000, "four decimals");
  const int64_t raw = x.raw();
  // Work in unsigned so that the most negative raw count has a magnitude too.
  const uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  if (raw < 0) *out++ = '-';
  uint64_t yen = magnitude / Money::kRawPerYen;
  const auto fraction = static_cast<unsigned>(magnitude % Money::kRawPerYen);
  // The digits from the last, two at a time, into the end of a buffer; every division is by a
  // constant. Batches write some thirty numbers a row.
  static constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
      pairs[2 * i] = static_cast<char>('0' + i / 10);
      pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
  }();
  std::array<char, 20> digits;
  char* first = digits.end();
  for (; yen >= 100; yen /= 100) {
    first -= 2;
    std::copy_n(&kPairs[2 * static_cast<std::size_t>(yen % 100)], 2, first);
  }
  if (yen >= 10) {
    first -= 2;
    std::copy_n(&kPairs[2 * static_cast<std::size_t>(yen)], 2, first);
  } else {
    *--first = static_cast<char>('0' + yen);
  }
  out = std::copy(first, digits.end(), out);
  if (fraction != 0) {
    *out++ = '.';
    const char places[4] = {
        static_cast<char>('0' + fraction / 1'000), static_cast<char>('0' + fraction / 100 % 10),
        static_cast<char>('0' + fraction / 10 % 10), static_cast<char>('0' + fraction % 10)};
    std::size_t count = 4;
    while (places[count - 1] == '0') --count;  // a fraction has a last digit that is not 0
    out = std::copy(places, places + count, out);
  }
  return out;
}

std::string PlainDecimal(Money x) {
  std::array<char, kPlainDecimalMax> buffer;
  return std::string(buffer.data(), WritePlainDecimal(x, buffer.data()));
}

ParsedAmount ParseAmount(std::string_view text) {
  // A byte-order mark before it (a cell or a line from a file Windows' editors saved as UTF-8)
  // is not part of the amount.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::string half = ToHalfWidth(text);
  std::string_view s = TrimBlank(half);
  if (s.empty()) return Fail(AmountError::kEmpty);
  // One pair of double quotes, as spreadsheets export a cell that holds commas.
  if (s.front() == '"' || s.back() == '"') {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
      return Fail(AmountError::kUnpairedQuote);
    }
    s = TrimBlank(s.substr(1, s.size() - 2));
    if (s.empty()) return Fail(AmountError::kEmpty);
  }
  // What a written amount carries around its number, as documents write it: 金 before it
  // (金1,000,000円), 也 after 円 (12,345円也), a note of the tax in brackets after it
  // (1,000万円（税込）; brackets are half-width by now). None changes which number it is.
  if (s.ends_with(")")) {
    const std::size_t open = s.rfind('(');
    if (open != std::string_view::npos) {
      const std::string_view note = s.substr(open + 1, s.size() - open - 2);
      for (const std::string_view tax : kTaxNotes) {
        if (note == tax) {
          s = TrimBlank(s.substr(0, open));
          break;
        }
      }
    }
  }
  if (ConsumePrefix(s, kKin)) s = TrimBlank(s);
  if (s.ends_with(kNari)) s = TrimBlank(s.substr(0, s.size() - kNari.size()));
  bool negative = ConsumePrefix(s, "-");
  // A yen sign before the number, as a paste into a field accepts it; 円 after it.
  if (ConsumeYenSign(s)) {
    negative = ConsumePrefix(s, "-") || negative;
  }
  if (s.ends_with(kYenUnit)) s = TrimBlank(s.substr(0, s.size() - kYenUnit.size()));

  // Up to three parts: before 億, before 万, and the rest; each in its place's range.
  struct Part {
    std::string_view number;
    int shift;  // the unit's power of ten: 8 for 億, 4 for 万, 0 for yen
  };
  // Units are not ASCII; most amounts are, and are read without looking for them.
  const bool units = std::any_of(s.begin(), s.end(), [](char c) { return c & 0x80; });
  if (units && s.find(kMan) < s.find(kOku) && s.find(kOku) != std::string_view::npos) {
    return Fail(AmountError::kUnitOrder);
  }
  Part parts[3];
  std::size_t count = 0;
  for (const auto& [unit, shift] : {std::pair{kOku, 8}, std::pair{kMan, 4}}) {
    if (!units) break;
    const std::size_t at = s.find(unit);
    if (at == std::string_view::npos) continue;
    // A blank may stand between a number and its unit, or after the unit ("1,000 万",
    // "1億 2,345万"): it divides nothing.
    parts[count++] = {TrimBlank(s.substr(0, at)), shift};
    s.remove_prefix(at + unit.size());
    s = TrimBlank(s);
  }
  if (units && (s.find(kOku) != std::string_view::npos || s.find(kMan) != std::string_view::npos)) {
    return Fail(AmountError::kUnitOrder);  // 億 after 万, or a unit twice
  }
  if (!s.empty() || count == 0) parts[count++] = {s, 0};

  int64_t raw = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Part& part = parts[i];
    // The number of a unit's place below a larger one: under 10,000 after 億 and 万 alike, but
    // up to 99,999,999 yen after 億 with no 万.
    const int room = i == 0 ? kMaxIntegerDigits - part.shift : parts[i - 1].shift - part.shift;
    const bool last = i + 1 == count;
    const PartValue value = ParsePart(part.number, part.shift, room, last);
    if (!value.raw) return Fail(value.error);
    raw += *value.raw;
  }
  if (negative) return Fail(AmountError::kNegative);
  // Rounding 99,999,999,999.99995 up would give a twelfth integer digit.
  constexpr int64_t kLimit = 100'000'000'000 * Money::kRawPerYen;
  if (raw >= kLimit) return Fail(AmountError::kTooManyDigits);
  return ParsedAmount{Money::FromRaw(raw), AmountError::kEmpty};
}

namespace {

// Why an amount was refused: for messages on standard error, and as a person reads it beside a
// field.
struct ErrorText {
  AmountError error;
  std::string_view english;
  std::string_view japanese;
};
constexpr ErrorText kErrorTexts[] = {
    {AmountError::kEmpty, "empty", "金額を入力してください。"},
    {AmountError::kNotANumber,
     "not an amount (digits, optionally grouped by commas in threes, and a fraction)",
     "金額として読めません。数字（3桁ごとのカンマ、小数点も可）、万・億、円で書いてください。"},
    {AmountError::kNegative, "negative amount", "負の金額は計算できません。"},
    {AmountError::kTooManyDigits,
     "more than 11 integer digits (the largest amount is 99,999,999,999)",
     "金額が大きすぎます。99,999,999,999円まで計算できます。"},
    {AmountError::kUnpairedQuote, "a double quote without its pair",
     "引用符（\"）の対がそろっていません。"},
    {AmountError::kUnitOrder, "万 and 億 may stand once each, 億 before 万",
     "億と万はそれぞれ一度だけ、億を先に書いてください（例：1億2,345万円）。"},
    {AmountError::kPartTooLarge,
     "too large for its place (under 10,000 before 万 after 億, and after 万)",
     "億・万の間の数が大きすぎます。億と万の間、万の後ろは9,999までです。"},
    {AmountError::kFractionBeforeUnit,
     "a fraction only in the last part (1.5万 but not 1.5万2,000)",
     "小数は最後の部分にだけ書けます（1.5万は可、1.5万2,000は不可）。"},
    {AmountError::kNoArrow, "a change wants two amounts, earlier → later",
     "前の価額と後の価額を「→」でつないで書いてください（例：1,200,000 → 2,400,000）。"},
};

const ErrorText& TextOf(AmountError error) {
  for (const ErrorText& t : kErrorTexts) {
    if (t.error == error) return t;
  }
  return kErrorTexts[1];  // not an amount
}

}  // namespace

ParsedAmounts ParseAmountChange(std::string_view text) {
  ParsedAmounts out;
  std::size_t arrow = text.find("→");
  std::size_t arrow_size = std::string_view("→").size();
  if (arrow == std::string_view::npos) {
    arrow = text.find("->");
    arrow_size = 2;
  }
  if (arrow == std::string_view::npos) {
    const ParsedAmount alone = ParseAmount(text);
    const bool blank = !alone.amount && alone.error == AmountError::kEmpty;
    out.error = blank ? AmountError::kEmpty : AmountError::kNoArrow;
    out.failed_part = blank ? 0 : 1;
    return out;
  }
  const ParsedAmount earlier = ParseAmount(text.substr(0, arrow));
  if (!earlier.amount) {
    out.error = earlier.error;
    return out;
  }
  out.amounts.push_back(*earlier.amount);
  const ParsedAmount later = ParseAmount(text.substr(arrow + arrow_size));
  if (!later.amount) {
    out.error = later.error;
    out.failed_part = 1;
    return out;
  }
  out.amounts.push_back(*later.amount);
  return out;
}

ParsedAmounts ParseAmountPaid(std::string_view text) {
  ParsedAmounts out;
  constexpr std::string_view kPaid = "paid";
  const std::size_t at = text.find(kPaid);
  const ParsedAmount amount = ParseAmount(text.substr(0, at));
  if (!amount.amount) {
    out.error = amount.error;
    return out;
  }
  out.amounts.push_back(*amount.amount);
  if (at == std::string_view::npos) return out;
  const ParsedAmount paid = ParseAmount(text.substr(at + kPaid.size()));
  if (!paid.amount) {
    out.error = paid.error;
    out.failed_part = 1;
    return out;
  }
  out.amounts.push_back(*paid.amount);
  return out;
}

std::string_view Describe(AmountError error) {
  return TextOf(error).english;
}

std::string_view DescribeInJapanese(AmountError error) {
  return TextOf(error).japanese;
}

}  // namespace ranvelo
