#pragma once

#include <array>

#include "fees/working.h"
#include "money/money.h"

namespace ranvelo {

// One band of an attorney fee schedule: from its lower bound up to, not including, the next
// band's; the fee is amount * rate + addend, rounded once to whole yen.
struct FeeBand {
  Money from;
  Rate rate;
  Money addend;
};

// Four bands with the lower bounds 0, 3,000,000, 30,000,000 and 300,000,000 yen. An amount
// equal to a bound belongs to the upper band.
struct FeeSchedule {
  std::array<FeeBand, 4> bands;
};

extern const FeeSchedule LitigationRetainer;
extern const FeeSchedule LitigationSuccess;
extern const FeeSchedule NoteRetainer;
extern const FeeSchedule ContractRetainer;
extern const FeeSchedule ContractSuccess;
extern const FeeSchedule WillExecution;

// The standard fee for a whole-yen amount: amount * rate + addend of its band, evaluated
// exactly and rounded once to whole yen, halves to the even yen.
Money ApplySchedule(const FeeSchedule& schedule, Money amount);

// A standard amount with the amounts 30 per cent below and above it.
struct FeeRange {
  Money Minus30;
  Money Standard;
  Money Plus30;
};

// Minus30 = S * 0.7 and Plus30 = S * 1.3, each rounded once to 0.0001 yen, halves to even.
FeeRange MakeFeeRange(Money standard);

// The six attorney fee buttons of the main window.
enum class AttorneyCase {
  kLitigation,    // 訴訟事件
  kConciliation,  // 調停・交渉
  kContract,      // 契約締結
  kNote,          // 手形訴訟
  kExecution,     // 執行事件
  kWill,          // 遺言執行
};

// The six output values of a button, in field order: retainer -30 %, standard, +30 %, then
// success fee -30 %, standard, +30 %. `amount` is the field's amount; it is rounded to whole
// yen first (halves to even), as the window reads it.
std::array<Money, 6> AttorneyFees(AttorneyCase kind, Money amount);

// How each of the six values was reached, from the same schedules.
CalculatorWorkings AttorneyWorkings(AttorneyCase kind, Money amount);

}  // namespace ranvelo
