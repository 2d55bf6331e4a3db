#include "fees/stamp.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fees/bands.h"
#include "fees/suit_fee_before_2004.h"
#include "money/grouped_text.h"
#include "money/money_text.h"
#include "text/cat.h"

namespace ranvelo {
namespace {

// The three schedules share one table of bands on the number of started 10,000-yen units.
// Each fee is fixed part + per step * number of steps.
struct StampBand {
  Money from;  // unit count at which the band begins
  Money step;  // in units
  Money complaint_per_step, complaint_fixed;
  Money land_lease_per_step, land_lease_fixed;
  Money conciliation_per_step, conciliation_fixed;
};

Money C(int64_t n) {
  return Money::Count(n);
}
Money Y(int64_t n) {
  return Money::Yen(n);
}

const std::array<StampBand, 6>& Bands() {
  // Every test is "u below the next band's start": a count at a bound belongs to the upper band.
  static const std::array<StampBand, 6> kBands = {{
      {C(0), C(10), Y(1'000), Y(0), Y(400), Y(0), Y(500), Y(0)},
      {C(100), C(20), Y(1'000), Y(5'000), Y(400), Y(2'000), Y(500), Y(2'500)},
      {C(500), C(50), Y(2'000), Y(10'000), Y(800), Y(4'000), Y(1'000), Y(5'000)},
      {C(1'000), C(100), Y(3'000), Y(20'000), Y(1'200), Y(8'000), Y(1'200), Y(13'000)},
      {C(100'000), C(500), Y(10'000), Y(1'020'000), Y(4'000), Y(408'000), Y(4'000), Y(413'000)},
      {C(500'000), C(1'000), Y(10'000), Y(6'020'000), Y(4'000), Y(2'408'000), Y(4'000),
       Y(2'413'000)},
  }};
  return kBands;
}
constexpr Bound kStampBound = Bound::kStartsUpperBand;

// The fees that are a share of the complaint's: the share, how the working names it, and how
// its result is rounded (a whole multiple needs none).
struct ComplaintShare {
  Rate rate;
  const char* name;
  WorkingRounding rounding;
};
constexpr ComplaintShare kAppeal{kAppealShare, "控訴", WorkingRounding::kToRaw};
constexpr ComplaintShare kFinalAppeal{kFinalAppealShare, "上告", WorkingRounding::kNone};
constexpr ComplaintShare kPaymentOrder{kPaymentOrderShare, "支払督促", WorkingRounding::kToRaw};

// The share as a formula writes it after the complaint's fee: " × 3 ÷ 2", " × 2", " ÷ 2".
std::string ShareFormula(Rate r) {
  std::string out;
  if (r.num != 1) out += Cat(" × ", Decimal(r.num));
  if (r.den != 1) out += Cat(" ÷ ", Decimal(r.den));
  return out;
}

// The postage part (郵便費用相当額) of a suit's fee under the new law, by the way it is filed, and
// for each defendant beyond the first; with what the figures rest on, and how firmly.
struct SuitPostage {
  Money paper;
  Money online;
  Money further_party;
  std::string sources;
};

// What is published of the new law's suit fee: the court's table (手数料額早見表, revised
// 2026-09-15) in its row up to 100,000 yen, as one secondary quotation gives it; the gap online
// filing makes, which the court's page and a second source state; the table's note on further
// defendants, as quoted.
constexpr Money kPublishedRowValue = Money::Yen(100'000);
constexpr Money kPublishedRowPaper = Money::Yen(3'500);
constexpr Money kPublishedRowOnline = Money::Yen(2'400);
constexpr Money kOnlineGap = Money::Yen(1'100);
constexpr Money kFurtherDefendant = Money::Yen(2'000);

const SuitPostage& NewLawSuitPostage() {
  static const SuitPostage kPostage = [] {
    const Money table = StampFees(kPublishedRowValue).complaint;
    SuitPostage p{kPublishedRowPaper - table, kPublishedRowOnline - table, kFurtherDefendant, {}};
    p.sources = Cat("確認できるもの：裁判所「手数料額早見表」（2026年9月15日改訂）の",
                    UnitYenText(kPublishedRowValue), "までの行 書面 ", YenText(kPublishedRowPaper),
                    "・電子 ", YenText(kPublishedRowOnline),
                    "（一つの引用による）、電子申立ては書面より ", YenText(kOnlineGap),
                    "低いこと（裁判所の電子申立ての案内、ailex.co.jp）。郵便費用相当額 書面 ",
                    YenText(p.paper), "・電子 ", YenText(p.online), " はこの行から別表第一の ",
                    YenText(table),
                    " を引いた計算。ほかの訴額でも同じ額を加えるのは推定（述べる資料は見つかってい"
                    "ない）。被告が1人"
                    "増すごとの ",
                    YenText(kFurtherDefendant), " は早見表の注の引用のみによる（未確認）");
    return p;
  }();
  return kPostage;
}

std::string_view FilingName(Filing filing) {
  return filing == Filing::kOnline ? "電子申立て" : "書面申立て";
}

// The editions of 別表第一 the program knows, in the order of their dates.
constexpr Edition kStampEditions[] = {
    {kStampFirstEdition, "民事訴訟費用等に関する法律 別表第一"},
};

// The unit 別表第一 counts a value in: every started one counts whole.
constexpr Money kStampUnit = Money::Yen(10'000);

// The count of started units, rounded up to its band's step, and that band.
struct StampCount {
  Money units;    // started units
  Money rounded;  // rounded up to the step
  const StampBand* band;
  int64_t steps;
};

StampCount Count(Money amount) {
  const Money unit = kStampUnit;
  // Started units count as whole ones.
  const Money units = Money::Count(WholeSteps(RoundUpToStep(amount, unit), unit));
  // Rounding up to the band's step may carry the count onto the next bound (99 -> 100),
  // never past it; the band of the rounded count decides the fee.
  const Money rounded = RoundUpToStep(units, FindBand(Bands(), kStampBound, units).step);
  const StampBand& band = FindBand(Bands(), kStampBound, rounded);
  return {units, rounded, &band, WholeSteps(rounded, band.step)};
}

}  // namespace

StampFeeResult StampFees(Money amount) {
  if (amount < Money()) amount = Money();
  const StampCount count = Count(amount);
  const StampBand& band = *count.band;
  const int64_t steps = count.steps;

  StampFeeResult r;
  r.complaint = band.complaint_fixed + band.complaint_per_step * steps;
  r.appeal = RoundToRaw(r.complaint * kAppeal.rate);
  r.final_appeal = RoundToRaw(r.complaint * kFinalAppeal.rate);
  r.payment_order = RoundToRaw(r.complaint * kPaymentOrder.rate);
  r.land_lease = band.land_lease_fixed + band.land_lease_per_step * steps;
  r.conciliation = band.conciliation_fixed + band.conciliation_per_step * steps;
  return r;
}

namespace {
constexpr std::string_view kFilingNames[] = {"", "old", "paper", "online"};  // as Filing
constexpr std::string_view kFilingTitles[] = {"", "旧法の事件", "新法・書面申立て",
                                              "新法・電子申立て"};
}  // namespace

std::optional<Filing> FilingNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kFilingNames); ++i) {
    if (kFilingNames[i] == name) return static_cast<Filing>(i);
  }
  return std::nullopt;
}

std::string_view NameOf(Filing filing) {
  return kFilingNames[static_cast<std::size_t>(filing)];
}

std::string_view TitleOf(Filing filing) {
  return kFilingTitles[static_cast<std::size_t>(filing)];
}

bool NewLawTotals(const FilingOptions& filing, CivilDate as_of) {
  return (filing.filing == Filing::kPaper || filing.filing == Filing::kOnline) &&
         !(as_of < kNewCourtFeeLaw);
}

NewLawSuitFee NewLawSuit(Money amount, Filing paper_or_online, int parties) {
  const SuitPostage& postage = NewLawSuitPostage();
  NewLawSuitFee fee;
  fee.table = StampFees(amount).complaint;
  // No suit, no fee.
  if (fee.table == Money()) return fee;
  fee.postage = paper_or_online == Filing::kOnline ? postage.online : postage.paper;
  fee.further_parties = postage.further_party * std::max(parties - 1, 0);
  fee.total = fee.table + fee.postage + fee.further_parties;
  return fee;
}

const Edition& StampEdition(CivilDate as_of) {
  return InForceOn(std::span(kStampEditions), as_of);
}

namespace {

// Before today's table: the suit's fee by the table of the day, an appeal's, a final appeal's and
// a payment order's as their shares of it; 借地非訟 and conciliation, whose earlier tables are not
// found, and everything where the suit's fee is not known, without a figure.
CalculatorWorkings EarlierStampWorkings(Money amount, CivilDate as_of, std::string_view valued_as) {
  using Id = CalculatorWorkings::LineId;
  const EarlierSuitFee suit = SuitFeeBefore2004(amount, as_of);
  CalculatorWorkings out;
  const Id basis = out.Line(suit.table);
  std::optional<Id> valuation;
  if (!valued_as.empty()) valuation = out.Line(valued_as);
  const auto lines = [&](std::initializer_list<Id> ids) {
    std::vector<Id> all(ids);
    if (valuation) all.insert(all.begin() + 1, *valuation);
    return all;
  };
  if (!suit.fee) {
    for (int i = 0; i < 6; ++i) out.AddUnconfirmed({basis}, kUnconfirmedCell);
    return out;
  }
  const Id bands = out.Line("訴額 ", YenOf{amount}, "：", suit.bands);
  out.Add(lines({basis, bands}), WorkingRounding::kNone, *suit.fee, suit.formula);
  for (const ComplaintShare& share : {kAppeal, kFinalAppeal, kPaymentOrder}) {
    const Id line = out.Line("訴状の印紙額 ", YenOf{*suit.fee}, " の", ShareText(share.rate), "（",
                             share.name, "）");
    out.Add(lines({basis, line}), share.rounding, RoundToRaw(*suit.fee * share.rate), *suit.fee,
            ShareFormula(share.rate));
  }
  const Id unknown = out.Line(JapaneseDate(kStampFirstEdition),
                              "より前の借地非訟・調停の申立ての手数料の表は見つかっていません");
  out.AddUnconfirmed({basis, unknown}, kUnconfirmedCell);
  out.AddUnconfirmed({basis, unknown}, kUnconfirmedCell);
  return out;
}

}  // namespace

StampFeeResult EarlierStampValues(Money amount, CivilDate as_of, bool& suit_known) {
  const EarlierSuitFee suit = SuitFeeBefore2004(amount, as_of);
  suit_known = suit.fee.has_value();
  StampFeeResult r;
  if (!suit.fee) return r;
  r.complaint = *suit.fee;
  r.appeal = RoundToRaw(r.complaint * kAppeal.rate);
  r.final_appeal = RoundToRaw(r.complaint * kFinalAppeal.rate);
  r.payment_order = RoundToRaw(r.complaint * kPaymentOrder.rate);
  return r;
}

CalculatorWorkings StampWorkings(Money amount, CivilDate as_of, const FilingOptions& filing,
                                 std::string_view valued_as) {
  if (amount < Money()) amount = Money();
  if (as_of < kStampFirstEdition) return EarlierStampWorkings(amount, as_of, valued_as);
  const StampFeeResult r = StampFees(amount);
  const StampCount count = Count(amount);
  const StampBand& band = *count.band;
  const Edition& edition = StampEdition(as_of);
  const SuitPostage& postage = NewLawSuitPostage();
  const bool new_law_in_force = !(as_of < kNewCourtFeeLaw);
  const bool totals = NewLawTotals(filing, as_of);
  using Id = CalculatorWorkings::LineId;
  CalculatorWorkings out;
  const Id basis = out.Line(edition.basis, "（", JapaneseDate(edition.from), "から）");
  std::optional<Id> valuation;
  if (!valued_as.empty()) valuation = out.Line(valued_as);
  const Id units = out.Line("訴額 ", YenOf{amount}, " を", UnitYenText(kStampUnit),
                            "単位で数える（端数は1単位に切上げ）：", count.units, "単位");
  const Id bands = out.Line("区分：", band.from, "単位以上、", band.step, "単位ごとに加算");
  const Id steps = out.Line(count.units, "単位を", band.step, "単位の倍数に切上げ：", count.rounded,
                            "単位 = ", count.steps, "刻み");
  // What the way of filing makes of every value: a line they share, or none.
  std::optional<Id> law;
  const std::string new_law_from = JapaneseDate(kNewCourtFeeLaw);
  const std::string parties = Decimal(filing.parties);
  if (filing.filing == Filing::kOldLaw) {
    law =
        out.Line("旧法の事件（", new_law_from, "より前に提起）：別表第一の額。郵便切手は別に予納",
                 filing.parties > 1 ? Cat("（被告・相手方 ", parties, "人：額は変わらない）") : "");
  } else if (filing.filing != Filing::kUnstated && !new_law_in_force) {
    law = out.Line("基準日が", new_law_from, "（新法の施行）より前のため、",
                   FilingName(filing.filing), "でも旧法の事件の額（別表第一の額）");
  } else if (totals) {
    law = out.Line("新法の事件（", new_law_from, "以降に提起）・", FilingName(filing.filing),
                   "：手数料に郵便費用相当額を含む");
  } else if (new_law_in_force) {
    law = out.Line("新法の事件（", new_law_from,
                   "以降に提起）の控訴・上告・支払督促・借地非訟・"
                   "調停の額は確認できていません（この額は旧法の事件の額）。裁判所の手数料額早見表"
                   "で確認してください");
  }
  // A value's lines: how the amount was valued first, where said; the shared line last.
  const auto with_law = [&](std::initializer_list<Id> lines) {
    std::vector<Id> all(lines);
    if (valuation) all.insert(all.begin() + 1, *valuation);
    if (law) all.push_back(*law);
    return all;
  };
  // A schedule of its own: fixed part and so much a step.
  const auto own = [&](Money fixed, Money per_step, Money value, const char* name) {
    if (totals) {
      out.AddUnconfirmed({basis, *law}, kUnconfirmedNewLaw);
      return;
    }
    const Id fee = out.Line(name, "：基本額 ", YenOf{fixed}, "、1刻み ", YenOf{per_step});
    out.Add(with_law({basis, units, bands, steps, fee}), WorkingRounding::kNone, value, fixed,
            " + ", per_step, " × ", count.steps);
  };
  // A share of the complaint's fee.
  const auto of_complaint = [&](const ComplaintShare& share, Money value) {
    if (totals) {
      out.AddUnconfirmed({basis, *law}, kUnconfirmedNewLaw);
      return;
    }
    const Id line = out.Line("訴状の印紙額 ", YenOf{r.complaint}, " の", ShareText(share.rate),
                             "（", share.name, "）");
    out.Add(with_law({basis, line}), share.rounding, value, r.complaint, ShareFormula(share.rate));
  };
  // The suit: 別表第一's amount; under the new law its postage part and further parties too.
  const Id complaint = out.Line("訴状：基本額 ", YenOf{band.complaint_fixed}, "、1刻み ",
                                YenOf{band.complaint_per_step});
  if (totals) {
    const NewLawSuitFee fee = NewLawSuit(amount, filing.filing, filing.parties);
    const Id part =
        out.Line(FilingName(filing.filing), "の郵便費用相当額 ", YenOf{fee.postage},
                 filing.parties > 1 ? Cat("、被告 ", parties, "人：", Decimal(filing.parties - 1),
                                          "人増 × ", YenText(postage.further_party))
                                    : "",
                 fee.table == Money() ? "（訴額0円：手数料なし）" : "");
    const Id sources = out.Line("根拠：", postage.sources);
    if (fee.table == Money()) {
      out.Add({basis, units, *law, part, sources}, WorkingRounding::kNone, Money(), "0");
    } else {
      out.Add({basis, units, bands, steps, complaint, *law, part, sources}, WorkingRounding::kNone,
              fee.total, band.complaint_fixed, " + ", band.complaint_per_step, " × ", count.steps,
              " + ", fee.postage,
              filing.parties > 1
                  ? Cat(" + ", Grouped(postage.further_party), " × ", Decimal(filing.parties - 1))
                  : "");
    }
  } else if (filing.filing == Filing::kUnstated && new_law_in_force && r.complaint > Money()) {
    const NewLawSuitFee paper = NewLawSuit(amount, Filing::kPaper, 1);
    const NewLawSuitFee online = NewLawSuit(amount, Filing::kOnline, 1);
    const Id totals_line = out.Line(
        "新法の事件（", new_law_from, "以降に提起）の納付額：書面申立て ", YenOf{paper.total},
        "・電子申立て ", YenOf{online.total}, "（この額 + 郵便費用相当額 書面 ",
        YenOf{paper.postage}, "・電子 ", YenOf{online.postage}, "。被告が1人増すごとに ",
        YenOf{postage.further_party}, "）");
    const Id sources = out.Line("根拠：", postage.sources);
    std::vector<Id> lines{basis, units, bands, steps, complaint, totals_line, sources};
    if (valuation) lines.insert(lines.begin() + 1, *valuation);
    out.Add(lines, WorkingRounding::kNone, r.complaint, band.complaint_fixed, " + ",
            band.complaint_per_step, " × ", count.steps);
  } else {
    out.Add(with_law({basis, units, bands, steps, complaint}), WorkingRounding::kNone, r.complaint,
            band.complaint_fixed, " + ", band.complaint_per_step, " × ", count.steps);
  }
  of_complaint(kAppeal, r.appeal);
  of_complaint(kFinalAppeal, r.final_appeal);
  of_complaint(kPaymentOrder, r.payment_order);
  own(band.land_lease_fixed, band.land_lease_per_step, r.land_lease, "借地非訟");
  own(band.conciliation_fixed, band.conciliation_per_step, r.conciliation, "調停申立");
  return out;
}

}  // namespace ranvelo
