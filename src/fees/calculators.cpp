#include "fees/calculators.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "claim/summary_court.h"
#include "fees/attorney.h"
#include "fees/court_sums.h"
#include "fees/court_sums_form.h"
#include "fees/filings_form.h"
#include "fees/notarial_will.h"
#include "fees/out_of_court.h"
#include "fees/stamp.h"
#include "fees/will_form.h"
#include "interest/interest_calculator.h"
#include "interest/interest_form.h"
#include "money/grouped_text.h"
#include "money/money_text.h"
#include "text/cat.h"

namespace ranvelo {
namespace {

CalculatorOutputs Of(std::initializer_list<Money> values) {
  CalculatorOutputs out;
  for (Money v : values) out.values[out.count++] = v;
  return out;
}

CalculatorOutputs TableStamps(Money a) {
  const StampFeeResult r = StampFees(a);
  return Of({r.complaint, r.appeal, r.final_appeal, r.payment_order, r.land_lease, r.conciliation});
}

}  // namespace

CalculatorOutputs StampValues(Money amount, CivilDate as_of, const FilingOptions& filing) {
  if (as_of < kStampFirstEdition) {
    bool suit_known = false;
    const StampFeeResult r = EarlierStampValues(std::max(amount, Money()), as_of, suit_known);
    CalculatorOutputs out =
        Of({r.complaint, r.appeal, r.final_appeal, r.payment_order, r.land_lease, r.conciliation});
    for (std::size_t i = 0; i < out.count; ++i) out.unconfirmed[i] = !suit_known || i >= 4;
    return out;
  }
  CalculatorOutputs out = TableStamps(amount);
  if (!NewLawTotals(filing, as_of)) return out;
  out.values[0] = NewLawSuit(std::max(amount, Money()), filing.filing, filing.parties).total;
  for (std::size_t i = 1; i < out.count; ++i) {
    out.values[i] = Money();
    out.unconfirmed[i] = true;
  }
  return out;
}

namespace {

// The rows' functions: each reads its own kind of input (the row says which, so std::get never
// meets another) and computes by its schedule.
Money AmountIn(const CalculatorInput& input) {
  return std::get<AmountInput>(input).amount;
}

template <AttorneyCase kKind>
CalculatorOutputs Attorney(const CalculatorInput& input, CivilDate) {
  const std::array<Money, 6> r = AttorneyFees(kKind, AmountIn(input));
  return Of({r[0], r[1], r[2], r[3], r[4], r[5]});
}
template <AttorneyCase kKind>
CalculatorWorkings AttorneyExplained(const CalculatorInput& input, CivilDate) {
  return AttorneyWorkings(kKind, AmountIn(input));
}

CalculatorOutputs StampComputed(const CalculatorInput& input, CivilDate as_of) {
  const StampInput& stamp = std::get<StampInput>(input);
  return StampValues(stamp.amount, as_of, stamp.filing);
}
CalculatorWorkings StampExplained(const CalculatorInput& input, CivilDate as_of) {
  const StampInput& stamp = std::get<StampInput>(input);
  return StampWorkings(stamp.amount, as_of, stamp.filing);
}

CalculatorOutputs Construction(const CalculatorInput& input, CivilDate) {
  const ConstructionBoardResult r = ConstructionBoardFees(AmountIn(input));
  return Of({r.mediation, r.conciliation, r.arbitration});
}
CalculatorWorkings ConstructionExplained(const CalculatorInput& input, CivilDate) {
  return ConstructionBoardWorkings(AmountIn(input));
}

CalculatorOutputs BarCentre(const CalculatorInput& input, CivilDate) {
  CalculatorOutputs out;
  for (const BarCentreRow& row : BarCentreFees(AmountIn(input))) {
    for (Money v : {row.filing, row.hearing, row.settlement}) out.values[out.count++] = v;
  }
  return out;
}
CalculatorWorkings BarCentreExplained(const CalculatorInput& input, CivilDate) {
  return BarCentreWorkings(AmountIn(input));
}

CalculatorOutputs Industrial(const CalculatorInput& input, CivilDate) {
  const IndustrialPropertyResult r = IndustrialPropertyFees(AmountIn(input));
  return Of({r.hearing, r.settlement});
}
CalculatorWorkings IndustrialExplained(const CalculatorInput& input, CivilDate) {
  return IndustrialPropertyWorkings(AmountIn(input));
}

CalculatorOutputs Notarial(const CalculatorInput& input, CivilDate as_of) {
  const NotarialDeedResult r = NotarialDeedFees(AmountIn(input), as_of);
  return Of({r.contract, r.will});
}
CalculatorWorkings NotarialExplained(const CalculatorInput& input, CivilDate as_of) {
  return NotarialDeedWorkings(AmountIn(input), as_of);
}

// A court sum of one amount, by its function of (amount, date).
template <auto kFunction>
auto OfAmount(const CalculatorInput& input, CivilDate as_of) {
  return kFunction(AmountIn(input), as_of);
}
// A suit after another procedure, with the fee actually paid where given.
CalculatorOutputs AfterProcedureComputed(const CalculatorInput& input, CivilDate as_of) {
  const AfterProcedureInput& a = std::get<AfterProcedureInput>(input);
  return AfterProcedure(a.amount, as_of, a.paid);
}
CalculatorWorkings AfterProcedureExplained(const CalculatorInput& input, CivilDate as_of) {
  const AfterProcedureInput& a = std::get<AfterProcedureInput>(input);
  return AfterProcedureWorkings(a.amount, as_of, a.paid);
}

// A court sum of a change, by its function of (earlier, later, date).
template <auto kFunction>
auto OfChange(const CalculatorInput& input, CivilDate as_of) {
  const ChangeInput& change = std::get<ChangeInput>(input);
  return kFunction(change.earlier, change.later, as_of);
}

WillRequest WillRequestOf(const CalculatorInput& input) {
  const WillInput& will = std::get<WillInput>(input);
  return {will.shares, will.options};
}
CalculatorOutputs WillComputed(const CalculatorInput& input, CivilDate as_of) {
  return Of({NotarialWillFees(WillRequestOf(input), as_of).total});
}
CalculatorWorkings WillExplained(const CalculatorInput& input, CivilDate as_of) {
  return NotarialWillWorkings(WillRequestOf(input), as_of);
}

// A suit's claims: their value, then the stamps on it as the stamp calculator gives them.
CalculatorOutputs ClaimsComputed(const CalculatorInput& input, CivilDate as_of) {
  const ClaimInput& claims = std::get<ClaimInput>(input);
  const CaseValue value = ValueOfCase(claims.claims, as_of);
  CalculatorOutputs out;
  out.values[out.count++] = value.value;
  out.unconfirmed[0] = value.refused.has_value();
  const CalculatorOutputs stamps = StampValues(value.value, as_of, claims.filing);
  for (std::size_t i = 0; i < stamps.count; ++i) {
    out.values[out.count] = stamps.values[i];
    out.unconfirmed[out.count++] = stamps.unconfirmed[i] || value.refused.has_value();
  }
  return out;
}
CalculatorWorkings ClaimsExplained(const CalculatorInput& input, CivilDate as_of) {
  const ClaimInput& claims = std::get<ClaimInput>(input);
  const CaseValue value = ValueOfCase(claims.claims, as_of);
  CalculatorWorkings out;
  using Id = CalculatorWorkings::LineId;
  if (value.refused) {
    const Id refused = out.Line(*value.refused);
    out.AddUnconfirmed({refused}, *value.refused);
    for (std::size_t i = 0; i < 6; ++i) out.AddUnconfirmed({refused}, *value.refused);
    return out;
  }
  // Each claim a line, as many as a value has room for; the rest together on the last.
  std::vector<Id> lines;
  lines.push_back(
      out.Line("訴額の算定：請求ごとの価額を合算し、経済的利益が共通する請求は最も"
               "大きいものだけを数える（民事訴訟法9条1項）"));
  const std::size_t room = CalculatorWorkings::kMaxLinesEach - 3;
  std::string rest;
  std::string formula;
  bool fractions = false;  // a claim's value is not whole yen
  for (std::size_t i = 0; i < value.claims.size(); ++i) {
    const ValuedClaim& c = value.claims[i];
    const std::string said =
        Cat(Decimal(i + 1), ". ", c.text, "：", c.working, c.counted ? "" : "（数えない）");
    if (i + 1 < room || value.claims.size() == room) {
      lines.push_back(out.Line(said));
    } else {
      rest += Cat(rest.empty() ? "" : "／", said);
    }
    if (c.counted) formula += Cat(formula.empty() ? "" : " + ", c.exact.ExactText());
    fractions = fractions || !(c.exact == YenFraction(c.exact.RoundedToRaw())) ||
                !(c.exact == YenFraction(c.exact.HalfUpToYen()));
  }
  if (!rest.empty()) lines.push_back(out.Line(rest));
  std::string notes;
  // Where a fraction of a yen arose: how the value is rounded, and how fractions are shown.
  if (fractions) {
    notes += Cat("※訴額は", kValueRounding,
                 "／※「…」のついた額は、表示のため1万分の1円未満を四捨五入したもの");
  }
  for (const std::string& note : value.notes) notes += Cat(notes.empty() ? "※" : "／※", note);
  if (!notes.empty()) lines.push_back(out.Line(notes));
  lines.push_back(out.Line(CourtOfValue(value.value, as_of, AboutRealProperty(claims.claims))));
  out.Add(std::span<const Id>(lines),
          fractions ? WorkingRounding::kHalfUpToYen : WorkingRounding::kNone, value.value,
          formula.empty() ? std::string("0") : formula);
  out.Include(StampWorkings(value.value, as_of, claims.filing));
  return out;
}

// One matter's flat filings: their total, each line's fee and source in the working. A line
// without a confirmed figure is said and left out of the total; one resting on a single source
// is said to.
CalculatorOutputs FilingsComputed(const CalculatorInput& input, CivilDate as_of) {
  Money total;
  bool known = false;  // some line has a figure: a total of nothing known is none
  const auto& lines = std::get<FilingsInput>(input).lines;
  for (const FilingLine& line : lines) {
    const LineFee fee = FeeOfLine(line, as_of);
    if (fee.confirmed) total = total + fee.total;
    known = known || fee.confirmed;
  }
  CalculatorOutputs out = Of({total});
  out.unconfirmed[0] = !lines.empty() && !known;
  return out;
}
CalculatorWorkings FilingsExplained(const CalculatorInput& input, CivilDate as_of) {
  using Id = CalculatorWorkings::LineId;
  const auto& lines = std::get<FilingsInput>(input).lines;
  CalculatorWorkings out;
  std::vector<Id> ids;
  ids.push_back(
      out.Line("申立ての手数料（定額・件数による）：民事訴訟費用等に関する法律 別表第一・"
               "別表第二"));
  const std::size_t room = CalculatorWorkings::kMaxLinesEach - 2;
  std::string rest;
  std::string formula;
  bool one_source = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineFee fee = FeeOfLine(lines[i], as_of);
    const std::string said = Cat(Decimal(i + 1), ". ", fee.working);
    if (fee.confirmed) formula += Cat(formula.empty() ? "" : " + ", Grouped(fee.total));
    one_source = one_source || fee.one_source;
    if (i + 1 < room || lines.size() == room) {
      ids.push_back(out.Line(said));
    } else {
      rest += Cat(rest.empty() ? "" : "／", said);
    }
  }
  if (!rest.empty()) ids.push_back(out.Line(rest));
  std::string notes = LeftOutOfTotal(std::get<FilingsInput>(input), as_of);
  if (one_source) {
    notes += Cat(notes.empty() ? "" : "。",
                 "一つの資料のみによる額を含みます（裁判所で確認してください）");
  }
  if (!notes.empty()) ids.push_back(out.Line(notes));
  out.Add(std::span<const Id>(ids), WorkingRounding::kNone, FilingsComputed(input, as_of).values[0],
          formula.empty() ? std::string("0") : formula);
  return out;
}

// A claim's interest: computed once for its values and once for its working.
CalculatorOutputs InterestComputed(const CalculatorInput& input, CivilDate) {
  const std::array<Money, 3> values =
      InterestValues(ComputeInterest(std::get<InterestInput>(input).interest));
  return Of({values[0], values[1], values[2]});
}
CalculatorWorkings InterestExplained(const CalculatorInput& input, CivilDate) {
  const InterestCase& c = std::get<InterestInput>(input).interest;
  return InterestWorkings(c, ComputeInterest(c));
}

FormReading InterestRead(const FilledForm& form) {
  InterestReading reading = ReadInterestForm(form);
  FormReading out{std::nullopt, std::move(reading.refusals)};
  if (reading.interest) out.input = InterestInput{std::move(*reading.interest)};
  return out;
}
// The parts and the payments, in the order of their days, as the attachment lists them.
ResultTable InterestTable(const CalculatorInput& input, CivilDate) {
  const InterestCase& c = std::get<InterestInput>(input).interest;
  const InterestResult r = ComputeInterest(c);
  ResultTable table{{"期間", "日数・年数", "割る日数", "利率", "元本", "額"}, {}};
  for (const InterestEvent& e : InterestEvents(r)) {
    if (const AppliedPayment* a = e.payment) {
      table.rows.push_back({Cat(JapaneseDate(a->payment.day), " 支払"), "", "", "",
                            Cat("残 ", FractionText(a->principal_after)),
                            Cat("−", YenText(a->payment.amount))});
      continue;
    }
    const PartTexts t = TextsOf(*e.part);
    table.rows.push_back({t.days, t.length, t.divisor, t.rate, t.principal, t.amount});
  }
  return table;
}
// What the case rests on, each period with its rate, then each part and payment, the sums, the
// cut and what is said beside them.
std::vector<std::string> InterestAttachment(const CalculatorInput& input, CivilDate) {
  const InterestCase& c = std::get<InterestInput>(input).interest;
  std::vector<std::string> lines = {std::string(kInterestBasis)};
  for (std::size_t i = 0; i < c.periods.size(); ++i) {
    const InterestPeriod& p = c.periods[i];
    lines.push_back(Cat("期間", Decimal(i + 1), "：", JapaneseDate(p.from), "から",
                        JapaneseDate(p.to), "まで ",
                        p.rate_said.empty() ? AnnualRateText(p.rate) : p.rate_said));
  }
  for (std::string& line : InterestWorkingLines(c, ComputeInterest(c))) {
    lines.push_back(std::move(line));
  }
  return lines;
}
FormReading WillRead(const FilledForm& form) {
  WillReading reading = ReadWillForm(form);
  FormReading out{std::nullopt, std::move(reading.refusals)};
  if (reading.will) out.input = WillInput{std::move(reading.will->shares), reading.will->options};
  return out;
}
// The bill's parts, the total last; a part without a confirmed figure says so.
ResultTable WillTable(const CalculatorInput& input, CivilDate as_of) {
  const WillBill bill = NotarialWillFees(WillRequestOf(input), as_of);
  const auto parts = PartsOf(bill);
  const auto confirmed = ConfirmedPartsOf(bill);
  ResultTable table{{"内訳", "手数料"}, {}};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    table.rows.push_back({std::string(kWillBillCaptions[i]),
                          confirmed[i] ? YenText(parts[i]) : std::string(kUnconfirmedCell)});
  }
  return table;
}
// The batch reads a will from its own words (shares joined by +, the options as its flags), and
// the statement lists a will as any calculation.
constexpr CalculatorForm kWillForm{&WillForm, &WillRead, nullptr, &WillTable, nullptr};

FormReading FilingsRead(const FilledForm& form) {
  FilingsReading reading = ReadFilingsForm(form);
  FormReading out;
  if (reading.filings) out.input = std::move(*reading.filings);
  out.refusals = std::move(reading.refusals);
  return out;
}

std::optional<FilledForm> FilingsWordsRead(std::string_view text, std::string& refusal) {
  return FilingsWords(text, refusal);
}

// Each filing's line and its fee by the day.
ResultTable FilingsTable(const CalculatorInput& input, CivilDate as_of) {
  ResultTable table{{"申立て", "手数料"}, {}};
  for (const FilingLine& line : std::get<FilingsInput>(input).lines) {
    table.rows.push_back({FilingLineText(line), FeeOfLine(line, as_of).yen});
  }
  return table;
}

constexpr CalculatorForm kFilingsForm{&FilingsForm, &FilingsRead, &FilingsWordsRead, &FilingsTable,
                                      nullptr};

// The court fees worked out by hand: each its form of amounts, offered together in one dialog;
// the batch and the page's calculation read them from their amounts' text.
template <CalculatorId kId>
const FormDescription& SumForm() {
  return CourtSumForm(kId);
}
template <CalculatorId kId>
FormReading SumRead(const FilledForm& form) {
  return ReadCourtSumForm(kId, form);
}
template <CalculatorId kId>
constexpr CalculatorForm kSumForm{&SumForm<kId>, &SumRead<kId>, nullptr, nullptr, nullptr};

constexpr CalculatorForm kInterestForm{&InterestForm, &InterestRead, &InterestWords, &InterestTable,
                                       &InterestAttachment};

// Column captions are the windows' own: a label, or a group's caption with its column's.
constexpr std::string_view kStampCaptions[] = {"訴　状",   "控　訴",   "上　告",
                                               "支払命令", "借地非訟", "調停申立"};
constexpr std::string_view kAttorneyCaptions[] = {"着手金 －３０％", "着手金 標準額",
                                                  "着手金 ＋３０％", "成功報酬 －３０％",
                                                  "成功報酬 標準額", "成功報酬 ＋３０％"};
constexpr std::string_view kConstructionCaptions[] = {"あっせん", "調　　停", "仲　　裁"};
constexpr std::string_view kBarCentreCaptions[] = {"東京弁護士会 申立手数料",
                                                   "東京弁護士会 期日手数料（１回毎各自）",
                                                   "東京弁護士会 成約手数料（合計）",
                                                   "第一東京弁護士会 申立手数料",
                                                   "第一東京弁護士会 期日手数料（１回毎各自）",
                                                   "第一東京弁護士会 成約手数料（合計）",
                                                   "第二東京弁護士会 申立手数料",
                                                   "第二東京弁護士会 期日手数料（１回毎各自）",
                                                   "第二東京弁護士会 成約手数料（合計）"};
constexpr std::string_view kIndustrialCaptions[] = {"期日手数料（１回毎各自）", "成立手数料"};
constexpr std::string_view kNotarialCaptions[] = {"契約書作成手数料", "遺言書作成手数料"};

constexpr std::string_view kClaimChangeCaptions[] = {"追加の手数料"};
constexpr std::string_view kAfterProcedureCaptions[] = {"支払督促の後", "調停の後", "労働審判の後"};
constexpr std::string_view kLabourTribunalCaptions[] = {"申立手数料"};
constexpr std::string_view kNonMeritsAppealCaptions[] = {"控　訴", "上　告"};
constexpr std::string_view kRefundCaptions[] = {"還付される額"};
constexpr std::string_view kWillCaptions[] = {"合計"};
constexpr std::string_view kFilingsCaptions[] = {"合計"};
constexpr std::string_view kClaimCaptions[] = {"訴額",     "訴　状",   "控　訴",  "上　告",
                                               "支払命令", "借地非訟", "調停申立"};

constexpr std::string_view kBenefit = "経済的利益の金額";

// An attorney's fee calculator: one row per kind of case, the same captions and input.
std::string UnvaluableTitleNote() {
  return Cat(UnitYenText(kUnvaluableClaim), "とみなす");
}

constexpr Calculator AttorneyRow(CalculatorId id, std::string_view name, AttorneyCase,
                                 CalculatorOutputs (*compute)(const CalculatorInput&, CivilDate),
                                 CalculatorWorkings (*explain)(const CalculatorInput&, CivilDate),
                                 std::string_view title) {
  return {.id = id,
          .name = name,
          .input_caption = kBenefit,
          .output_captions = kAttorneyCaptions,
          .input = InputKind::kAmount,
          .compute = compute,
          .explain = explain,
          .taxed = true,
          .title = title,
          .withheld = true};
}
#define RANVELO_ATTORNEY_ROW(id, name, kind, title)                                      \
  AttorneyRow(CalculatorId::id, name, AttorneyCase::kind, &Attorney<AttorneyCase::kind>, \
              &AttorneyExplained<AttorneyCase::kind>, title)

constexpr Calculator kCalculators[] = {
    {.id = CalculatorId::kStamp,
     .name = "stamp",
     .input_caption = "訴訟物の価格",
     .output_captions = kStampCaptions,
     .input = InputKind::kStamp,
     .compute = &StampComputed,
     .explain = &StampExplained,
     .taxed = false,
     .title = "貼用印紙額",
     .withheld = false},  // from 1980-10-01 by the table of the day; before it, no figure
    RANVELO_ATTORNEY_ROW(kLitigation, "litigation", kLitigation, "弁護士費用（訴訟事件）"),
    RANVELO_ATTORNEY_ROW(kConciliation, "conciliation", kConciliation, "弁護士費用（調停・交渉）"),
    RANVELO_ATTORNEY_ROW(kContract, "contract", kContract, "弁護士費用（契約締結）"),
    RANVELO_ATTORNEY_ROW(kNote, "note", kNote, "弁護士費用（手形訴訟）"),
    RANVELO_ATTORNEY_ROW(kExecution, "execution", kExecution, "弁護士費用（執行事件）"),
    RANVELO_ATTORNEY_ROW(kWill, "will", kWill, "弁護士費用（遺言執行）"),
    {.id = CalculatorId::kConstruction,
     .name = "construction",
     .input_caption = "請求する価額",
     .output_captions = kConstructionCaptions,
     .input = InputKind::kAmount,
     .compute = &Construction,
     .explain = &ConstructionExplained,
     .taxed = false,
     .title = "建築工事紛争審査会",
     .withheld = false},
    {.id = CalculatorId::kBarCentre,
     .name = "bar-centre",
     .input_caption = "解決額",
     .output_captions = kBarCentreCaptions,
     .input = InputKind::kAmount,
     .compute = &BarCentre,
     .explain = &BarCentreExplained,
     .taxed = true,
     .title = "あっせん・仲裁センター",
     .withheld = false},
    {.id = CalculatorId::kIndustrial,
     .name = "industrial",
     .input_caption = "解決額",
     .output_captions = kIndustrialCaptions,
     .input = InputKind::kAmount,
     .compute = &Industrial,
     .explain = &IndustrialExplained,
     .taxed = true,
     .title = "工業所有権仲裁センター",
     .withheld = false},
    {.id = CalculatorId::kNotarial,
     .name = "notarial",
     .input_caption = "目的の価額",
     .output_captions = kNotarialCaptions,
     .input = InputKind::kAmount,
     .compute = &Notarial,
     .explain = &NotarialExplained,
     .taxed = false,
     .title = "公正証書作成手数料",
     .withheld = false},
    {.id = CalculatorId::kClaimChange,
     .name = "claim-change",
     .input_caption = "前の価額 → 後の価額",
     .output_captions = kClaimChangeCaptions,
     .input = InputKind::kChange,
     .compute = &OfChange<&ClaimChange>,
     .explain = &OfChange<&ClaimChangeWorkings>,
     .taxed = false,
     .title = kClaimChangeTitle,
     .withheld = false,
     .known_from = kStampFirstEdition,
     .court_sum = true,
     .form = &kSumForm<CalculatorId::kClaimChange>},
    {.id = CalculatorId::kAfterProcedure,
     .name = "after-procedure",
     .input_caption = kSuitValueCaption,
     .output_captions = kAfterProcedureCaptions,
     .input = InputKind::kAfterProcedure,
     .compute = &AfterProcedureComputed,
     .explain = &AfterProcedureExplained,
     .taxed = false,
     .title = kAfterProcedureTitle,
     .withheld = false,
     .known_from = kStampFirstEdition,
     .court_sum = true,
     .form = &kSumForm<CalculatorId::kAfterProcedure>},
    {.id = CalculatorId::kLabourTribunal,
     .name = "labour-tribunal",
     .input_caption = kLabourTribunalCaption,
     .output_captions = kLabourTribunalCaptions,
     .input = InputKind::kAmount,
     .compute = &OfAmount<&LabourTribunal>,
     .explain = &OfAmount<&LabourTribunalWorkings>,
     .taxed = false,
     .title = kLabourTribunalTitle,
     .withheld = false,
     .known_from = kStampFirstEdition,
     .court_sum = true,
     .form = &kSumForm<CalculatorId::kLabourTribunal>},
    {.id = CalculatorId::kNonMeritsAppeal,
     .name = "non-merits-appeal",
     .input_caption = kSuitValueCaption,
     .output_captions = kNonMeritsAppealCaptions,
     .input = InputKind::kAmount,
     .compute = &OfAmount<&NonMeritsAppeal>,
     .explain = &OfAmount<&NonMeritsAppealWorkings>,
     .taxed = false,
     .title = kNonMeritsAppealTitle,
     .withheld = false,
     .known_from = kStampFirstEdition,
     .court_sum = true,
     .form = &kSumForm<CalculatorId::kNonMeritsAppeal>},
    {.id = CalculatorId::kWithdrawalRefund,
     .name = "withdrawal-refund",
     .input_caption = kRefundPaidCaption,
     .output_captions = kRefundCaptions,
     .input = InputKind::kAmount,
     .compute = &OfAmount<&WithdrawalRefund>,
     .explain = &OfAmount<&WithdrawalRefundWorkings>,
     .taxed = false,
     .title = kRefundTitle,
     .withheld = false,
     .court_sum = true,
     .form = &kSumForm<CalculatorId::kWithdrawalRefund>},
    {.id = CalculatorId::kUnvaluable,
     .name = "unvaluable",
     .input_caption = kOtherClaimsCaption,
     .output_captions = kStampCaptions,
     .input = InputKind::kAmount,
     .compute = &OfAmount<&Unvaluable>,
     .explain = &OfAmount<&UnvaluableWorkings>,
     .taxed = false,
     .title = kUnvaluableTitle,
     .title_note = &UnvaluableTitleNote,
     .withheld = false,
     .court_sum = true,
     .form = &kSumForm<CalculatorId::kUnvaluable>},  // by the table and the deemed value of the day
    // Beyond the windows' and the batch's kinds: a will's shares.
    {.id = CalculatorId::kNotarialWill,
     .name = "notarial-will",
     .input_caption = "相続人・受遺者の取り分",
     .output_captions = kWillCaptions,
     .input = InputKind::kWill,
     .compute = &WillComputed,
     .explain = &WillExplained,
     .taxed = false,
     .title = kWillTitle,
     .withheld = false,
     .form = &kWillForm},
    // A suit's claims from their facts: a dialog of its own, and the batch's own kind.
    {.id = CalculatorId::kClaimValue,
     .name = "claim-value",
     .input_caption = "請求",
     .output_captions = kClaimCaptions,
     .input = InputKind::kClaims,
     .compute = &ClaimsComputed,
     .explain = &ClaimsExplained,
     .taxed = false,
     .title = "訴額の算定",
     .withheld = false},  // the stamps by the table of the day, as the stamp row's
    // One matter's flat filings: a dialog of its own.
    {.id = CalculatorId::kFilings,
     .name = "filings",
     .input_caption = "申立て",
     .output_captions = kFilingsCaptions,
     .input = InputKind::kFilings,
     .compute = &FilingsComputed,
     .explain = &FilingsExplained,
     .taxed = false,
     .title = kFilingsTitle,
     .withheld = false,
     .form = &kFilingsForm},
    // A claim's interest and damages to a day: a dialog of its own, the batch's own kind.
    {.id = CalculatorId::kInterest,
     .name = "interest",
     .input_caption = "事件",
     .output_captions = kInterestCaptions,
     .input = InputKind::kInterest,
     .compute = &InterestComputed,
     .explain = &InterestExplained,
     .taxed = false,
     .title = "利息・遅延損害金",
     .withheld = false,
     .form = &kInterestForm},
};
#undef RANVELO_ATTORNEY_ROW

// Each row at the place of its id: the table is read by id.
constexpr bool InIdOrder() {
  for (std::size_t i = 0; i < std::size(kCalculators); ++i) {
    if (static_cast<std::size_t>(kCalculators[i].id) != i) return false;
  }
  return true;
}
static_assert(InIdOrder());
static_assert(std::size(kCalculators) == static_cast<std::size_t>(CalculatorId::kInterest) + 1);

// The windows' and the batch's kinds: every row before the will's.
constexpr std::size_t kOfOneAmount = static_cast<std::size_t>(CalculatorId::kNotarialWill);

}  // namespace

CalculatorInput Calculator::InputOf(Money amount) const {
  switch (input) {
    case InputKind::kAmount:
      return AmountInput{amount};
    case InputKind::kStamp:
      return StampInput{amount};
    case InputKind::kChange:
      return ChangeInput{Money(), amount};
    case InputKind::kWill:
      return WillInput{{amount}};
    case InputKind::kAfterProcedure:
      return AfterProcedureInput{amount, std::nullopt};
    case InputKind::kClaims: {
      Claim money;
      money.amount = amount;
      money.text = ClaimDescription(money);
      return ClaimInput{{{money}}};
    }
    case InputKind::kFilings:
      return FilingsInput{};
    case InputKind::kInterest: {
      InterestInput in;
      in.interest.principal = amount;
      return in;
    }
  }
  return AmountInput{amount};
}

InputKind KindOf(const CalculatorInput& input) {
  return static_cast<InputKind>(input.index());
}

LineFee FeeOfLine(const FilingLine& line, CivilDate as_of) {
  LineFee out;
  if (as_of < kFlatFeesFrom) {
    out.confirmed = false;
    out.working = Cat(FilingLineText(line), "：基準日が", JapaneseDate(kFlatFeesFrom),
                      "より前の額は確認できていません（今の額はその日から。当時の額として流布して"
                      "いる数字は確認できていません）");
  } else if (line.filing == nullptr) {
    const DivorceSuitFee fee = DivorceSuit(line.count, line.damages, line.after_conciliation);
    out.total = fee.total;
    out.working = fee.working;
  } else {
    const FilingFee fee = FeeOf(*line.filing, line.count);
    out.total = fee.total;
    out.confirmed = fee.confirmed;
    out.one_source = line.filing->firmness == Firmness::kOneSource;
    out.working = fee.working;
  }
  out.yen = out.confirmed ? YenText(out.total) : std::string(kUnconfirmedCell);
  return out;
}

std::string LeftOutOfTotal(const FilingsInput& filings, CivilDate as_of) {
  std::string names;
  for (const FilingLine& line : filings.lines) {
    if (!FeeOfLine(line, as_of).confirmed) {
      names += Cat(names.empty() ? "" : "、",
                   line.filing != nullptr ? line.filing->name : std::string_view("離婚訴訟"));
    }
  }
  return names.empty() ? names : Cat("額が確認できていないため合計に含めていないもの：", names);
}

bool HasInputAmount(const CalculatorInput& input) {
  return !std::holds_alternative<ClaimInput>(input) && !std::holds_alternative<FilingsInput>(input);
}

Money AmountOf(const CalculatorInput& input) {
  struct {
    Money operator()(const AmountInput& a) const { return a.amount; }
    Money operator()(const StampInput& s) const { return s.amount; }
    Money operator()(const ChangeInput& c) const { return c.later; }
    Money operator()(const AfterProcedureInput& a) const { return a.amount; }
    Money operator()(const ClaimInput&) const { return Money(); }
    Money operator()(const FilingsInput&) const { return Money(); }
    Money operator()(const InterestInput& i) const { return i.interest.principal; }
    Money operator()(const WillInput& w) const {
      Money sum;
      for (const Money share : w.shares) sum = sum + share;
      return sum;
    }
  } amount;
  return std::visit(amount, input);
}

std::string InputText(const CalculatorInput& input) {
  struct {
    std::string operator()(const AmountInput& a) const { return YenText(a.amount); }
    std::string operator()(const StampInput& s) const {
      if (s.filing.filing == Filing::kUnstated) return YenText(s.amount);
      return Cat(YenText(s.amount), "（", TitleOf(s.filing.filing), "、被告・相手方 ",
                 Decimal(s.filing.parties), "人）");
    }
    std::string operator()(const ChangeInput& c) const {
      return Cat(YenText(c.earlier), " → ", YenText(c.later));
    }
    std::string operator()(const AfterProcedureInput& a) const {
      if (!a.paid) return YenText(a.amount);
      return Cat(YenText(a.amount), "（前の手続で納めた手数料 ", YenText(*a.paid), "）");
    }
    std::string operator()(const WillInput& w) const {
      std::string text;
      for (const Money share : w.shares) text += Cat(text.empty() ? "" : " + ", YenText(share));
      const WillOptions& o = w.options;
      std::string asked;
      const auto ask = [&asked](const std::string& what) {
        asked += Cat(asked.empty() ? "" : "、", what);
      };
      if (o.names_grave_keeper) ask("祭祀主宰者の指定");
      if (o.revokes_earlier_will) ask("遺言の撤回");
      if (o.notary_travels) ask("公証人の出張");
      if (o.travel_hours > 0) ask(Cat("日当 ", Decimal(o.travel_hours), "時間"));
      if (o.copy_sheets > 0) ask(Cat("正本・謄本 ", Decimal(o.copy_sheets), "枚"));
      if (!asked.empty()) text += Cat("（", asked, "）");
      return text;
    }
    std::string operator()(const ClaimInput& c) const {
      std::string text;
      for (const ClaimGroup& group : c.claims) {
        std::string one;
        for (const Claim& claim : group) one += Cat(one.empty() ? "" : " ｜ ", claim.text);
        text += Cat(text.empty() ? "" : " ＋ ", one);
      }
      if (c.filing.filing == Filing::kUnstated) return text;
      return Cat(text, "（", TitleOf(c.filing.filing), "、被告・相手方 ", Decimal(c.filing.parties),
                 "人）");
    }
    std::string operator()(const FilingsInput& f) const {
      std::string text;
      for (const FilingLine& line : f.lines) {
        text += Cat(text.empty() ? "" : "、", FilingLineText(line));
      }
      return text;
    }
    std::string operator()(const InterestInput& i) const { return InterestInputText(i.interest); }
  } text;
  return std::visit(text, input);
}

std::string PlainInputText(const CalculatorInput& input) {
  struct {
    std::string operator()(const AmountInput& a) const { return PlainDecimal(a.amount); }
    std::string operator()(const StampInput& s) const { return PlainDecimal(s.amount); }
    std::string operator()(const ChangeInput& c) const {
      return Cat(PlainDecimal(c.earlier), " → ", PlainDecimal(c.later));
    }
    std::string operator()(const AfterProcedureInput& a) const {
      if (!a.paid) return PlainDecimal(a.amount);
      return Cat(PlainDecimal(a.amount), " paid ", PlainDecimal(*a.paid));
    }
    std::string operator()(const WillInput& w) const {
      std::string text;
      for (const Money share : w.shares)
        text += Cat(text.empty() ? "" : " + ", PlainDecimal(share));
      return text;
    }
    std::string operator()(const ClaimInput& c) const {
      std::string text;
      for (const ClaimGroup& group : c.claims) {
        std::string one;
        for (const Claim& claim : group) one += Cat(one.empty() ? "" : " | ", claim.text);
        text += Cat(text.empty() ? "" : "; ", one);
      }
      return text;
    }
    std::string operator()(const FilingsInput& f) const {
      std::string text;
      for (const FilingLine& line : f.lines) {
        text += Cat(text.empty() ? "" : "; ", line.filing ? line.filing->id : kDivorceSuitId, " ",
                    Decimal(line.count),
                    line.damages ? Cat(" ", PlainDecimal(*line.damages)) : std::string(),
                    line.after_conciliation ? " after-conciliation" : "");
      }
      return text;
    }
    std::string operator()(const InterestInput& i) const { return InterestWordsText(i.interest); }
  } text;
  return std::visit(text, input);
}

std::string FilingLineText(const FilingLine& line) {
  if (line.filing == nullptr) {
    return Cat("離婚訴訟（附帯処分 ", Decimal(line.count), "件",
               line.damages ? Cat("、損害賠償 ", YenText(*line.damages)) : std::string(),
               line.after_conciliation ? Cat("、", AfterConciliationBrief()) : std::string(), "）");
  }
  return Cat(line.filing->name, " × ", Decimal(line.count),
             line.filing->unit == "申立て" ? std::string() : Cat("（", line.filing->unit, "）"));
}

std::string TitleOf(const Calculator& calculator) {
  if (calculator.title_note == nullptr) return std::string(calculator.title);
  return Cat(calculator.title, "（", calculator.title_note(), "）");
}

std::span<const Calculator> Calculators() {
  return std::span(kCalculators).first(kOfOneAmount);
}

const Calculator& CalculatorOf(CalculatorId id) {
  return kCalculators[static_cast<std::size_t>(id)];
}

CalculatorId IdOf(const Calculator& calculator) {
  return calculator.id;
}

std::vector<const Calculator*> FormCalculators() {
  std::vector<const Calculator*> out;
  for (const Calculator& c : kCalculators) {
    if (c.form != nullptr && !c.court_sum) out.push_back(&c);
  }
  return out;
}

const Calculator* FindFormCalculator(std::string_view name) {
  for (const Calculator* c : FormCalculators()) {
    if (c->name == name) return c;
  }
  return nullptr;
}

const Calculator* FindCalculator(std::string_view name) {
  for (const Calculator& c : Calculators()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

}  // namespace ranvelo
