#include "fees/working.h"

#include <algorithm>

#include "money/money_text.h"

namespace ranvelo {
namespace {

std::string_view RoundingWords(WorkingRounding rounding) {
  switch (rounding) {
    case WorkingRounding::kNone:
      return "";
    case WorkingRounding::kToRaw:
      return "（0.0001円未満は最も近い値へ、ちょうど半分は偶数側へ丸め）";
    case WorkingRounding::kToYen:
      return "（1円未満は最も近い円へ、ちょうど0.5円は偶数の円へ丸め）";
    case WorkingRounding::kDownToYen:
      return "（1円未満切捨て）";
    case WorkingRounding::kHalfUpToYen:
      return "（1円未満四捨五入）";
  }
  return "";
}

}  // namespace

// "計算：formula = value円" with the rounding in words.
void CalculatorWorkings::AppendFormula(std::size_t i, std::string& out) const {
  if (!confirmed(i)) {
    out += formula(i);  // what is said in place of an amount
    return;
  }
  out += "計算：";
  out += formula(i);
  out += " = ";
  AppendGrouped(value(i), out);
  out += kYenUnit;
  out += RoundingWords(rounding(i));
}

std::string CalculatorWorkings::Joined(std::size_t i, std::string_view separator) const {
  const Item& item = m_items[i];
  std::string text;
  text.reserve(512);
  for (std::size_t k = 0; k < item.line_count; ++k) {
    text += View(m_lines[item.lines[k]]);
    text += separator;
  }
  AppendFormula(i, text);
  return text;
}

void CalculatorWorkings::Include(const CalculatorWorkings& other) {
  std::array<LineId, kMaxLines> moved{};
  for (std::size_t id = 0; id < other.m_line_count; ++id)
    moved[id] = Line(other.line(static_cast<LineId>(id)));
  for (std::size_t i = 0; i < other.count(); ++i) {
    std::array<LineId, kMaxLinesEach> lines{};
    const std::span<const LineId> from = other.lines(i);
    for (std::size_t k = 0; k < from.size(); ++k) lines[k] = moved[from[k]];
    Add(std::span<const LineId>(lines.data(), from.size()), other.rounding(i), other.value(i),
        other.formula(i));
    m_items[m_count - 1].applies = other.applies(i);
    m_items[m_count - 1].confirmed = other.confirmed(i);
  }
}

std::string CalculatorWorkings::Text(std::size_t i) const {
  return Joined(i, "\n");
}

std::string CalculatorWorkings::OneLine(std::size_t i) const {
  return Joined(i, "／");
}

void CalculatorWorkings::AppendRow(std::span<const std::string_view> captions,
                                   std::string& out) const {
  std::array<bool, kMaxLines> written{};
  bool first = true;
  const auto separate = [&] {
    if (!first) out += "／";
    first = false;
  };
  for (std::size_t i = 0; i < m_count; ++i) {
    const Item& item = m_items[i];
    for (std::size_t k = 0; k < item.line_count; ++k) {
      if (written[item.lines[k]]) continue;
      written[item.lines[k]] = true;
      separate();
      out += View(m_lines[item.lines[k]]);
    }
  }
  for (std::size_t i = 0; i < m_count; ++i) {
    separate();
    out += "【";
    if (i < captions.size()) out += captions[i];
    out += "】";
    AppendFormula(i, out);
  }
}

Money ShownWholeYen(Money value) {
  const int64_t raw = value.raw();
  const int64_t half = Money::kRawPerYen / 2;
  return Money::Yen((raw >= 0 ? raw + half : raw - half) / Money::kRawPerYen);
}

namespace {

// The consumption tax's rates by the day they began (消費税法, and 地方消費税 included from
// 1997); before the first, none.
constexpr ConsumptionTaxPeriod kConsumptionTaxPeriods[] = {{{1, 1, 1}, {0, 100}},
                                                           {{1989, 4, 1}, {3, 100}},
                                                           {{1997, 4, 1}, {5, 100}},
                                                           {{2014, 4, 1}, {8, 100}},
                                                           {{2019, 10, 1}, {10, 100}}};

}  // namespace

std::span<const ConsumptionTaxPeriod> ConsumptionTaxPeriods() {
  return kConsumptionTaxPeriods;
}

const ConsumptionTaxPeriod& ConsumptionTaxPeriodOn(CivilDate as_of) {
  return InForceOn(ConsumptionTaxPeriods(), as_of);
}

TaxedAmount WithConsumptionTax(Money value, CivilDate as_of) {
  const Rate rate = ConsumptionTaxPeriodOn(as_of).rate;
  // The tax is on the amount the field shows.
  const Money shown = ShownWholeYen(value);
  const Money tax = TruncToStep(RoundToRaw(shown * rate), Money::Yen(1));
  return {shown, rate, tax, shown + tax};
}

std::string TaxText(const TaxedAmount& taxed, TaxWording wording) {
  if (taxed.rate.num == 0) {
    return std::string(wording == TaxWording::kBrief ? "消費税なし（施行前）" : kNoConsumptionTax);
  }
  if (wording == TaxWording::kBrief) return Cat("税込 ", YenText(taxed.included));
  return Cat("税込：", YenText(taxed.included), "（消費税 ", RateText(taxed.rate),
             " を加算、1円未満切捨て）");
}

namespace {

// The reconstruction surtax (復興財源確保法) adds 2.1 % of the income tax withheld from
// 2013-01-01 to 2037-12-31 (tomita-tax.jp 2012-12-10: 10.21 %, formerly 10 %; smtb.jp: from
// 2013 to 2037). Before and after it, the income tax's rates alone; since when they have been
// 10 % and 20 % is not confirmed. (A 2026 reform outline would split the surtax from 2027 with
// the total unchanged: not law yet.)
constexpr WithholdingPeriod kWithholdingPeriods[] = {
    {{1, 1, 1}, {0, 1000}, "所得税法205条1号", false},
    {{2013, 1, 1}, {21, 1000}, "所得税法205条1号、復興特別所得税（tomita-tax.jp、smtb.jp）", true},
    {{2038, 1, 1}, {0, 1000}, "所得税法205条1号（復興特別所得税の期間の後：smtb.jp）", true}};

constexpr Rate WithSurtax(Rate rate, Rate surtax) {
  return {rate.num * (surtax.den + surtax.num), rate.den * surtax.den};
}

}  // namespace

std::span<const WithholdingPeriod> WithholdingPeriods() {
  return kWithholdingPeriods;
}

const WithholdingPeriod& WithholdingPeriodOn(CivilDate as_of) {
  return InForceOn(WithholdingPeriods(), as_of);
}

WithholdingRates WithholdingRatesOn(CivilDate as_of) {
  const Rate surtax = WithholdingPeriodOn(as_of).surtax;
  const Rate lower = WithSurtax(kWithholdingRate, surtax);
  return {lower, WithSurtax(kWithholdingRateAbove, surtax),
          TruncToStep(RoundToRaw(kWithholdingBound * lower), Money::Yen(1))};
}

Money WithholdingTax(Money shown, CivilDate as_of) {
  const WithholdingRates rates = WithholdingRatesOn(as_of);
  const Money yen = Money::Yen(1);
  if (shown <= kWithholdingBound) return TruncToStep(RoundToRaw(shown * rates.up_to_bound), yen);
  return TruncToStep(RoundToRaw((shown - kWithholdingBound) * rates.above_bound + rates.addend),
                     yen);
}

}  // namespace ranvelo
