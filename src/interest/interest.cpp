/*
 * Computes what a debt comes to and words the result for readers. ComputeInterest walks the
 * periods and payments together in order of days, while Accrual carries the unpaid principal,
 * interest and costs along and fills the result. InterestEvents then merges the result's parts and
 * payments into one sequence, from which InterestWorkingLines writes its text. The walk goes
 * forward once and does not look back, so it relies on the order InterestCase promises.
 */
#include "interest/interest.h"

#include <algorithm>

#include "money/grouped_text.h"
#include "text/cat.h"

namespace ranvelo {
namespace {

YenFraction Min(const YenFraction& x, const YenFraction& y) {
  return y < x ? y : x;
}

// Keeps references to the case and the result, so both must outlive it. m_accrued falls as
// payments come in, while the result's accrued grows with each part and is never reduced.
class Accrual {
public:
  Accrual(const InterestCase& c, InterestResult& r)
      : m_case(c), m_result(r), m_principal(c.principal), m_costs(c.costs) {}

  // The interest of the principal from `from` to `to` (both counted) at the period's rate.
  void Run(std::size_t period, CivilDate from, CivilDate to) {
    // The stretch is empty when a payment fell on the period's last day, or when a second payment
    // falls on the same day as the first.
    if (to < from || m_principal.IsZero()) return;
    const Rate rate = m_case.periods[period].rate;
    for (const StretchPiece& piece : PiecesOfStretch(from, to, *m_case.count)) {
      // 100,000 at 18% for 2 whole years is 36,000; 14 days would be 100,000 × 18% × 14 / 365,
      // kept as a fraction.
      const YenFraction amount = piece.years > 0
                                     ? m_principal * rate * piece.years
                                     : m_principal * rate * piece.days * Rate{1, piece.divisor};
      m_result.parts.push_back({period, piece, rate, m_principal, amount});
      m_accrued = m_accrued + amount;
      m_result.accrued = m_result.accrued + amount;
    }
  }

  // Each step takes the smaller of what is left of the payment and what is owed, so no balance
  // goes below zero. With costs of 10,000, interest of 50,000.4 and a payment of 300,000, the
  // principal falls by 239,999.6 and from then on can hold a fraction of a yen.
  void Pay(const InterestPayment& payment) {
    YenFraction rest(payment.amount);
    AppliedPayment applied{payment, {}, {}, {}, {}, {}};
    applied.to_costs = Min(rest, m_costs);
    rest = rest - applied.to_costs;
    m_costs = m_costs - applied.to_costs;
    applied.to_interest = Min(rest, m_accrued);
    rest = rest - applied.to_interest;
    m_accrued = m_accrued - applied.to_interest;
    applied.to_principal = Min(rest, m_principal);
    rest = rest - applied.to_principal;
    m_principal = m_principal - applied.to_principal;
    applied.beyond = rest;
    applied.principal_after = m_principal;
    m_result.payments.push_back(applied);
  }

  void Finish() {
    m_result.principal_left = m_principal;
    m_result.interest_unpaid = m_accrued;
    m_result.costs_unpaid = m_costs;
    m_result.interest_yen = m_accrued.FloorToYen();
    // Cut after adding: a principal of 0.6 and interest of 0.6 total 1 yen, though each cut alone
    // would give 0.
    m_result.total = (m_principal + m_accrued + m_costs).FloorToYen();
  }

private:
  const InterestCase& m_case;
  InterestResult& m_result;
  YenFraction m_principal;
  YenFraction m_costs;
  YenFraction m_accrued;  // unpaid
};

std::string CapNote(const InterestCase& c, const InterestPeriod& p, std::size_t i) {
  // The caps follow the principal the case began with, even where payments have lowered it since.
  const InterestCaps caps = InterestCapsFor(c.principal);
  // Cross-multiplies in 128 bits, so nothing is rounded and a rate equal to the cap is not above
  // it. The denominators must be positive.
  const auto above = [](Rate x, Rate cap) {
    return __int128(x.num) * cap.den > __int128(cap.num) * x.den;
  };
  if (!above(p.rate, caps.interest)) return {};
  std::string said = Cat("期間", Decimal(i + 1), "の", AnnualRateText(p.rate), "は、元本",
                         YenText(c.principal), "（", caps.band, "）の利息の上限 ",
                         AnnualRateText(caps.interest), "（利息制限法1条）を超えます");
  if (above(p.rate, caps.damages)) {
    return Cat(said, "。遅延損害金の上限 ", AnnualRateText(caps.damages),
               "（同法4条1項）も超えます。超える部分の約定は無効です（同法1条・4条1項）");
  }
  return Cat(said, "。遅延損害金であれば上限は ", AnnualRateText(caps.damages),
             "（同法4条1項）です");
}

}  // namespace

InterestResult ComputeInterest(const InterestCase& c) {
  InterestResult result;
  Accrual accrual(c, result);
  std::size_t next = 0;  // the next payment
  const auto& pays = c.payments;
  for (std::size_t k = 0; k < c.periods.size(); ++k) {
    const InterestPeriod& p = c.periods[k];
    // Payments before the period (before the first, or in a gap) pay what is owed then.
    while (next < pays.size() && pays[next].day < p.from) accrual.Pay(pays[next++]);
    CivilDate from = p.from;
    while (next < pays.size() && !(p.to < pays[next].day)) {
      // Interest runs through the day of payment before the payment is applied. With Pay first,
      // the days before the payment would be charged on the reduced principal.
      accrual.Run(k, from, pays[next].day);
      from = DayAfter(pays[next].day);
      accrual.Pay(pays[next++]);
    }
    accrual.Run(k, from, p.to);
  }
  while (next < pays.size()) accrual.Pay(pays[next++]);
  accrual.Finish();

  for (std::size_t i = 0; i < c.periods.size(); ++i) {
    std::string note = CapNote(c, c.periods[i], i);
    if (!note.empty()) result.notes.push_back(std::move(note));
  }
  YenFraction beyond;
  for (const AppliedPayment& a : result.payments) beyond = beyond + a.beyond;
  if (!beyond.IsZero()) {
    result.notes.push_back(Cat("支払が債務の全額を ", FractionText(beyond), " 超えています"));
  }
  return result;
}

PartTexts TextsOf(const InterestPart& part) {
  const StretchPiece& s = part.piece;
  PartTexts t;
  t.days = Cat(JapaneseDate(s.from), "〜", JapaneseDate(s.to));
  t.length = s.years > 0 ? Cat(Decimal(s.years), "年") : Cat(Decimal(s.days), "日");
  t.divisor = s.years > 0 ? std::string() : Decimal(s.divisor);
  t.rate = AnnualRateText(part.rate);
  t.principal = FractionText(part.principal);
  t.amount = FractionText(part.amount);
  return t;
}

// The events point into r, which must outlive them unchanged.
std::vector<InterestEvent> InterestEvents(const InterestResult& r) {
  std::vector<InterestEvent> events;
  std::size_t pay = 0;
  const auto payments_until = [&](const std::optional<CivilDate> before) {
    for (; pay < r.payments.size(); ++pay) {
      if (before && *before < r.payments[pay].payment.day) break;
      events.push_back({nullptr, &r.payments[pay]});
    }
  };
  for (const InterestPart& part : r.parts) {
    // A part starting on 1 April takes the payments up to 31 March before it. One made on 1 April
    // comes after, since that day still ran on the old principal.
    payments_until(DayBefore(part.piece.from));
    events.push_back({&part, nullptr});
  }
  payments_until(std::nullopt);
  return events;
}

std::vector<std::string> InterestWorkingLines(const InterestCase& c, const InterestResult& r) {
  std::vector<std::string> lines;
  lines.push_back(Cat("計算方法：", c.count->name, "。起算日から1年に満つる期間は年利で、",
                      c.count->rule, "。各部分は端数のまま合算します"));
  for (const InterestEvent& e : InterestEvents(r)) {
    if (const AppliedPayment* a = e.payment) {
      lines.push_back(Cat(JapaneseDate(a->payment.day), " 支払 ", YenText(a->payment.amount),
                          "：費用 ", FractionText(a->to_costs), "、利息・損害金 ",
                          FractionText(a->to_interest), "、元本 ", FractionText(a->to_principal),
                          "に充当（民法489条1項）。残元本 ", FractionText(a->principal_after)));
      continue;
    }
    const InterestPart& part = *e.part;
    const PartTexts t = TextsOf(part);
    const std::string formula =
        part.piece.years > 0
            ? Cat(t.principal, " × ", t.rate, " × ", Decimal(part.piece.years))
            : Cat(t.principal, " × ", t.rate, " × ", Decimal(part.piece.days), "/", t.divisor);
    lines.push_back(Cat(t.days, "（", t.length, "）", formula, " = ", t.amount));
  }
  // InterestWorkings finds these closing lines by counting from the end, three and then one per
  // note, and the method by taking the first line. Adding or moving a line here means changing its
  // count too.
  lines.push_back(Cat("利息・損害金の合計 ", FractionText(r.accrued), "、うち未払 ",
                      FractionText(r.interest_unpaid), " → 円未満切捨て ",
                      YenText(r.interest_yen)));
  std::string total = Cat("残元本 ", FractionText(r.principal_left), " + 未払の利息・損害金 ",
                          FractionText(r.interest_unpaid));
  if (!r.costs_unpaid.IsZero()) total += Cat(" + 未払の費用 ", FractionText(r.costs_unpaid));
  lines.push_back(Cat(total, " → 合計（円未満切捨て、最後に一度だけ） ", YenText(r.total)));
  lines.push_back("「…」のついた額は、表示のため1万分の1円未満を四捨五入したものです");
  for (const std::string& note : r.notes) lines.push_back(Cat("※", note));
  return lines;
}

}  // namespace ranvelo
