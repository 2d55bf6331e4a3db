#pragma once

#include <optional>
#include <string_view>

#include "fees/edition.h"
#include "fees/working.h"
#include "money/money.h"
#include "valuation/unvaluable.h"

namespace ranvelo {

// Revenue stamps for six kinds of court filing, in the order of the window's fields.
struct StampFeeResult {
  Money complaint;
  Money appeal;         // 1.5 times the complaint fee
  Money final_appeal;   // 2 times the complaint fee
  Money payment_order;  // half the complaint fee
  Money land_lease;     // non-contentious land lease case, own schedule
  Money conciliation;   // petition for conciliation, own schedule
};

// The fees that are a share of the complaint's: an appeal's, a final appeal's, a payment
// order's (民事訴訟費用等に関する法律 別表第一 2, 3, 10).
inline constexpr Rate kAppealShare{3, 2};
inline constexpr Rate kFinalAppealShare{2, 1};
inline constexpr Rate kPaymentOrderShare{1, 2};

// The stamp fees for the value of the subject matter `amount`. The entry field never holds a
// negative amount; one is charged as 0.
StampFeeResult StampFees(Money amount);

// Cases first filed from this day on are under the amended law (令和4年法律第48号): no postage
// stamps in advance; a postage part is charged with the fee, less when the case is filed online.
inline constexpr CivilDate kNewCourtFeeLaw{2026, 5, 21};

// How a case is filed, where the fees tell it apart.
enum class Filing {
  kUnstated,  // not said: the values are 別表第一's; the working gives the new law's totals too
  kOldLaw,    // 旧法の事件: first filed before kNewCourtFeeLaw
  kPaper,     // 新法・書面申立て
  kOnline,    // 新法・電子申立て
};
// The defendants or opponents the program counts at most.
inline constexpr int kMaxParties = 1'000;

struct FilingOptions {
  Filing filing = Filing::kUnstated;
  int parties = 1;  // defendants or opponents, where the law counts them, 1 to kMaxParties

  bool operator==(const FilingOptions&) const = default;
};

// The way of filing by the name ranvelo-calc and the page give it: "" (unstated), "old",
// "paper", "online"; nullopt for any other.
std::optional<Filing> FilingNamed(std::string_view name);
std::string_view NameOf(Filing filing);
// The way of filing in words: "旧法の事件", "新法・書面申立て", "新法・電子申立て"; "" when
// unstated.
std::string_view TitleOf(Filing filing);

// Whether the values are the totals due under the new law: filed on paper or online, with the
// reference date on or after the day it applies from.
bool NewLawTotals(const FilingOptions& filing, CivilDate as_of);

// A suit's fee under the new law: 別表第一's amount, the postage part for the way it is filed,
// and the part for each defendant beyond the first.
struct NewLawSuitFee {
  Money table;
  Money postage;
  Money further_parties;
  Money total;
};
NewLawSuitFee NewLawSuit(Money amount, Filing paper_or_online, int parties);

// What the stamp fees rest on, and how each was reached, in the order of the window's fields.
// The day the program's earliest table of stamp fees applies from (2004-01-01).
inline constexpr CivilDate kStampFirstEdition{2004, 1, 1};
const Edition& StampEdition(CivilDate as_of);
// Before kStampFirstEdition: the suit's fee by the table of the day and the three that are its
// shares; `suit_known` false where no figure is known (the others are never: their earlier
// tables are not found).
StampFeeResult EarlierStampValues(Money amount, CivilDate as_of, bool& suit_known);
// `valued_as`, where not empty, says how the amount was valued (a claim that cannot be).
CalculatorWorkings StampWorkings(Money amount, CivilDate as_of, const FilingOptions& filing = {},
                                 std::string_view valued_as = {});

}  // namespace ranvelo
