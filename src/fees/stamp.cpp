#include "fees/stamp.h"

#include <array>
#include <span>
#include <string>

#include "fees/bands.h"
#include "money/money_text.h"
#include "text/cat.h"

namespace ranvelo {
namespace {

// The three schedules share one table of bands on the number of started 10,000-yen units.
// Each fee is fixed part + per step * number of steps.
struct StampBand {
  Money from;  // unit count at which the band begins
  Money step;  // in units
  Money complaint_per_step, complaint_fixed;
  Money land_lease_per_step, land_lease_fixed;
  Money conciliation_per_step, conciliation_fixed;
};

Money C(int64_t n) {
  return Money::Count(n);
}
Money Y(int64_t n) {
  return Money::Yen(n);
}

const std::array<StampBand, 6>& Bands() {
  // Every test is "u below the next band's start": a count at a bound belongs to the upper band.
  static const std::array<StampBand, 6> kBands = {{
      {C(0), C(10), Y(1'000), Y(0), Y(400), Y(0), Y(500), Y(0)},
      {C(100), C(20), Y(1'000), Y(5'000), Y(400), Y(2'000), Y(500), Y(2'500)},
      {C(500), C(50), Y(2'000), Y(10'000), Y(800), Y(4'000), Y(1'000), Y(5'000)},
      {C(1'000), C(100), Y(3'000), Y(20'000), Y(1'200), Y(8'000), Y(1'200), Y(13'000)},
      {C(100'000), C(500), Y(10'000), Y(1'020'000), Y(4'000), Y(408'000), Y(4'000), Y(413'000)},
      {C(500'000), C(1'000), Y(10'000), Y(6'020'000), Y(4'000), Y(2'408'000), Y(4'000),
       Y(2'413'000)},
  }};
  return kBands;
}
constexpr Bound kStampBound = Bound::kStartsUpperBand;

// The fees that are a share of the complaint's: the share, how the working names it, and how
// its result is rounded (a whole multiple needs none).
struct ComplaintShare {
  Rate rate;
  const char* name;
  WorkingRounding rounding;
};
constexpr ComplaintShare kAppeal{{3, 2}, "1.5倍（控訴）", WorkingRounding::kToRaw};
constexpr ComplaintShare kFinalAppeal{{2, 1}, "2倍（上告）", WorkingRounding::kNone};
constexpr ComplaintShare kPaymentOrder{{1, 2}, "2分の1（支払督促）", WorkingRounding::kToRaw};

// The share as a formula writes it after the complaint's fee: " × 3 ÷ 2", " × 2", " ÷ 2".
std::string ShareFormula(Rate r) {
  std::string out;
  if (r.num != 1) out += Cat(" × ", std::to_string(r.num));
  if (r.den != 1) out += Cat(" ÷ ", std::to_string(r.den));
  return out;
}

// The editions of 別表第一 the program knows, in the order of their dates.
constexpr Edition kStampEditions[] = {
    {kStampFirstEdition, "民事訴訟費用等に関する法律 別表第一"},
};

// The count of started 10,000-yen units, rounded up to its band's step, and that band.
struct StampCount {
  Money units;    // started units
  Money rounded;  // rounded up to the step
  const StampBand* band;
  int64_t steps;
};

StampCount Count(Money amount) {
  const Money unit = Money::Yen(10'000);
  // Started units count as whole ones.
  const Money units = Money::Count(WholeSteps(RoundUpToStep(amount, unit), unit));
  // Rounding up to the band's step may carry the count onto the next bound (99 -> 100),
  // never past it; the band of the rounded count decides the fee.
  const Money rounded = RoundUpToStep(units, FindBand(Bands(), kStampBound, units).step);
  const StampBand& band = FindBand(Bands(), kStampBound, rounded);
  return {units, rounded, &band, WholeSteps(rounded, band.step)};
}

}  // namespace

StampFeeResult StampFees(Money amount) {
  if (amount < Money()) amount = Money();
  const StampCount count = Count(amount);
  const StampBand& band = *count.band;
  const int64_t steps = count.steps;

  StampFeeResult r;
  r.complaint = band.complaint_fixed + band.complaint_per_step * steps;
  r.appeal = RoundToRaw(r.complaint * kAppeal.rate);
  r.final_appeal = RoundToRaw(r.complaint * kFinalAppeal.rate);
  r.payment_order = RoundToRaw(r.complaint * kPaymentOrder.rate);
  r.land_lease = band.land_lease_fixed + band.land_lease_per_step * steps;
  r.conciliation = band.conciliation_fixed + band.conciliation_per_step * steps;
  return r;
}

const Edition& StampEdition(CivilDate as_of) {
  return InForceOn(std::span(kStampEditions), as_of);
}

CalculatorWorkings StampWorkings(Money amount, CivilDate as_of) {
  if (amount < Money()) amount = Money();
  const StampFeeResult r = StampFees(amount);
  const StampCount count = Count(amount);
  const StampBand& band = *count.band;
  const Edition& edition = StampEdition(as_of);
  using Id = CalculatorWorkings::LineId;
  CalculatorWorkings out;
  const Id basis = out.Line(edition.basis, "（", JapaneseDate(edition.from), "から）");
  const Id units = out.Line("訴額 ", YenOf{amount}, " を1万円単位で数える（端数は1単位に切上げ）：",
                            count.units, "単位");
  const Id bands = out.Line("区分：", band.from, "単位以上、", band.step, "単位ごとに加算");
  const Id steps = out.Line(count.units, "単位を", band.step, "単位の倍数に切上げ：", count.rounded,
                            "単位 = ", count.steps, "刻み");
  // A schedule of its own: fixed part and so much a step.
  const auto own = [&](Money fixed, Money per_step, Money value, const char* name) {
    const Id fee = out.Line(name, "：基本額 ", YenOf{fixed}, "、1刻み ", YenOf{per_step});
    out.Add({basis, units, bands, steps, fee}, WorkingRounding::kNone, value, fixed, " + ",
            per_step, " × ", count.steps);
  };
  // A share of the complaint's fee.
  const auto of_complaint = [&](const ComplaintShare& share, Money value) {
    const Id line = out.Line("訴状の印紙額 ", YenOf{r.complaint}, " の", share.name);
    out.Add({basis, line}, share.rounding, value, r.complaint, ShareFormula(share.rate));
  };
  own(band.complaint_fixed, band.complaint_per_step, r.complaint, "訴状");
  of_complaint(kAppeal, r.appeal);
  of_complaint(kFinalAppeal, r.final_appeal);
  of_complaint(kPaymentOrder, r.payment_order);
  own(band.land_lease_fixed, band.land_lease_per_step, r.land_lease, "借地非訟");
  own(band.conciliation_fixed, band.conciliation_per_step, r.conciliation, "調停申立");
  return out;
}

}  // namespace ranvelo
