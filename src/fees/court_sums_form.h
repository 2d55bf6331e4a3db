#pragma once

#include <string_view>

#include "fees/calculators.h"
#include "form/form.h"

namespace ranvelo {

// The sums' titles and the captions of their amounts, as the calculators' table and the forms
// both say them.
inline constexpr std::string_view kClaimChangeTitle = "訴えの変更・同じ目的の反訴（差額）";
inline constexpr std::string_view kAfterProcedureTitle = "支払督促・調停・労働審判の後の訴え";
inline constexpr std::string_view kLabourTribunalTitle = "労働審判の申立て";
inline constexpr std::string_view kNonMeritsAppealTitle =
    "請求について判断しなかった判決への控訴・上告";
inline constexpr std::string_view kRefundTitle = "取下げによる手数料の還付";
inline constexpr std::string_view kUnvaluableTitle = "訴額を算定できない請求";
inline constexpr std::string_view kSuitValueCaption = "訴訟物の価格";
inline constexpr std::string_view kLabourTribunalCaption = "労働審判を求める事項の価額";
inline constexpr std::string_view kRefundPaidCaption = "納めた手数料の額";
inline constexpr std::string_view kOtherClaimsCaption = "併せて請求するほかの価額";

// The court fees worked out by hand, each as a form of the amounts it takes: a change's earlier
// and later value; a suit's value and, where it differs from the table's, the fee paid for the
// procedure before it; a value; the fee paid. An amount left empty is refused, not taken as 0,
// except where empty means something (the table's fee, no other claim).
const FormDescription& CourtSumForm(CalculatorId id);
// The form of that calculator read into its input, or each field refused with why.
FormReading ReadCourtSumForm(CalculatorId id, const FilledForm& form);

}  // namespace ranvelo
