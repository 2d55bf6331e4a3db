#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar/civil_date.h"
#include "interest/day_count.h"
#include "interest/statutory_rate.h"
#include "money/fraction.h"
#include "money/money.h"

namespace ranvelo {

// A claim's interest and late-payment damages to a day, as the courts' execution offices count
// them: each stretch from its first day, its whole years at the annual rate, the days left by the
// day; every part an exact fraction, added exactly, the total cut to the yen once. Payments are
// applied to the costs stated, then to the interest and damages accrued, then to the principal
// (民法489条1項); the rest of the principal runs from the day after.

// Where a period's rate comes from.
enum class RateSource { kGiven, kStatutory, kCommercial };

struct InterestPeriod {
  CivilDate from;  // both days counted
  CivilDate to;
  RateSource source = RateSource::kGiven;
  Rate rate{0, 1};        // per year; for a statutory rate, the one of the day `from`
  std::string rate_said;  // a statutory rate as the working names it, with its basis
};
struct InterestPayment {
  CivilDate day;
  Money amount;
};
// One case, as read from its form: periods in order of their days, none overlapping; payments
// in order of their days.
struct InterestCase {
  Money principal;
  Money costs;  // the costs a payment pays first, where stated
  std::vector<InterestPeriod> periods;
  std::vector<InterestPayment> payments;
  const DayCount* count = &CourtsDayCount();
};

// At most this many periods and payments a case holds.
inline constexpr int kMaxInterestPeriods = 50;
inline constexpr int kMaxInterestPayments = 500;

// One part of the interest: whole years, or days over one divisor, at one rate on one principal.
struct InterestPart {
  std::size_t period;  // from 0
  StretchPiece piece;
  Rate rate;
  YenFraction principal;
  YenFraction amount;
};
// A payment and what it paid off.
struct AppliedPayment {
  InterestPayment payment;
  YenFraction to_costs;
  YenFraction to_interest;
  YenFraction to_principal;
  YenFraction beyond;  // more than all that was owed
  YenFraction principal_after;
};
struct InterestResult {
  std::vector<InterestPart> parts;
  std::vector<AppliedPayment> payments;  // in order of their days
  YenFraction accrued;                   // all interest and damages, paid or not
  YenFraction principal_left;
  YenFraction interest_unpaid;
  YenFraction costs_unpaid;
  Money interest_yen;  // the interest and damages unpaid, cut to the yen
  Money total;         // principal left, interest unpaid and costs unpaid, cut to the yen once
  // Said beside the result: a rate above the caps of 利息制限法, a payment beyond the debt.
  std::vector<std::string> notes;
};

// Throws std::overflow_error when a figure is beyond what can be computed.
InterestResult ComputeInterest(const InterestCase& c);

// The parts and the payments of a result in the order of their days, as the working and the
// table list them: a payment before the part that starts after its day. Each one names its
// part or its payment.
struct InterestEvent {
  const InterestPart* part = nullptr;
  const AppliedPayment* payment = nullptr;
};
std::vector<InterestEvent> InterestEvents(const InterestResult& r);

// The working line by line: the method, each part, each payment, the cut at the end.
std::vector<std::string> InterestWorkingLines(const InterestCase& c, const InterestResult& r);
// One part as the table and the working say it: "2021年8月2日から2023年8月1日まで", "2年",
// "100,000円 × 年18% × 2", "36,000円".
struct PartTexts {
  std::string days;     // "2021年8月2日〜2023年8月1日"
  std::string length;   // "2年", "14日"
  std::string divisor;  // "", "365", "366"
  std::string rate;     // "年18%"
  std::string principal;
  std::string amount;  // to four decimals, "…" where rounded for it
};
PartTexts TextsOf(const InterestPart& part);

}  // namespace ranvelo
