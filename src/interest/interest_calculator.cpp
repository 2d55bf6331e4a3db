/*
 * Turns a case and its computed result into what the calculator shows: three values, a working for
 * each, and the case restated in Japanese or in command words. InterestWorkings takes its text
 * from InterestWorkingLines and regroups it into fewer lines, which all three values share. It
 * adds the values in the order of InterestValues, so a change of order has to be made in both.
 */
#include "interest/interest_calculator.h"

#include <vector>

#include "money/grouped_text.h"
#include "money/money_text.h"
#include "text/cat.h"

namespace ranvelo {
namespace {

// A rate as a formula writes it: "14.6%".
std::string PercentText(Rate rate) {
  // Cuts the leading 年 by its length in bytes, and so relies on AnnualRateText beginning with it.
  return AnnualRateText(rate).substr(std::string_view("年").size());
}

// A looked-up rate goes out as its word, not its percentage, so that reading the text back looks
// it up again and restores the source.
std::string RateWords(const InterestPeriod& p) {
  switch (p.source) {
    case RateSource::kStatutory:
      return "statutory";
    case RateSource::kCommercial:
      return "commercial";
    case RateSource::kGiven:
      break;
  }
  return PercentText(p.rate);
}

// The parts added as products: exactly the interest accrued.
std::string PartsFormula(const InterestResult& r) {
  std::string out;
  for (const InterestPart& part : r.parts) {
    out += Cat(
        out.empty() ? "" : " + ", part.principal.ExactText(), " × ", PercentText(part.rate), " × ",
        part.piece.years > 0 ? Decimal(part.piece.years)
                             : Cat(Decimal(part.piece.days), " ÷ ", Decimal(part.piece.divisor)));
  }
  // With no parts the formula is still a number, and the total's can read as the principal + 0.
  return out.empty() ? std::string("0") : out;
}

}  // namespace

std::array<Money, 3> InterestValues(const InterestResult& r) {
  return {r.principal_left.RoundedToRaw(), r.interest_yen, r.total};
}

CalculatorWorkings InterestWorkings(const InterestCase& c, const InterestResult& r) {
  using Id = CalculatorWorkings::LineId;
  CalculatorWorkings out;
  std::vector<Id> ids;
  ids.push_back(out.Line(kInterestBasis));
  std::string periods;
  for (std::size_t i = 0; i < c.periods.size(); ++i) {
    const InterestPeriod& p = c.periods[i];
    periods +=
        Cat(periods.empty() ? "" : "／", "期間", Decimal(i + 1), " ", JapaneseDate(p.from), "〜",
            JapaneseDate(p.to), " ", p.rate_said.empty() ? AnnualRateText(p.rate) : p.rate_said);
  }
  const std::vector<std::string> lines = InterestWorkingLines(c, r);
  // The method first; the parts and payments on one line; then the sums, the cut and notes.
  ids.push_back(out.Line(lines.front()));
  if (!periods.empty()) ids.push_back(out.Line(periods));
  std::string steps;
  const std::size_t tail = 3 + r.notes.size();  // the two sums, the display note, the notes
  for (std::size_t i = 1; i + tail < lines.size(); ++i)
    steps += Cat(steps.empty() ? "" : "／", lines[i]);
  if (!steps.empty()) ids.push_back(out.Line(steps));
  std::string rest;
  for (std::size_t i = lines.size() - tail; i < lines.size(); ++i) {
    rest += Cat(rest.empty() ? "" : "／", lines[i]);
  }
  ids.push_back(out.Line(rest));
  // Taken after the last push_back, since growing the vector could move what the span points to.
  const std::span<const Id> all(ids);
  // Without payments the unpaid interest equals the sum of the parts and can be shown as products.
  // A payment may have reduced it, so the exact remaining figure is shown instead.
  const bool paid = !r.payments.empty();
  out.Add(all, WorkingRounding::kToRaw, r.principal_left.RoundedToRaw(),
          r.principal_left.ExactText());
  out.Add(all, WorkingRounding::kDownToYen, r.interest_yen,
          paid ? r.interest_unpaid.ExactText() : PartsFormula(r));
  const YenFraction total = r.principal_left + r.interest_unpaid + r.costs_unpaid;
  out.Add(
      all, WorkingRounding::kDownToYen, r.total,
      paid ? total.ExactText()
           : Cat(Grouped(c.principal), " + ", PartsFormula(r),
                 r.costs_unpaid.IsZero() ? std::string() : Cat(" + ", r.costs_unpaid.ExactText())));
  return out;
}

std::string InterestInputText(const InterestCase& c) {
  std::string text = Cat("元本 ", YenText(c.principal));
  for (const InterestPeriod& p : c.periods) {
    text +=
        Cat("、", JapaneseDate(p.from), "〜", JapaneseDate(p.to), " ",
            p.source == RateSource::kGiven       ? AnnualRateText(p.rate)
            : p.source == RateSource::kStatutory ? Cat("法定利率 ", AnnualRateText(p.rate))
                                                 : Cat("商事法定利率 ", AnnualRateText(p.rate)));
  }
  for (const InterestPayment& pay : c.payments) {
    text += Cat("、", JapaneseDate(pay.day), " 支払 ", YenText(pay.amount));
  }
  if (c.costs > Money()) text += Cat("、費用 ", YenText(c.costs));
  // Compared by address, which works because each convention is one constant; a copy of the
  // courts' DayCount would be named here.
  if (c.count != &CourtsDayCount()) text += Cat("（", c.count->name, "）");
  return text;
}

// Periods are set apart by commas and everything else by semicolons, as InterestWords splits them.
// Costs of zero and the courts' method are left out, being what the form takes when those fields
// are empty.
std::string InterestWordsText(const InterestCase& c) {
  std::string text = PlainDecimal(c.principal);
  for (std::size_t i = 0; i < c.periods.size(); ++i) {
    const InterestPeriod& p = c.periods[i];
    text += Cat(i == 0 ? " " : ", ", "from ", IsoDate(p.from), " to ", IsoDate(p.to), " at ",
                RateWords(p));
  }
  for (const InterestPayment& pay : c.payments) {
    text += Cat("; paid ", PlainDecimal(pay.amount), " on ", IsoDate(pay.day));
  }
  if (c.costs > Money()) text += Cat("; costs ", PlainDecimal(c.costs));
  if (c.count != &CourtsDayCount()) text += Cat("; method ", c.count->word);
  return text;
}

}  // namespace ranvelo
