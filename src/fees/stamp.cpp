#include "fees/stamp.h"

#include <array>

#include "fees/bands.h"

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

}  // namespace

StampFeeResult StampFees(Money amount) {
  if (amount < Money()) amount = Money();
  const Money unit = Money::Yen(10'000);
  // Started units count as whole ones.
  const Money units = Money::Count(WholeSteps(RoundUpToStep(amount, unit), unit));
  // Rounding up to the band's step may carry the count onto the next bound (99 -> 100),
  // never past it; the band of the rounded count decides the fee.
  const Money rounded = RoundUpToStep(units, FindBand(Bands(), kStampBound, units).step);
  const StampBand& band = FindBand(Bands(), kStampBound, rounded);
  const int64_t steps = WholeSteps(rounded, band.step);

  StampFeeResult r;
  r.complaint = band.complaint_fixed + band.complaint_per_step * steps;
  r.appeal = RoundToRaw(r.complaint * Rate{3, 2});
  r.final_appeal = r.complaint * 2;
  r.payment_order = RoundToRaw(r.complaint * Rate{1, 2});
  r.land_lease = band.land_lease_fixed + band.land_lease_per_step * steps;
  r.conciliation = band.conciliation_fixed + band.conciliation_per_step * steps;
  return r;
}

}  // namespace ranvelo
