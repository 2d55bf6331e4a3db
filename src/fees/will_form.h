#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "fees/notarial_will.h"
#include "form/form.h"
#include "money/money.h"

namespace ranvelo {

// The will's title, as the calculators' table and its form both say it.
inline constexpr std::string_view kWillTitle = "遺言の手数料（相続人ごと）";

// A will's notarial fee as a form: what else the notary is asked (the graves, a revocation, the
// notary's journey with its hours, the sheets of the copies), and a row per heir or legatee with
// their share.
const FormDescription& WillForm();

// A filled form read: each share as typed (a row left empty from the second on is no heir; a
// share of 0 is kept, for the working names it), the options; or every field that could not
// be read, each with why. The hours are read only when the notary travels.
struct WillAsked {
  std::vector<Money> shares;
  WillOptions options;
};
struct WillReading {
  std::optional<WillAsked> will;
  std::vector<FieldRefusal> refusals;
};
WillReading ReadWillForm(const FilledForm& form);

// The form as ranvelo-calc fills it: the shares as it writes them, joined by "+" or "＋"
// ("6,000,000 + 4,000,000"), each an heir's row as typed, and the options given on its command
// line.
FilledForm WillFormFilled(std::string_view shares, const WillOptions& options);

}  // namespace ranvelo
