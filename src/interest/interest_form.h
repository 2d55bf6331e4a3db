#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/form.h"
#include "interest/interest.h"

namespace ranvelo {

// The interest calculator's input as a form: the principal, the costs, the way days are
// counted; its periods (from, to, rate) and its payments (day, amount) as rows.
const FormDescription& InterestForm();

// A filled form read into a case, or every field that could not be read, each with why. The
// first period's start must be given; a later one left empty starts the day after the one
// before. Periods may leave gaps but not overlap; payments are taken in the order of their days.
struct InterestReading {
  std::optional<InterestCase> interest;
  std::vector<FieldRefusal> refusals;
};
InterestReading ReadInterestForm(const FilledForm& form);

// ranvelo-calc's words for a case, as the form's fields:
//   PRINCIPAL from DAY to DAY at RATE[, [from DAY] to DAY at RATE]...
//   [; paid AMOUNT on DAY]... [; costs AMOUNT] [; method courts|365]
// RATE is a rate per year (5%, 14.6%) or "statutory" / "commercial". Nothing and a refusal
// naming the part and what it expected when the words are not of that form.
std::optional<FilledForm> InterestWords(std::string_view text, std::string& refusal);

// Every refusal of a reading as one sentence list, for a batch's message: "期間1の終期を…。".
std::string RefusalsText(const std::vector<FieldRefusal>& refusals);

}  // namespace ranvelo
