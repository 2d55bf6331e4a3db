#pragma once

#include <cstddef>
#include <string>

#include "money/money.h"
#include "money/money_text.h"

namespace ranvelo {

// Amounts and rates as people read them: the windows' fields, workings and statements.

// 1,234,567 and 69,135.5: grouped in threes, at most four decimals.
std::string Grouped(Money x);
void AppendGrouped(Money x, std::string& out);
// The same into `out`, which has room for kGroupedMax characters; returns the end.
inline constexpr std::size_t kGroupedMax = kPlainDecimalMax + 6;
char* WriteGrouped(Money x, char* out);
// "12,000円".
std::string YenText(Money x);
// An amount in whole 10,000 yen as Japanese writes it with its units: "5,000万円", "1億円",
// "1億5,000万円"; any other as YenText does.
std::string UnitYenText(Money x);
// A rate as the formula writes it: "8%", "2.5%" for hundredths and thousandths, else "2 ÷ 3".
std::string RateText(Rate r);
// A share as a sentence says it: "2分の1" below one, "2倍", "1.5倍" (one decimal) above.
std::string ShareText(Rate r);

}  // namespace ranvelo
