#include "fees/stamp.h"

#include <array>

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
  r.appeal = RoundToRaw(r.complaint * Rate{3, 2});
  r.final_appeal = r.complaint * 2;
  r.payment_order = RoundToRaw(r.complaint * Rate{1, 2});
  r.land_lease = band.land_lease_fixed + band.land_lease_per_step * steps;
  r.conciliation = band.conciliation_fixed + band.conciliation_per_step * steps;
  return r;
}

const Edition& StampEdition() {
  static const Edition kEdition{kStampFirstEdition, "民事訴訟費用等に関する法律 別表第一"};
  return kEdition;
}

CalculatorWorkings StampWorkings(Money amount) {
  if (amount < Money()) amount = Money();
  const StampFeeResult r = StampFees(amount);
  const StampCount count = Count(amount);
  const StampBand& band = *count.band;
  static const std::string kBasis =
      Cat(StampEdition().basis, "（", JapaneseDate(StampEdition().from), "から）");
  using Id = CalculatorWorkings::LineId;
  CalculatorWorkings out;
  const Id basis = out.Line(kBasis);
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
  const auto of_complaint = [&](const char* what, WorkingRounding rounding, Money value,
                                std::string_view how) {
    const Id share = out.Line("訴状の印紙額 ", YenOf{r.complaint}, " の", what);
    out.Add({basis, share}, rounding, value, r.complaint, how);
  };
  own(band.complaint_fixed, band.complaint_per_step, r.complaint, "訴状");
  of_complaint("1.5倍（控訴）", WorkingRounding::kToRaw, r.appeal, " × 3 ÷ 2");
  of_complaint("2倍（上告）", WorkingRounding::kNone, r.final_appeal, " × 2");
  of_complaint("2分の1（支払督促）", WorkingRounding::kToRaw, r.payment_order, " ÷ 2");
  own(band.land_lease_fixed, band.land_lease_per_step, r.land_lease, "借地非訟");
  own(band.conciliation_fixed, band.conciliation_per_step, r.conciliation, "調停申立");
  return out;
}

}  // namespace ranvelo
