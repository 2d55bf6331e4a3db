#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "claim/claim_value.h"

namespace ranvelo {

// A claim as a form holds it: the text of each field as typed, read here alone, whatever typed
// it (the desktop's dialog, the page's panel and its link, ranvelo-calc's words). What a kind
// asks is ClaimKindInfo's; a field the kind does not ask is not read.
enum class ClaimField { kKind, kThing, kSecond, kFirst, kMonths, kArea, kShare, kBasis };
inline constexpr std::array kClaimFields = {
    ClaimField::kKind,   ClaimField::kThing, ClaimField::kSecond, ClaimField::kFirst,
    ClaimField::kMonths, ClaimField::kArea,  ClaimField::kShare,  ClaimField::kBasis};
// The field's name, as the forms and the page's ids name it: "first".
std::string_view ClaimFieldName(ClaimField field);
// The things a kind of claim may be about, as its form offers them, in the order of their enum.
std::vector<ThingKind> ThingsOffered(ThingAsked asked);

struct ClaimFormTexts {
  std::array<std::string, kClaimFields.size()> text;
  std::string& operator[](ClaimField f) { return text[static_cast<std::size_t>(f)]; }
  const std::string& operator[](ClaimField f) const { return text[static_cast<std::size_t>(f)]; }
};

// The thing is its word (land, building, movable) or its number in that order from 1, as the
// page's links have it; it may be left empty where only land is asked. The basis is its word
// (ownership, lease, contract-end, possession) or its number from 0; empty is ownership. An
// area or a share left empty is none; an amount or months left empty are refused as missing.
struct ClaimFieldRefusal {
  ClaimField field;
  std::string message;  // for beside the field: "目的物の評価額を入力してください。"
};
struct ReadClaim {
  std::optional<Claim> claim;
  std::optional<ClaimFieldRefusal> refusal;
};
ReadClaim ReadClaimForm(const ClaimFormTexts& texts);

// Reads a case as ranvelo-calc and the page's older links write it: claims joined by ";" are
// added, claims joined by "|" share one interest. A claim is its kind and facts in words, the
// same fields in the order of ClaimForms(): "money 700,000", "eviction building 12,000,000 area
// 60/300 possession", "rent-change 40,000 5", "non-property"; each field's word is read by
// ReadClaimForm. Or why it is none: which claim, and what was expected there or why the field
// cannot be read.
struct ParsedCase {
  ClaimCase claims;
  std::string error;  // empty when read
};
ParsedCase ParseClaimCase(std::string_view text);
// The forms a claim may take, one a line, for the usage text and the error messages.
std::string_view ClaimForms();

}  // namespace ranvelo
