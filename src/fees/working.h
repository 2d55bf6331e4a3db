#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "fees/edition.h"
#include "money/grouped_text.h"
#include "money/money.h"
#include "money/money_text.h"
#include "text/cat.h"

namespace ranvelo {

// How a value was reached, in Japanese: what it rests on, the steps, and the last step's formula,
// whose numbers give the value exactly (the tests evaluate it). Built by each schedule from the
// same tables that compute the value.

// How a formula's result becomes the value.
enum class WorkingRounding {
  kNone,         // the formula's value is the value
  kToRaw,        // rounded to 0.0001 yen, halves to even
  kToYen,        // rounded to the yen, halves to even
  kDownToYen,    // cut to the whole yen below (amounts of 0 or more)
  kHalfUpToYen,  // to the nearest yen, an exact half up (四捨五入; amounts of 0 or more)
};

// An amount in a working's text as yen: "1,234,567円". A Money part alone is written grouped.
struct YenOf {
  Money amount;
};

// The workings of every value of a calculator: lines (what a value rests on, its steps), each
// kept once however many values share it, and per value a formula whose numbers give the value
// exactly. The text lives in one buffer: a batch builds the workings of every row.
class CalculatorWorkings {
public:
  static constexpr std::size_t kMax = 9;           // values (CalculatorOutputs::kMax)
  static constexpr std::size_t kMaxLines = 40;     // lines of all values together
  static constexpr std::size_t kMaxLinesEach = 8;  // lines of one value
  using LineId = std::uint8_t;

  // Adds a line made of the parts: texts, Money (grouped), YenOf, Rate, integers.
  template <class... Parts>
  LineId Line(const Parts&... parts) {
    m_lines.at(m_line_count) = Append(parts...);
    return static_cast<LineId>(m_line_count++);
  }
  // Adds the next value: its lines, the basis (statute or standard, and edition) first, then
  // the steps; how the formula's result is rounded; the value; the formula made of the parts.
  template <class... Parts>
  void Add(std::initializer_list<LineId> lines, WorkingRounding rounding, Money value,
           const Parts&... formula) {
    Add(std::span(lines.begin(), lines.size()), rounding, value, formula...);
  }
  template <class... Parts>
  void Add(std::span<const LineId> lines, WorkingRounding rounding, Money value,
           const Parts&... formula) {
    if (lines.size() == 0 || lines.size() > kMaxLinesEach) throw std::length_error("lines");
    Item& item = m_items.at(m_count);
    std::copy(lines.begin(), lines.end(), item.lines.begin());
    item.line_count = static_cast<std::uint8_t>(lines.size());
    item.formula = Append(formula...);
    item.rounding = rounding;
    item.value = value;
    ++m_count;
  }

  // Adds the next value as one the calculator does not fill (0, formula "0"): a field of the
  // window that this calculation leaves without meaning.
  void AddNotApplicable(std::initializer_list<LineId> lines) {
    Add(lines, WorkingRounding::kNone, Money(), "0");
    m_items[m_count - 1].applies = false;
  }
  // Adds the next value as one whose amount the program has no confirmed figure for: its lines,
  // and what is said in place of the amount and its formula.
  void AddUnconfirmed(std::initializer_list<LineId> lines, std::string_view said) {
    Add(lines, WorkingRounding::kNone, Money(), said);
    m_items[m_count - 1].confirmed = false;
  }

  // Adds another calculator's values after these, with their lines.
  void Include(const CalculatorWorkings& other);

  std::size_t count() const { return m_count; }
  bool applies(std::size_t i) const { return m_items[i].applies; }
  bool confirmed(std::size_t i) const { return m_items[i].confirmed; }
  // The lines of value i, by id, and the text of a line.
  std::span<const LineId> lines(std::size_t i) const {
    return std::span(m_items[i].lines.data(), m_items[i].line_count);
  }
  std::string_view line(LineId id) const { return View(m_lines[id]); }
  // "計算：formula = value円" with the rounding in words, as Text ends.
  std::string FormulaText(std::size_t i) const {
    std::string out;
    AppendFormula(i, out);
    return out;
  }
  Money value(std::size_t i) const { return m_items[i].value; }
  WorkingRounding rounding(std::size_t i) const { return m_items[i].rounding; }
  // Grouped numbers, + − × ÷, parentheses and % (a rate in hundredths).
  std::string_view formula(std::size_t i) const { return View(m_items[i].formula); }
  std::string_view basis(std::size_t i) const { return View(m_lines[m_items[i].lines[0]]); }

  // A value's every line, then "計算：formula = value円" (with the rounding in words).
  std::string Text(std::size_t i) const;
  // The same on one line, the lines separated by "／".
  std::string OneLine(std::size_t i) const;
  // Every value on one line, as a batch prints a row: each line once, in the order the values
  // first have it, then each value's formula headed by its caption (【訴　状】計算：…),
  // separated by "／". Appended to `out`.
  void AppendRow(std::span<const std::string_view> captions, std::string& out) const;

private:
  struct Piece {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
  };
  struct Item {
    std::array<LineId, kMaxLinesEach> lines{};
    std::uint8_t line_count = 0;
    Piece formula;
    WorkingRounding rounding = WorkingRounding::kNone;
    Money value;
    bool applies = true;
    bool confirmed = true;
  };

  template <class... Parts>
  Piece Append(const Parts&... parts) {
    if (m_text.capacity() < kTextReserve) m_text.reserve(kTextReserve);
    const std::size_t offset = m_text.size();
    (AppendPart(parts), ...);
    return {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(m_text.size() - offset)};
  }
  template <class Part>
  void AppendPart(const Part& part) {
    if constexpr (std::is_same_v<Part, Money>) {
      AppendGrouped(part, m_text);
    } else if constexpr (std::is_same_v<Part, YenOf>) {
      AppendGrouped(part.amount, m_text);
      m_text += kYenUnit;
    } else if constexpr (std::is_same_v<Part, Rate>) {
      m_text += RateText(part);
    } else if constexpr (std::is_integral_v<Part>) {
      char digits[24];
      m_text.append(digits, std::to_chars(digits, digits + sizeof digits, part).ptr);
    } else {
      m_text += std::string_view(part);
    }
  }
  std::string_view View(Piece p) const { return std::string_view(m_text).substr(p.offset, p.size); }
  std::string Joined(std::size_t i, std::string_view separator) const;
  void AppendFormula(std::size_t i, std::string& out) const;

  static constexpr std::size_t kTextReserve = 2048;  // any calculator's workings fit
  std::string m_text;
  std::array<Piece, kMaxLines> m_lines{};
  std::size_t m_line_count = 0;
  std::array<Item, kMax> m_items{};
  std::size_t m_count = 0;
};

// The whole yen a field without decimals shows for a value: halves away from zero (69,135.5
// shows as 69,136, -0.5 as -1).
Money ShownWholeYen(Money value);

// What is said in place of an amount of a case under the 2026 court fee law that the program
// has no confirmed figure for.
inline constexpr std::string_view kUnconfirmedNewLaw =
    "新法の事件の額は確認できていません。裁判所の手数料額早見表で確認してください";

// A table's cell where a value has no confirmed figure.
inline constexpr std::string_view kUnconfirmedCell = "未確認";

// What a working says in place of the tax-included amount on a day before consumption tax.
inline constexpr std::string_view kNoConsumptionTax = "消費税の施行前のため消費税なし";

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
// A rate of consumption tax and the day it began; the first, 0 %, covers every day before tax.
struct ConsumptionTaxPeriod {
  CivilDate from;
  Rate rate;
};
// A value's tax-included amount in words: brief, as beside a value ("税込 12,100円"; before
// consumption tax "消費税なし（施行前）"), or whole, as in a working ("税込：12,100円（消費税 10%
// を 加算、1円未満切捨て）"; before it kNoConsumptionTax).
enum class TaxWording { kBrief, kWhole };
std::string TaxText(const TaxedAmount& taxed, TaxWording wording);
std::span<const ConsumptionTaxPeriod> ConsumptionTaxPeriods();
const ConsumptionTaxPeriod& ConsumptionTaxPeriodOn(CivilDate as_of);
// The income tax a paying business withholds from an attorney's fee (源泉徴収), on the amount
// before consumption tax: the income tax's rate up to the bound, the higher rate on the excess,
// each raised by the reconstruction surtax where it is in force; rounded down to the yen.
struct WithholdingPeriod {
  CivilDate from;
  Rate surtax;             // 復興特別所得税, a share of the income tax; 0 before it
  std::string_view basis;  // what the period rests on
  bool start_known;        // whether the day it began is confirmed
};
struct WithholdingRates {
  Rate up_to_bound;  // on a fee up to kWithholdingBound
  Rate above_bound;  // on the part above it
  Money addend;      // the tax on a fee of the bound itself, added to the part above
};
// 所得税法205条1号: 10 %, and 20 % on the part of one payment above 1,000,000 yen.
inline constexpr Rate kWithholdingRate{10, 100};
inline constexpr Rate kWithholdingRateAbove{20, 100};
inline constexpr Money kWithholdingBound = Money::Yen(1'000'000);
std::span<const WithholdingPeriod> WithholdingPeriods();
const WithholdingPeriod& WithholdingPeriodOn(CivilDate as_of);
WithholdingRates WithholdingRatesOn(CivilDate as_of);
Money WithholdingTax(Money shown, CivilDate as_of);

}  // namespace ranvelo
