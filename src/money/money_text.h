#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "money/money.h"

namespace ranvelo {

// Longest text WritePlainDecimal can produce: sign, 15 integer digits, point, 4 decimals.
inline constexpr std::size_t kPlainDecimalMax = 21;

// x as a plain decimal: no grouping, "." as the point, at most four decimals, no trailing zeros
// (69135.5, 0.6667, 12000, -3). Locale-free on purpose: scripts read it. Returns the end.
char* WritePlainDecimal(Money x, char* out);
std::string PlainDecimal(Money x);

// 円, the unit a written amount may end with and a working's amounts do.
inline constexpr std::string_view kYenUnit = "\u5186";

// Why an amount text was refused.
enum class AmountError {
  kEmpty,
  kNotANumber,          // not digits with an optional fraction, or commas not grouping threes
  kNegative,            // amounts are never negative
  kTooManyDigits,       // more than 11 integer digits: the fields stop at 99,999,999,999
  kUnpairedQuote,       // a double quote at one end only
  kUnitOrder,           // 万 before 億, or a unit twice: which place a number has is unclear
  kPartTooLarge,        // 1億20,000万: a number too large for the place between units
  kFractionBeforeUnit,  // 1.5万2,000: a fraction only in the last part
  kNoArrow,             // a change written as one amount: from what it changes is not said
};

struct ParsedAmount {
  std::optional<Money> amount;
  AmountError error = AmountError::kEmpty;  // meaningful only without an amount
};

// Reads an amount as a person writes it: digits with an optional fraction, optionally grouped
// by commas in threes ("1,234,567.5"). Full-width digits, commas, point and minus (UTF-8) read
// as their half-width forms; white space around it (U+3000 too) is ignored, and so are one
// pair of double quotes around it, a yen sign before it (¥, ￥ or "\") and 円 after it. The
// units 万 and 億 may divide it: 1,000万円 is 10,000,000 and 1億2,345万6,789 is 123,456,789;
// 1.5万 is 15,000. More than four decimals of a yen are rounded to four, halves to even.
// Nothing is read through binary floating point.
ParsedAmount ParseAmount(std::string_view text);

// Amounts read from one text, each as ParseAmount reads it. On the first part that is no
// amount, its error and its place (from 0).
struct ParsedAmounts {
  std::vector<Money> amounts;
  std::optional<AmountError> error;
  std::size_t failed_part = 0;
};
// Two amounts joined by "→" (or "->"), as a change from one amount to another is written
// ("1,200,000 → 2,400,000"): each as ParseAmount reads it; a text without the arrow is kEmpty
// at part 0 when blank, else kNoArrow at part 1 (one amount is no change).
ParsedAmounts ParseAmountChange(std::string_view text);
// An amount, optionally followed by "paid" and the fee actually paid for an earlier procedure
// ("5,000,000 paid 0"): one amount or two, each as ParseAmount reads it.
ParsedAmounts ParseAmountPaid(std::string_view text);

// A short description of an error, for messages on standard error.
std::string_view Describe(AmountError error);
// The same in Japanese, as a page or window says it beside the field, with what to write.
std::string_view DescribeInJapanese(AmountError error);

}  // namespace ranvelo
