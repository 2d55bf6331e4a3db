#pragma once

#include <array>
#include <string>

#include "fees/edition.h"
#include "fees/working.h"
#include "money/money.h"

namespace ranvelo {

// Application fees of the construction work dispute review board.
struct ConstructionBoardResult {
  Money mediation;     // あっせん
  Money conciliation;  // 調停
  Money arbitration;   // 仲裁
};
ConstructionBoardResult ConstructionBoardFees(Money claimed);

// One bar association's mediation and arbitration centre fees.
struct BarCentreRow {
  Money filing;      // 申立手数料, fixed
  Money hearing;     // 期日手数料, per hearing and party, fixed
  Money settlement;  // 成約手数料, from the settlement amount
};
// Rows in the window's order: Tokyo, Daiichi Tokyo, Daini Tokyo. The amount is cut down to
// whole thousands of yen first.
std::array<BarCentreRow, 3> BarCentreFees(Money settlement);

// Industrial property arbitration centre fees that depend on the settlement amount (cut down
// to whole thousands of yen).
struct IndustrialPropertyResult {
  Money hearing;     // 期日手数料, fixed
  Money settlement;  // 成立手数料
};
IndustrialPropertyResult IndustrialPropertyFees(Money settlement);

// A notary's fees for a deed on a subject of the given value (used as it is, fractions too),
// by the table in force on `as_of`: the one of 2025-10-01 from that day, the earlier one before.
struct NotarialDeedResult {
  Money contract;  // 契約書作成手数料
  Money will;      // 遺言書作成手数料
};
NotarialDeedResult NotarialDeedFees(Money value, CivilDate as_of);
// The edition of the notaries' table in force on `as_of`, and as a working names it.
Edition NotarialDeedEdition(CivilDate as_of);
std::string NotarialEditionText(CivilDate as_of);
// A will's addition (遺言加算) in force on `as_of`, charged once when the whole of what the
// will disposes of is at most kWillAdditionLimit.
Money NotarialWillAddition(CivilDate as_of);
// "1億円以下" (at most), as notaries' own tables say it: tsuyama-kosho.jp, miyakonojo-notary.com,
// himeji-nishi-koushou.jp (some other pages say "未満").
inline constexpr Money kWillAdditionLimit = Money::Yen(100'000'000);

// How each value was reached, from the same tables, in the order of the window's fields.
CalculatorWorkings ConstructionBoardWorkings(Money claimed);
CalculatorWorkings BarCentreWorkings(Money settlement);
CalculatorWorkings IndustrialPropertyWorkings(Money settlement);
CalculatorWorkings NotarialDeedWorkings(Money value, CivilDate as_of);

}  // namespace ranvelo
