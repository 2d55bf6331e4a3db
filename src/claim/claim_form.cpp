#include "claim/claim_form.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "form/field_text.h"
#include "text/cat.h"
#include "text/text.h"

namespace ranvelo {
namespace {

constexpr std::string_view kFieldNames[] = {"kind",   "thing", "second", "first",
                                            "months", "area",  "share",  "basis"};
static_assert(std::size(kFieldNames) == kClaimFields.size());

constexpr std::string_view kThingWords[] = {"", "land", "building", "movable"};
constexpr std::string_view kBasisWords[] = {"ownership", "lease", "contract-end", "possession"};

constexpr std::string_view kForms =
    "money AMOUNT | incidental AMOUNT (interest, damages, costs: not added)\n"
    "ownership land|building|movable VALUE [area A/B] [share A/B]\n"
    "eviction land|building VALUE [area A/B] [share A/B] "
    "[ownership|lease|contract-end|possession]\n"
    "removal VALUE (of the land) | boundary VALUE (of the land) | servitude VALUE (of the land)\n"
    "lease-right land|building VALUE | possession-right land|building VALUE\n"
    "security DEBT land|building|movable VALUE | cancel-mortgage DEBT land|building VALUE\n"
    "partition land|building|movable VALUE share A/B\n"
    "rent-change MONTHLY-DIFFERENCE MONTHS-SINCE-DEMAND | recurring DUE MONTHLY\n"
    "fraudulent CLAIM VALUE | objection AMOUNT | non-property | company\n"
    "title-restoration land|building VALUE (真正な登記名義の回復; the other reading named)";

const ClaimKindInfo* KindNamed(std::string_view word) {
  const auto kinds = ClaimKinds();
  const auto found = std::find_if(kinds.begin(), kinds.end(),
                                  [&](const ClaimKindInfo& k) { return k.word == word; });
  return found == kinds.end() ? nullptr : &*found;
}

bool ThingAllowed(ThingAsked asked, ThingKind thing) {
  switch (asked) {
    case ThingAsked::kAny:
      return thing != ThingKind::kNone;
    case ThingAsked::kLandOrBuilding:
      return thing == ThingKind::kLand || thing == ThingKind::kBuilding;
    case ThingAsked::kLandOnly:
      return thing == ThingKind::kLand;
    case ThingAsked::kNone:
      break;
  }
  return false;
}

// A thing's word, or its number as the page's links have it (1 land, 2 building, 3 movable).
std::optional<ThingKind> ThingOf(std::string_view text) {
  const std::string half = ToHalfWidth(text);
  const std::string_view t = TrimBlank(half);
  for (int i = 1; i < static_cast<int>(std::size(kThingWords)); ++i) {
    if (t == kThingWords[i]) return static_cast<ThingKind>(i);
  }
  const std::optional<int> n = ParseCount(t, 1, static_cast<int>(std::size(kThingWords)) - 1);
  if (!n) return std::nullopt;
  return static_cast<ThingKind>(*n);
}

// What an eviction rests on: its word, or its number from 0 as the page's links have it.
std::optional<EvictionBasis> BasisOf(std::string_view text) {
  const std::string half = ToHalfWidth(text);
  const std::string_view t = TrimBlank(half);
  for (int i = 0; i < static_cast<int>(std::size(kBasisWords)); ++i) {
    if (t == kBasisWords[i]) return static_cast<EvictionBasis>(i);
  }
  const std::optional<int> n = ParseCount(t, 0, static_cast<int>(std::size(kBasisWords)) - 1);
  if (!n) return std::nullopt;
  return static_cast<EvictionBasis>(*n);
}

// One claim in words, as its form's fields; or what was expected where a word is missing, not
// known or given twice.
std::string WordsToFields(std::string_view text, ClaimFormTexts& texts) {
  const std::string half = ToHalfWidth(TrimBlank(text));
  const std::vector<std::string_view> w = SplitWords(half);
  if (w.empty()) return "a claim: nothing written";
  std::string_view kind = w[0];
  if (kind == "derivative" || kind == "resolution") kind = "company";
  const ClaimKindInfo* info = KindNamed(kind);
  if (info == nullptr) return Cat("a kind of claim expected, not \"", w[0], "\"");
  texts[ClaimField::kKind] = std::string(kind);
  std::size_t at = 1;
  const auto next = [&](ClaimField field, std::string_view what) -> std::string {
    if (at >= w.size()) return Cat(what, " expected after \"", w[at - 1], "\"");
    texts[field] = std::string(w[at++]);
    // An amount may have a blank before its unit ("1 万円"), as everywhere amounts are read.
    const bool amount = field == ClaimField::kFirst || field == ClaimField::kSecond;
    while (amount && at < w.size() &&
           (w[at].starts_with("万") || w[at].starts_with("億") || w[at].starts_with("円"))) {
      texts[field] += Cat(" ", w[at++]);
    }
    return {};
  };
  std::string error;
  if (!info->second.empty()) error = next(ClaimField::kSecond, "an amount");
  if (error.empty() &&
      (info->thing == ThingAsked::kAny || info->thing == ThingAsked::kLandOrBuilding))
    error = next(ClaimField::kThing, info->thing == ThingAsked::kAny ? "land, building or movable"
                                                                     : "land or building");
  if (error.empty() && !info->first.empty()) error = next(ClaimField::kFirst, "an amount");
  if (error.empty() && info->months)
    error = next(ClaimField::kMonths, "the months from the demand to the suit");
  if (!error.empty()) return error;
  // What may follow, each at most once: a part, a share, what an eviction rests on.
  bool basis_given = false;
  for (; at < w.size(); ++at) {
    const std::string_view word = w[at];
    const ClaimField keyword = word == "area" ? ClaimField::kArea : ClaimField::kShare;
    if ((word == "area" && info->part) || (word == "share" && info->share)) {
      if (!texts[keyword].empty()) return Cat("\"", word, "\" given twice");
      if (at + 1 >= w.size()) return Cat("a fraction A/B expected after ", word);
      texts[keyword] = std::string(w[++at]);
      continue;
    }
    if (info->basis &&
        std::find(std::begin(kBasisWords), std::end(kBasisWords), word) != std::end(kBasisWords)) {
      if (basis_given) return Cat("what the eviction rests on given twice (\"", word, "\")");
      basis_given = true;
      texts[ClaimField::kBasis] = std::string(word);
      continue;
    }
    return Cat("nothing more expected, not \"", word, "\"");
  }
  return {};
}

}  // namespace

std::string_view ClaimFieldName(ClaimField field) {
  return kFieldNames[static_cast<std::size_t>(field)];
}

std::vector<ThingKind> ThingsOffered(ThingAsked asked) {
  std::vector<ThingKind> things;
  for (const ThingKind t : {ThingKind::kLand, ThingKind::kBuilding, ThingKind::kMovable}) {
    if (ThingAllowed(asked, t)) things.push_back(t);
  }
  return things;
}

ReadClaim ReadClaimForm(const ClaimFormTexts& texts) {
  ReadClaim out;
  const auto refuse = [&out](ClaimField field, std::string message) {
    out.refusal = ClaimFieldRefusal{field, std::move(message)};
    return out;
  };
  const ClaimKindInfo* info = KindNamed(TrimBlank(texts[ClaimField::kKind]));
  if (info == nullptr) return refuse(ClaimField::kKind, "請求の種類が分かりません。");
  Claim claim;
  claim.kind = info->kind;
  if (info->thing == ThingAsked::kLandOnly && TrimBlank(texts[ClaimField::kThing]).empty()) {
    claim.thing = ThingKind::kLand;
  } else if (info->thing != ThingAsked::kNone) {
    const std::optional<ThingKind> thing = ThingOf(texts[ClaimField::kThing]);
    if (!thing || !ThingAllowed(info->thing, *thing)) {
      std::string names;
      for (const ThingKind t : ThingsOffered(info->thing)) {
        names += Cat(names.empty() ? "" : "・", ThingName(t));
      }
      return refuse(ClaimField::kThing, Cat("目的物は", names, "から選んでください。"));
    }
    claim.thing = *thing;
  }
  std::string why;
  for (const auto& [field, to, caption] :
       {std::tuple{ClaimField::kSecond, &claim.other, info->second},
        std::tuple{ClaimField::kFirst, &claim.amount, info->first}}) {
    if (caption.empty()) continue;
    const std::optional<Money> amount = ReadAmountField(texts[field], caption, why);
    if (!amount) return refuse(field, why);
    *to = *amount;
  }
  if (info->months) {
    const std::optional<int> months =
        ReadCountField(texts[ClaimField::kMonths],
                       {"請求から提訴までの月数", 0, kMaxClaimMonths, std::nullopt}, why);
    if (!months) return refuse(ClaimField::kMonths, why);
    claim.months = *months;
  }
  for (const auto& [field, to, asked, caption] :
       {std::tuple{ClaimField::kArea, &claim.area, info->part, "床面積の割合"},
        std::tuple{ClaimField::kShare, &claim.share, info->share, "持分"}}) {
    if (!asked) continue;
    bool present = false;
    *to = ReadFractionField(texts[field], caption, present, why);
    if (present && !*to) return refuse(field, why);
  }
  if (claim.kind == ClaimKind::kPartition && !claim.share) {
    return refuse(ClaimField::kShare, "共有物分割には原告の持分を入力してください。");
  }
  if (info->basis && !TrimBlank(texts[ClaimField::kBasis]).empty()) {
    const std::optional<EvictionBasis> basis = BasisOf(texts[ClaimField::kBasis]);
    if (!basis) return refuse(ClaimField::kBasis, "明渡しの根拠を選んでください。");
    claim.basis = *basis;
  }
  out.claim = std::move(claim);
  return out;
}

std::string_view ClaimForms() {
  return kForms;
}

ParsedCase ParseClaimCase(std::string_view text) {
  ParsedCase out;
  std::size_t number = 0;
  std::size_t start = 0;
  ClaimGroup group;
  while (start <= text.size()) {
    const std::size_t end = text.find_first_of(";|", start);
    const std::string_view piece =
        text.substr(start, end == std::string_view::npos ? end : end - start);
    ++number;
    ClaimFormTexts texts;
    std::string error = WordsToFields(piece, texts);
    ReadClaim read;
    if (error.empty()) {
      read = ReadClaimForm(texts);
      if (read.refusal) error = read.refusal->message;
    }
    if (!error.empty()) {
      out.error = Cat("claim ", Decimal(number), ": ", error);
      out.claims.clear();
      return out;
    }
    read.claim->text = std::string(TrimBlank(piece));
    group.push_back(std::move(*read.claim));
    if (end == std::string_view::npos || text[end] == ';') {
      out.claims.push_back(std::move(group));
      group.clear();
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace ranvelo
