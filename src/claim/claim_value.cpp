#include "claim/claim_value.h"

#include <algorithm>
#include <stdexcept>

#include "claim/summary_court.h"
#include "money/grouped_text.h"
#include "money/money_text.h"
#include "text/cat.h"
#include "text/text.h"
#include "valuation/unvaluable.h"

namespace ranvelo {
namespace {

// Land is valued at half its assessed value "当分の間" from this day (the 1994 通知).
constexpr CivilDate kLandHalvedFrom{1994, 4, 1};
constexpr Rate kLandShare{1, 2};
// The shares of the thing's value the 1956 通知 gives by what is claimed.
constexpr Rate kByRight{1, 2};       // hand-over by ownership, a lease or a contract's end; a lease
constexpr Rate kByPossession{1, 3};  // hand-over by possession; possession; servitude; partition
// Recurring payments and rent changes count twelve months beyond what is due at filing.
constexpr int kMonthsAhead = 12;

constexpr std::string_view kTsuuchi =
    "最高裁判所民事局長通知「訴訟物の価額の算定基準について」（昭和31年。civilpro.sx3.jp/kurita、"
    "www5d.biglobe.ne.jp/~Jusl の転載）";
std::string LandSource() {
  return Cat("平成6年の通知：土地は固定資産評価額の", ShareText(kLandShare), "（当分の間、",
             JapaneseDate(kLandHalvedFrom),
             "から。civilpro.sx3.jp/kurita、saitorio.ns2law.jp/4428）");
}

YenFraction Times(const YenFraction& x, Rate r) {
  return x * r;
}

}  // namespace

namespace {

constexpr ClaimKindInfo kKinds[] = {
    {ClaimKind::kMoney, "money", "金銭の支払", "元本", "", ThingAsked::kNone, false, false, false,
     false},
    {ClaimKind::kIncidental, "incidental", "附帯請求（利息・損害金・費用。加算しない）", "金額", "",
     ThingAsked::kNone, false, false, false, false},
    {ClaimKind::kOwnership, "ownership", "所有権の確認・移転登記", "評価額・価格", "",
     ThingAsked::kAny, true, true, false, false},
    {ClaimKind::kEviction, "eviction", "明渡し・引渡し", "評価額", "", ThingAsked::kLandOrBuilding,
     true, true, true, false},
    {ClaimKind::kRemoval, "removal", "建物収去土地明渡し", "土地の評価額", "",
     ThingAsked::kLandOnly, false, false, false, false},
    {ClaimKind::kLeaseRight, "lease-right", "地上権・賃借権の確認", "評価額", "",
     ThingAsked::kLandOrBuilding, false, false, false, false},
    {ClaimKind::kPossessionRight, "possession-right", "占有権の確認", "評価額", "",
     ThingAsked::kLandOrBuilding, false, false, false, false},
    {ClaimKind::kServitude, "servitude", "地役権（承役地）", "承役地の評価額", "",
     ThingAsked::kLandOnly, false, false, false, false},
    {ClaimKind::kSecurity, "security", "担保権の確認", "目的物の評価額", "被担保債権額",
     ThingAsked::kAny, false, false, false, false},
    {ClaimKind::kCancelMortgage, "cancel-mortgage", "抵当権設定登記の抹消", "目的物の評価額",
     "被担保債権額", ThingAsked::kLandOrBuilding, false, false, false, false},
    {ClaimKind::kPartition, "partition", "共有物分割", "評価額", "", ThingAsked::kAny, false, true,
     false, false},
    {ClaimKind::kBoundary, "boundary", "境界確定", "係争地の評価額", "", ThingAsked::kLandOnly,
     false, false, false, false},
    {ClaimKind::kRentChange, "rent-change", "賃料の増額・減額", "月額の差額", "", ThingAsked::kNone,
     false, false, false, true},
    {ClaimKind::kRecurring, "recurring", "定期金の支払", "月額", "提起時に弁済期にある額",
     ThingAsked::kNone, false, false, false, false},
    {ClaimKind::kFraudulentTransfer, "fraudulent", "詐害行為取消", "取り消す行為の目的の価額",
     "被保全債権額", ThingAsked::kNone, false, false, false, false},
    {ClaimKind::kExecutionObjection, "objection", "請求異議", "債務名義の請求額", "",
     ThingAsked::kNone, false, false, false, false},
    {ClaimKind::kNonProperty, "non-property", "財産権上の請求でない請求・算定できない請求", "", "",
     ThingAsked::kNone, false, false, false, false},
    {ClaimKind::kCompany, "company", "株主代表訴訟・会社の決議を争う訴え", "", "",
     ThingAsked::kNone, false, false, false, false},
    {ClaimKind::kTitleRestoration, "title-restoration", "真正な登記名義の回復（所有権移転登記）",
     "評価額", "", ThingAsked::kLandOrBuilding, false, false, false, false},
};
static_assert(std::size(kKinds) == static_cast<std::size_t>(ClaimKind::kTitleRestoration) + 1);

constexpr std::string_view kThingNames[] = {"", "土地", "建物", "動産"};
constexpr std::string_view kBasisNames[] = {"所有権", "賃貸借", "契約の終了", "占有"};

}  // namespace

std::span<const ClaimKindInfo> ClaimKinds() {
  return kKinds;
}

const ClaimKindInfo& ClaimKindOf(ClaimKind kind) {
  return kKinds[static_cast<std::size_t>(kind)];
}

std::string_view ThingName(ThingKind thing) {
  return kThingNames[static_cast<std::size_t>(thing)];
}

std::string_view BasisName(EvictionBasis basis) {
  return kBasisNames[static_cast<std::size_t>(basis)];
}

std::string ClaimDescription(const Claim& claim) {
  const ClaimKindInfo& info = ClaimKindOf(claim.kind);
  std::string facts;
  const auto add = [&facts](const std::string& fact) {
    facts += Cat(facts.empty() ? "" : "、", fact);
  };
  if (info.thing != ThingAsked::kNone && info.thing != ThingAsked::kLandOnly &&
      claim.thing != ThingKind::kNone) {
    add(std::string(ThingName(claim.thing)));
  }
  if (!info.second.empty()) add(Cat(info.second, " ", YenText(claim.other)));
  if (!info.first.empty()) add(Cat(info.first, " ", YenText(claim.amount)));
  if (info.months) add(Cat("請求から提訴まで ", Decimal(claim.months), "か月"));
  if (claim.area) {
    add(Cat("床面積 ", Decimal(claim.area->num), "/", Decimal(claim.area->den)));
  }
  if (claim.share) {
    add(Cat("持分 ", Decimal(claim.share->num), "/", Decimal(claim.share->den)));
  }
  if (info.basis) add(Cat(BasisName(claim.basis), "に基づく"));
  const std::string_view name = claim.kind == ClaimKind::kIncidental ? "附帯請求" : info.name;
  return facts.empty() ? std::string(name) : Cat(name, "（", facts, "）");
}

namespace {

CaseValue ValueWithinRange(const ClaimCase& claims, CivilDate as_of) {
  CaseValue out;
  const bool land_halved = !(as_of < kLandHalvedFrom);
  // Interest, damages and costs are left out only beside the claim they accrue on: claimed
  // alone, they are the claim.
  const bool beside_a_claim = std::any_of(claims.begin(), claims.end(), [](const ClaimGroup& g) {
    return std::any_of(g.begin(), g.end(),
                       [](const Claim& c) { return c.kind != ClaimKind::kIncidental; });
  });
  bool said_land = false;
  // A thing's value as the claim counts it: land halved, a part, a share.
  const auto thing_value = [&](const Claim& c, std::string& steps) {
    YenFraction v(c.amount);
    steps += Cat("評価額 ", YenText(c.amount));
    if (c.thing == ThingKind::kLand && land_halved) {
      v = Times(v, kLandShare);
      steps += Cat(" × ", ShareText(kLandShare), "（土地）= ", FractionText(v));
      if (!said_land) out.notes.push_back(LandSource());
      said_land = true;
    }
    for (const auto& [part, what] :
         {std::pair{c.area, "床面積の割合"}, std::pair{c.share, "持分"}}) {
      if (!part) continue;
      v = Times(v, Rate{part->num, part->den});
      steps += Cat(" × ", what, " ", Decimal(part->num), "/", Decimal(part->den), " = ",
                   FractionText(v));
    }
    return v;
  };
  for (const ClaimGroup& group : claims) {
    std::optional<std::size_t> largest;  // the claim of the group that counts so far
    for (const Claim& c : group) {
      ValuedClaim v{c.text, Money(), YenFraction(), true, {}};
      std::string steps;
      switch (c.kind) {
        case ClaimKind::kMoney:
          v.exact = YenFraction(c.amount);
          v.working = Cat("金銭の請求：元本 ", YenText(c.amount), "（民事訴訟法8条1項）");
          break;
        case ClaimKind::kExecutionObjection:
          v.exact = YenFraction(c.amount);
          v.working = Cat("請求異議：債務名義の請求の額 ", YenText(c.amount), "（", kTsuuchi, "）");
          break;
        case ClaimKind::kIncidental:
          v.exact = YenFraction(c.amount);
          v.counted = !beside_a_claim;
          v.working = beside_a_claim
                          ? Cat("附帯の請求（利息・損害金・違約金・費用） ", YenText(c.amount),
                                "：訴額に算入しない（民事訴訟法9条2項）")
                          : Cat("利息・損害金・違約金・費用だけの請求 ", YenText(c.amount),
                                "：主たる請求と併せて請求するものでないため、その額による"
                                "（民事訴訟法8条1項。9条2項は主たる請求と併せるときのもの）");
          break;
        case ClaimKind::kOwnership: {
          v.exact = thing_value(c, steps);
          v.working = Cat("所有権の確認・移転登記：目的物の価額。", steps, "（", kTsuuchi, "）");
          break;
        }
        case ClaimKind::kEviction:
        case ClaimKind::kRemoval: {
          const YenFraction thing = thing_value(c, steps);
          const bool possession = c.basis == EvictionBasis::kPossession;
          const Rate share = possession ? kByPossession : kByRight;
          v.exact = Times(thing, share);
          const std::string_view by =
              c.kind == ClaimKind::kRemoval ? "建物収去土地明渡し（土地の価額による）"
              : possession                  ? "占有権に基づく明渡し"
              : c.basis == EvictionBasis::kLease       ? "賃借権に基づく明渡し"
              : c.basis == EvictionBasis::kContractEnd ? "契約終了に基づく明渡し"
                                                       : "所有権に基づく明渡し";
          v.working = Cat(by, "：目的物の価額の", ShareText(share), "。", steps, " × ",
                          ShareText(share), " = ", FractionText(v.exact), "（", kTsuuchi, "）");
          break;
        }
        case ClaimKind::kLeaseRight:
        case ClaimKind::kPossessionRight:
        case ClaimKind::kServitude:
        case ClaimKind::kPartition: {
          const YenFraction thing = thing_value(c, steps);
          const Rate share = c.kind == ClaimKind::kLeaseRight ? kByRight : kByPossession;
          v.exact = Times(thing, share);
          const std::string_view what = c.kind == ClaimKind::kLeaseRight ? "地上権・賃借権の確認"
                                        : c.kind == ClaimKind::kPossessionRight ? "占有権の確認"
                                        : c.kind == ClaimKind::kServitude
                                            ? "地役権（承役地の価額による）"
                                            : "共有物分割（原告の持分による）";
          v.working = Cat(what, "：価額の", ShareText(share), "。", steps, " × ", ShareText(share),
                          " = ", FractionText(v.exact), "（", kTsuuchi, "）");
          break;
        }
        case ClaimKind::kBoundary: {
          v.exact = thing_value(c, steps);
          v.working = Cat("境界確定：係争地の価額。", steps, "（", kTsuuchi, "）");
          break;
        }
        case ClaimKind::kTitleRestoration: {
          // 「所有権に基づく妨害排除請求としての物の引渡し請求に準じて、訴額は目的物の価額の2分の1
          // とするという見解が有力だが、…40パーセントの庁が目的物の価額の全額としている」
          // (訴額算定に関する書記官実務の研究, 1992, as quoted at paralegal-web.jp).
          const YenFraction thing = thing_value(c, steps);
          v.exact = Times(thing, kByRight);
          v.working =
              Cat("真正な登記名義の回復を原因とする所有権移転登記：価額の", ShareText(kByRight),
                  "。", steps, " × ", ShareText(kByRight), " = ", FractionText(v.exact),
                  "（「訴額算定に関する書記官実務の研究」（1992年）の有力説。"
                  "paralegal-web.jp の引用による。一つの資料のみ）");
          out.notes.push_back(Cat("別の読み方（", c.text, "）：目的物の価額の全額 ",
                                  FractionText(thing),
                                  "（同じ研究のアンケートで40パーセントの庁）。この計算は有力説の"
                                  "2分の1によります"));
          break;
        }
        case ClaimKind::kSecurity:
        case ClaimKind::kCancelMortgage: {
          const YenFraction thing = thing_value(c, steps);
          v.exact = std::min(YenFraction(c.other), thing);
          v.working = Cat(c.kind == ClaimKind::kSecurity ? "担保権の確認" : "抵当権設定登記の抹消",
                          "：被担保債権額 ", YenText(c.other), "、ただし目的物の価額まで。", steps,
                          " → ", FractionText(v.exact), "（", kTsuuchi, "）");
          if (c.kind == ClaimKind::kCancelMortgage) {
            const YenFraction other = std::min(YenFraction(c.other), Times(thing, kByRight));
            out.notes.push_back(Cat("別の読み方（", c.text, "）：目的物の価額の",
                                    ShareText(kByRight),
                                    "を上限とする（kikuringworld.hatenablog.jp 2019/07/04、"
                                    "souzoku-fioluna.jp）と ",
                                    FractionText(other), "。この計算は通知の表の読み方によります"));
          }
          break;
        }
        case ClaimKind::kRentChange:
          v.exact = YenFraction(c.amount * (c.months + kMonthsAhead));
          v.working = Cat("賃料増減額：月額の差額 ", YenText(c.amount), " ×（請求から提訴までの ",
                          Decimal(c.months), "か月 + ", Decimal(kMonthsAhead),
                          "か月）= ", FractionText(v.exact),
                          "（k-surugadai.sakura.ne.jp の案内による。一つの資料のみ）");
          break;
        case ClaimKind::kRecurring:
          v.exact = YenFraction(c.other + c.amount * kMonthsAhead);
          v.working = Cat("定期金の請求：提訴時の既発生分 ", YenText(c.other), " + 月額 ",
                          YenText(c.amount), " × ", Decimal(kMonthsAhead),
                          "か月 = ", FractionText(v.exact), "（", kTsuuchi, "）");
          break;
        case ClaimKind::kFraudulentTransfer:
          v.exact = YenFraction(std::min(c.other, c.amount));
          v.working = Cat("詐害行為取消：債権者の債権額 ", YenText(c.other),
                          "、ただし取り消す行為の目的の価額 ", YenText(c.amount), " まで → ",
                          FractionText(v.exact), "（通知の転載による。一つの資料のみ）");
          break;
        case ClaimKind::kNonProperty:
        case ClaimKind::kCompany: {
          const UnvaluableValue deemed = UnvaluableClaimOn(as_of);
          v.exact = YenFraction(deemed.value);
          v.working = Cat(c.kind == ClaimKind::kCompany ? "株主代表訴訟・会社の決議の訴え"
                                                        : "財産権上の請求でない請求（算定不能）",
                          "：", YenText(deemed.value), "とみなす（", deemed.basis, "）");
          break;
        }
      }
      v.value = v.exact.RoundedToRaw();
      if (v.counted && (!largest || v.exact > out.claims[*largest].exact)) {
        if (largest) out.claims[*largest].counted = false;
        largest = out.claims.size();
      } else if (v.counted) {
        v.counted = false;  // not larger than one that shares its interest
      }
      out.claims.push_back(std::move(v));
    }
    if (group.size() > 1) {
      out.notes.push_back(
          Cat("一つの経済的利益を共通にする請求（|）は、その最も大きいものだけを数える"
              "（民事訴訟法9条1項ただし書。財産権上の請求でない請求と同じ事実から"
              "生じる金銭の請求は4条3項）"));
    }
  }
  YenFraction total;
  for (const ValuedClaim& c : out.claims) {
    if (c.counted) total = total + c.exact;
  }
  out.value = total.HalfUpToYen();
  std::sort(out.notes.begin(), out.notes.end());
  out.notes.erase(std::unique(out.notes.begin(), out.notes.end()), out.notes.end());
  return out;
}

}  // namespace

CaseValue ValueOfCase(const ClaimCase& claims, CivilDate as_of) {
  try {
    CaseValue out = ValueWithinRange(claims, as_of);
    out.as_of = as_of;
    out.real_property = AboutRealProperty(claims);
    return out;
  } catch (const std::overflow_error&) {
    // Claims each within range may add up beyond any amount the program holds.
    CaseValue out;
    out.refused = "請求を合わせた額が計算できる範囲を超えます";
    return out;
  }
}

std::string CaseWorking(const CaseValue& value) {
  if (value.refused) return *value.refused;
  std::string text;
  std::string formula;
  for (std::size_t i = 0; i < value.claims.size(); ++i) {
    const ValuedClaim& c = value.claims[i];
    text +=
        Cat(Decimal(i + 1), ". ", c.text, "：", c.working, c.counted ? "" : "（数えない）", "\n");
    if (c.counted) formula += Cat(formula.empty() ? "" : " + ", Grouped(c.value));
  }
  for (const std::string& note : value.notes) text += Cat("※", note, "\n");
  text += Cat("訴額：", formula.empty() ? "0" : formula, " = ", YenText(value.value));
  text += Cat("\n", CourtOfValue(value.value, value.as_of, value.real_property));
  return text;
}

}  // namespace ranvelo
