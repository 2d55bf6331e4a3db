#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fees/edition.h"
#include "money/money.h"

namespace ranvelo {

// How a value was reached, in Japanese: what it rests on, the steps, and the last step's formula,
// whose numbers give the value exactly (the tests evaluate it). Built by each schedule from the
// same tables that compute the value.
enum class WorkingRounding {
  kNone,   // the formula's value is the value
  kToRaw,  // rounded to 0.0001 yen, halves to even
  kToYen,  // rounded to the yen, halves to even
};

struct Working {
  std::string basis;               // the statute or standard, and its edition
  std::vector<std::string> steps;  // the way to the formula, one line each
  std::string formula;  // grouped numbers, + − × ÷, parentheses and % (a rate in hundredths)
  WorkingRounding rounding = WorkingRounding::kNone;
  Money value;

  // Every line: basis, steps, "計算：formula = value円" (with the rounding in words).
  std::string Text() const;
  // The same on one line, the lines separated by "／".
  std::string OneLine() const;
};

// At most one working per value of a calculator (CalculatorOutputs::kMax).
struct CalculatorWorkings {
  static constexpr std::size_t kMax = 9;
  std::array<Working, kMax> items{};
  std::size_t count = 0;
};

// The pieces joined into one string, allocated once: the workings are built for every row
// of a batch.
template <class... Parts>
std::string Cat(const Parts&... parts) {
  const std::string_view views[] = {std::string_view(parts)...};
  std::size_t size = 0;
  for (std::string_view v : views) size += v.size();
  std::string out;
  out.reserve(size);
  for (std::string_view v : views) out += v;
  return out;
}

// A calculator's workings on one line, as a batch prints them per row: each basis and step
// once, in the order they first come, then each value's formula headed by its caption
// (【訴　状】計算：…), separated by "／".
std::string RowWorking(const CalculatorWorkings& workings,
                       std::span<const std::string_view> captions);

// 1,234,567 and 69,135.5: grouped in threes, at most four decimals.
std::string Grouped(Money x);
// "12,000円".
std::string YenText(Money x);
// A rate as the formula writes it: "8%", "2.5%" for hundredths and thousandths, else "2 ÷ 3".
std::string RateText(Rate r);

// Consumption tax on the whole-yen amount the field shows (halves away from zero), at the rate
// in force on `as_of` (10 % from 2019-10-01, 8 % from 2014-04-01, 5 % from 1997-04-01, 3 % from
// 1989-04-01, none before), rounded down to the yen.
struct TaxedAmount {
  Money shown;     // the amount before tax, whole yen
  Rate rate;       // the consumption tax rate
  Money tax;       // rounded down to the yen
  Money included;  // shown + tax
};
TaxedAmount WithConsumptionTax(Money value, CivilDate as_of);
// The income tax a paying business withholds from an attorney's fee (源泉徴収), on the amount
// before consumption tax: 10.21 % up to 1,000,000 yen; above it 20.42 % of the excess plus
// 102,100 yen; rounded down to the yen.
Money WithholdingTax(Money shown);

}  // namespace ranvelo
