#include "fees/attorney.h"

#include "fees/bands.h"

namespace ranvelo {
namespace {

constexpr Bound kAttorneyBound = Bound::kStartsUpperBand;

constexpr Money Y(int64_t n) {
  return Money::Yen(n);
}

// A schedule from its four rates (in thousandths) and addends (in yen).
constexpr FeeSchedule Schedule(std::array<int64_t, 4> rate_thousandths,
                               std::array<int64_t, 4> addends) {
  const std::array<Money, 4> from = {Y(0), Y(3'000'000), Y(30'000'000), Y(300'000'000)};
  FeeSchedule s{};
  for (std::size_t i = 0; i < 4; ++i) {
    s.bands[i] = FeeBand{from[i], Rate{rate_thousandths[i], 1'000}, Y(addends[i])};
  }
  return s;
}

std::array<Money, 6> Outputs(const FeeRange& retainer, const FeeRange& success) {
  return {retainer.Minus30, retainer.Standard, retainer.Plus30,
          success.Minus30,  success.Standard,  success.Plus30};
}

// A litigation fee reduced by a fraction: one expression, rounded once to 0.0001 yen.
FeeRange Reduced(Money litigation_fee, Rate fraction) {
  return MakeFeeRange(RoundToRaw(litigation_fee * fraction));
}

}  // namespace

// Rates in thousandths: 80 is 8 %, 25 is 2.5 %, 3 is 0.3 %.
constexpr FeeSchedule LitigationRetainer =
    Schedule({80, 50, 30, 20}, {0, 90'000, 690'000, 3'690'000});
constexpr FeeSchedule LitigationSuccess =
    Schedule({160, 100, 60, 40}, {0, 180'000, 1'380'000, 7'380'000});
constexpr FeeSchedule NoteRetainer = Schedule({40, 25, 15, 10}, {0, 45'000, 345'000, 1'845'000});
constexpr FeeSchedule ContractRetainer = Schedule({20, 10, 5, 3}, {0, 30'000, 180'000, 780'000});
constexpr FeeSchedule ContractSuccess = Schedule({40, 20, 10, 6}, {0, 60'000, 360'000, 1'560'000});
// The first band is a fixed fee: rate 0, addend 300,000 yen.
constexpr FeeSchedule WillExecution =
    Schedule({0, 20, 10, 5}, {300'000, 240'000, 540'000, 2'040'000});

Money ApplySchedule(const FeeSchedule& schedule, Money amount) {
  const FeeBand& band = FindBand(schedule.bands, kAttorneyBound, amount);
  return RoundToYen(amount * band.rate + band.addend);
}

FeeRange MakeFeeRange(Money standard) {
  return FeeRange{RoundToRaw(standard * Rate{7, 10}), standard,
                  RoundToRaw(standard * Rate{13, 10})};
}

std::array<Money, 6> AttorneyFees(AttorneyCase kind, Money amount) {
  const Money a = RoundToYen(amount);
  switch (kind) {
    case AttorneyCase::kLitigation:
      return Outputs(MakeFeeRange(ApplySchedule(LitigationRetainer, a)),
                     MakeFeeRange(ApplySchedule(LitigationSuccess, a)));
    case AttorneyCase::kNote:
      // The success fee of a promissory-note suit follows the litigation retainer.
      return Outputs(MakeFeeRange(ApplySchedule(NoteRetainer, a)),
                     MakeFeeRange(ApplySchedule(LitigationRetainer, a)));
    case AttorneyCase::kContract:
      return Outputs(MakeFeeRange(ApplySchedule(ContractRetainer, a)),
                     MakeFeeRange(ApplySchedule(ContractSuccess, a)));
    case AttorneyCase::kConciliation:
      return Outputs(Reduced(ApplySchedule(LitigationRetainer, a), Rate{2, 3}),
                     Reduced(ApplySchedule(LitigationSuccess, a), Rate{2, 3}));
    case AttorneyCase::kExecution:
      return Outputs(Reduced(ApplySchedule(LitigationRetainer, a), Rate{1, 2}),
                     Reduced(ApplySchedule(LitigationSuccess, a), Rate{1, 4}));
    case AttorneyCase::kWill:
      // A single fee, shown in the success fee's standard column; the other five stay 0.
      return {Money(), Money(), Money(), Money(), ApplySchedule(WillExecution, a), Money()};
  }
  return {};
}

}  // namespace ranvelo
