#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/civil_date.h"
#include "form/part.h"
#include "money/fraction.h"
#include "money/money.h"

namespace ranvelo {

// The value of the claims of a suit (訴額), worked out from the facts as the courts' reception
// standard does: each claim's value by its kind and what it rests on, the claims of one suit
// added, and of claims that share one economic interest only the largest. Each rule carries its
// source and the day it applies from; where sources disagree, the other reading is said with
// what it would give.

// What a claim asks.
enum class ClaimKind {
  kMoney,               // a sum of money: the principal
  kIncidental,          // interest, damages, penalties, costs claimed beside a principal
  kOwnership,           // confirming ownership, or its transfer registration
  kEviction,            // hand-over or eviction
  kRemoval,             // removing a building and vacating the land
  kLeaseRight,          // confirming a superficies, emphyteusis or lease
  kPossessionRight,     // confirming possession
  kServitude,           // a servitude: the servient land
  kSecurity,            // confirming a security right: the secured debt, at most the thing
  kCancelMortgage,      // cancelling a mortgage's registration (disputed)
  kPartition,           // dividing a thing owned in common
  kBoundary,            // fixing a boundary: the disputed land
  kRentChange,          // raising or lowering a rent
  kRecurring,           // recurring payments
  kFraudulentTransfer,  // 詐害行為取消: the claim, at most what is rescinded
  kExecutionObjection,  // 請求異議: the claim of the title of execution
  kNonProperty,         // not about property, or a value that cannot be worked out
  kCompany,             // a derivative suit, a suit against a company's resolution
  kTitleRestoration,    // transfer registration for 真正な登記名義の回復 (disputed)
};

// What a thing is, where a claim is about one: land is valued at half from 1994-04-01.
enum class ThingKind { kNone, kLand, kBuilding, kMovable };
// What an eviction or a hand-over rests on.
enum class EvictionBasis { kOwnership, kLease, kContractEnd, kPossession };

struct Claim {
  ClaimKind kind = ClaimKind::kMoney;
  Money amount;  // the principal, the thing's assessed value or price, the monthly difference
  Money other;   // the secured debt or the claim (security, fraudulent transfer); what is due
  ThingKind thing = ThingKind::kNone;
  EvictionBasis basis = EvictionBasis::kOwnership;
  std::optional<Part> area;   // the part of the building, by floor area
  std::optional<Part> share;  // the share of a thing owned in common
  int months = 0;             // months from the demand to the suit (a rent change)
  std::string text;           // as it was written
};

// What a kind of claim asks, for forms that ask it field by field (the desktop's dialog, the
// page's panel), in the order its written form has them: the second amount, the thing, the
// first amount, then a part, a share and what an eviction rests on.
enum class ThingAsked { kNone, kAny, kLandOrBuilding, kLandOnly };
struct ClaimKindInfo {
  ClaimKind kind;
  std::string_view word;    // as written: "eviction"
  std::string_view name;    // as the forms name it: "明渡し・引渡し"
  std::string_view first;   // the caption of its amount ("" when it takes none)
  std::string_view second;  // the caption of an amount before the thing ("" when none)
  ThingAsked thing;
  bool part;    // a part of a building by floor area
  bool share;   // a share of a thing owned in common (required for a partition)
  bool basis;   // what an eviction rests on
  bool months;  // months from the demand to the suit
};
std::span<const ClaimKindInfo> ClaimKinds();
const ClaimKindInfo& ClaimKindOf(ClaimKind kind);
// The names a thing and an eviction's basis are given in forms, in the order of their enums
// (a thing from kLand on).
std::string_view ThingName(ThingKind thing);
std::string_view BasisName(EvictionBasis basis);
// A claim in words, as a statement lists it: "明渡し・引渡し（建物、評価額 12,000,000円、床面積
// 60/300、占有）".
std::string ClaimDescription(const Claim& claim);

// Claims that share one economic interest: of these, the largest counts.
using ClaimGroup = std::vector<Claim>;
// A suit's claims: its groups, added.
using ClaimCase = std::vector<ClaimGroup>;

// A suit's claims the forms take at most, and the months a rent change reaches back at most.
inline constexpr int kMaxClaims = 100;
inline constexpr int kMaxClaimMonths = 1'200;

// One claim's value, how it was reached and on what it rests.
struct ValuedClaim {
  std::string text;
  Money value;          // to four decimals, for showing
  YenFraction exact{};  // the claim's value exactly (a third of a half, say)
  bool counted = true;  // false: beside a principal (not added), or smaller in its group
  std::string working;  // the rule, its arithmetic and its source
};

struct CaseValue {
  // The claim's value of the suit: the claims' exact values added, then to the yen, an exact half
  // up (the one published rule rounds after the last halving: kValueRounding).
  Money value;
  std::vector<ValuedClaim> claims;     // each claim, in the order written
  std::vector<std::string> notes;      // other readings, one-source rules, what is unknown
  std::optional<std::string> refused;  // a rule the program has no confirmed figure for then
  CivilDate as_of;                     // the day the rules were those of
  bool real_property = false;          // a claim is about land or a building
};

// How the case's value is rounded, as its working says it.
inline constexpr std::string_view kValueRounding =
    "各請求の価額を端数のまま合算し、最後に円未満を四捨五入する（半分・3分の1にした後の端数の"
    "扱いは法令になく、四捨五入とする Q&A による。一つの資料のみ）";
// The case's value by the rules in force on `as_of`.
CaseValue ValueOfCase(const ClaimCase& claims, CivilDate as_of);
// The working as lines: each claim, how they were added, the notes.
std::string CaseWorking(const CaseValue& value);

}  // namespace ranvelo
