#include "fees/court_sums_form.h"

#include <array>
#include <stdexcept>

namespace ranvelo {
namespace {

constexpr std::array kChangeFields = {
    FormField{
        .name = "earlier", .caption = "前の価額", .kind = FieldKind::kAmount, .hint = "1,000,000"},
    FormField{
        .name = "later", .caption = "後の価額", .kind = FieldKind::kAmount, .hint = "2,000,000"},
};
constexpr std::array kAfterProcedureFields = {
    FormField{.name = "amount",
              .caption = kSuitValueCaption,
              .kind = FieldKind::kAmount,
              .hint = "5,000,000"},
    FormField{.name = "paid",
              .caption = "前の手続で実際に納めた手数料",
              .kind = FieldKind::kAmount,
              .when_empty = "表の額",
              .hint = "表の額と異なるとき（免除なら 0）"},
};
constexpr std::array kLabourTribunalFields = {
    FormField{.name = "amount",
              .caption = kLabourTribunalCaption,
              .kind = FieldKind::kAmount,
              .hint = "3,000,000"},
};
constexpr std::array kNonMeritsAppealFields = {
    FormField{.name = "amount",
              .caption = kSuitValueCaption,
              .kind = FieldKind::kAmount,
              .hint = "3,000,000"},
};
constexpr std::array kRefundFields = {
    FormField{.name = "paid",
              .caption = kRefundPaidCaption,
              .kind = FieldKind::kAmount,
              .hint = "13,000"},
};
constexpr std::array kUnvaluableFields = {
    FormField{.name = "others",
              .caption = kOtherClaimsCaption,
              .kind = FieldKind::kAmount,
              .when_empty = "なし",
              .hint = "3,000,000"},
};

struct Described {
  CalculatorId id;
  FormDescription form;
};
constexpr std::array kForms = {
    Described{CalculatorId::kClaimChange, {"claim-change", kClaimChangeTitle, kChangeFields, {}}},
    Described{CalculatorId::kAfterProcedure,
              {"after-procedure", kAfterProcedureTitle, kAfterProcedureFields, {}}},
    Described{CalculatorId::kLabourTribunal,
              {"labour-tribunal", kLabourTribunalTitle, kLabourTribunalFields, {}}},
    Described{CalculatorId::kNonMeritsAppeal,
              {"non-merits-appeal", kNonMeritsAppealTitle, kNonMeritsAppealFields, {}}},
    Described{CalculatorId::kWithdrawalRefund,
              {"withdrawal-refund", kRefundTitle, kRefundFields, {}}},
    Described{CalculatorId::kUnvaluable, {"unvaluable", kUnvaluableTitle, kUnvaluableFields, {}}},
};

}  // namespace

const FormDescription& CourtSumForm(CalculatorId id) {
  for (const Described& d : kForms) {
    if (d.id == id) return d.form;
  }
  throw std::invalid_argument("no court sum of that id");
}

FormReading ReadCourtSumForm(CalculatorId id, const FilledForm& form) {
  const FormDescription& description = CourtSumForm(id);
  FormReading out;
  const std::vector<std::optional<FormValue>> read =
      ReadFormFields(description, form, out.refusals);
  if (!out.refusals.empty()) return out;
  std::vector<FormValue> values;
  for (const std::optional<FormValue>& v : read) values.push_back(*v);
  switch (id) {
    case CalculatorId::kClaimChange:
      out.input = ChangeInput{values[0].amount, values[1].amount};
      break;
    case CalculatorId::kAfterProcedure:
      out.input = AfterProcedureInput{
          values[0].amount, values[1].empty ? std::nullopt : std::optional(values[1].amount)};
      break;
    default:  // one amount; empty, where it may be, is none
      out.input = AmountInput{values[0].empty ? Money() : values[0].amount};
      break;
  }
  return out;
}

}  // namespace ranvelo
