#pragma once

#include <optional>

#include "fees/calculators.h"
#include "fees/working.h"
#include "money/money.h"

namespace ranvelo {

// The court fees practitioners work out by hand from 別表第一, each with its working and what it
// rests on. Under the 2026 law a postage part may be added to some of them; which, and how
// much, is not confirmed, and their workings say so from the day the law applies.

// A claim raised (訴えの変更・請求の拡張), or a counterclaim on the same subject (反訴): the
// suit's fee on the later amount less that on the earlier, both by the table; never below 0.
CalculatorOutputs ClaimChange(Money earlier, Money later, CivilDate as_of);
CalculatorWorkings ClaimChangeWorkings(Money earlier, Money later, CivilDate as_of);

// A suit after a payment order was opposed, a conciliation failed or a labour tribunal's
// decision lost its force: the suit's fee less the fee paid for the earlier procedure; that
// procedure's fee by the table, or `paid` where the fee actually paid differs (waived).
CalculatorOutputs AfterProcedure(Money amount, CivilDate as_of,
                                 std::optional<Money> paid = std::nullopt);
CalculatorWorkings AfterProcedureWorkings(Money amount, CivilDate as_of,
                                          std::optional<Money> paid = std::nullopt);

// A petition for a labour tribunal (労働審判): half the suit's fee.
CalculatorOutputs LabourTribunal(Money amount, CivilDate as_of);
CalculatorWorkings LabourTribunalWorkings(Money amount, CivilDate as_of);

// An appeal or final appeal against a judgment that did not decide the claim (訴え却下判決など):
// half the appeal's or final appeal's fee.
CalculatorOutputs NonMeritsAppeal(Money amount, CivilDate as_of);
CalculatorWorkings NonMeritsAppealWorkings(Money amount, CivilDate as_of);

// A suit withdrawn before the first hearing (民事訴訟費用等に関する法律 9条): the fee paid less the
// larger of half of it and 4,000 yen is refunded; never below 0.
CalculatorOutputs WithdrawalRefund(Money paid, CivilDate as_of);
CalculatorWorkings WithdrawalRefundWorkings(Money paid, CivilDate as_of);

// A claim whose value cannot be calculated (財産権上の請求でない請求など), valued at 1,600,000
// yen, joined with other claims of the suit worth `others` (0: none): the stamp calculator's
// values for the sum.
CalculatorOutputs Unvaluable(Money others, CivilDate as_of);
CalculatorWorkings UnvaluableWorkings(Money others, CivilDate as_of);

}  // namespace ranvelo
