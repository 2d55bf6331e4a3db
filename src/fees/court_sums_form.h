#pragma once

#include "fees/calculators.h"
#include "form/form.h"

namespace ranvelo {

// The court fees worked out by hand, each as a form of the amounts it takes: a change's earlier
// and later value; a suit's value and, where it differs from the table's, the fee paid for the
// procedure before it; a value; the fee paid. An amount left empty is refused, not taken as 0,
// except where empty means something (the table's fee, no other claim).
const FormDescription& CourtSumForm(CalculatorId id);
// The form of that calculator read into its input, or each field refused with why.
FormReading ReadCourtSumForm(CalculatorId id, const FilledForm& form);

}  // namespace ranvelo
