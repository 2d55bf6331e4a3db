#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fees/calculators.h"
#include "form/form.h"

namespace ranvelo {

// The filings' title, as the calculators' table and their form both say it.
inline constexpr std::string_view kFilingsTitle = "申立ての手数料（定額）";

// One matter's flat filings as a form: a row per filing, its kind chosen from every filing the
// program knows (a divorce suit among them) with its count; a divorce suit asks instead the
// number of its 附帯処分, a damages claim joined to it and whether it follows a failed family
// conciliation within two weeks.
const FormDescription& FilingsForm();

// A filled form read: a line per row; or every field that could not be read, each with why.
struct FilingsReading {
  std::optional<FilingsInput> filings;
  std::vector<FieldRefusal> refusals;
};
FilingsReading ReadFilingsForm(const FilledForm& form);

// A matter's filings in words, as ranvelo-calc and the page's links write them: filings joined
// by ";", each "ID [COUNT]" (1 when not given) or "divorce-suit [N [DAMAGES]]
// [after-conciliation]"; into the form's fields. Nothing, with why, where the words are not
// those.
std::optional<FilledForm> FilingsWords(std::string_view text, std::string& refusal);

}  // namespace ranvelo
