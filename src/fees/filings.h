#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calendar/civil_date.h"
#include "fees/firmness.h"
#include "money/money.h"

namespace ranvelo {

// The court fees an office pays by the filing rather than by a claim's value: a flat fee, or
// one per unit (a title of execution, a respondent, a matter, a copy). Each with the statute's
// provision where known, its unit, how firm the figure is and what it rests on. A figure no
// published source gives is not a number here.

struct FlatFiling {
  std::string_view id;     // as ranvelo-calc and the page name it
  std::string_view name;   // as an office names it
  std::string_view field;  // 執行, 保全, 倒産, 家事, 証明, 訴訟
  Money fee;               // each unit; meaningless when unconfirmed
  std::string_view unit;  // what a count counts: "申立て", "債務名義・担保権", "相手方", "通"
  std::string_view provision;  // the statute's item, where known
  Firmness firmness;
  std::string_view sources;
};

// Every flat filing the program knows, grouped by field.
std::span<const FlatFiling> FlatFilings();
const FlatFiling* FindFlatFiling(std::string_view id);

// The fee of `count` units of a filing (count from 1), with its working: the unit fee, the
// count, and what it rests on; or, unconfirmed, what is said in place of a figure.
struct FilingFee {
  Money total;
  bool confirmed = true;
  std::string working;
};
FilingFee FeeOf(const FlatFiling& filing, int count);
// How firm a figure is, as a working says it.
std::string_view FirmnessText(Firmness firmness);

// A divorce suit (人事訴訟): the divorce counts as a claim that cannot be valued (13,000 yen on
// today's table), a damages claim joined to it replacing that when its fee is larger; each
// 附帯処分 (property division, child support for each child, pension division for each scheme)
// adds a flat fee; naming the custodial parent adds nothing.
struct DivorceSuitFee {
  Money divorce_or_damages;  // the larger of the two fees
  Money ancillary;           // the 附帯処分
  Money deducted;            // the family conciliation's fee, where the suit follows it
  Money total;
  std::string working;
};
// A suit filed within two weeks of being told the family conciliation failed counts as filed
// when the conciliation was asked for (家事事件手続法272条3項): the conciliation's fee is
// deducted (one source).
DivorceSuitFee DivorceSuit(int ancillary_matters, std::optional<Money> damages,
                           bool after_conciliation = false);

// What ranvelo-calc and the page call a divorce suit among the filings, and its name.
inline constexpr std::string_view kDivorceSuitId = "divorce-suit";
inline constexpr std::string_view kDivorceSuitName = "離婚訴訟（人事訴訟）";
// How ranvelo-calc says that a divorce suit follows a failed conciliation within two weeks.
inline constexpr std::string_view kAfterConciliation = "after-conciliation";
// The weeks from being told the family conciliation failed within which a suit counts as filed
// when the conciliation was asked for (家事事件手続法272条3項).
inline constexpr int kAfterConciliationWeeks = 2;
// "家事調停の不成立の通知から2週間以内": as the workings say it; "調停不成立から2週間以内", as a
// line of a matter and the form's box say it.
std::string AfterConciliationWithin();
std::string AfterConciliationBrief();

// The flat items' amounts as the program has them were set on this day; earlier ones circulate
// (離婚 8,600, 附帯処分 900, 債権執行 3,000) but are not confirmed.
inline constexpr CivilDate kFlatFeesFrom{2004, 1, 1};

// At most this many units a filing counts.
inline constexpr int kMaxFilingCount = 1'000;

}  // namespace ranvelo
