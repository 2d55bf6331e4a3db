#include "fees/out_of_court.h"

#include <string>
#include <vector>

#include "fees/bands.h"
#include "fees/edition.h"
#include "money/grouped_text.h"
#include "text/cat.h"

namespace ranvelo {
namespace {

constexpr Money Y(int64_t n) {
  return Money::Yen(n);
}
constexpr Money C(int64_t n) {
  return Money::Count(n);
}

// --- Construction board: fee = addend + per unit * n, n the started 10,000-yen units.
struct UnitBand {
  Money from;  // unit count
  Money addend;
  Money per_unit;
};
// "n > bound" tests: a count equal to a bound stays in the lower band.
constexpr Bound kConstructionBound = Bound::kEndsLowerBand;
constexpr std::array<UnitBand, 4> kMediation = {{
    {C(0), Y(10'000), Y(0)},
    {C(100), Y(8'000), Y(20)},
    {C(500), Y(10'500), Y(15)},
    {C(2'500), Y(23'000), Y(10)},
}};
constexpr std::array<UnitBand, 4> kConciliation = {{
    {C(0), Y(20'000), Y(0)},
    {C(100), Y(16'000), Y(40)},
    {C(500), Y(23'500), Y(25)},
    {C(10'000), Y(123'500), Y(15)},
}};
constexpr std::array<UnitBand, 4> kArbitration = {{
    {C(0), Y(50'000), Y(0)},
    {C(100), Y(40'000), Y(100)},
    {C(500), Y(60'000), Y(60)},
    {C(10'000), Y(460'000), Y(20)},
}};

Money UnitFee(const std::array<UnitBand, 4>& bands, int64_t units) {
  const UnitBand& band = FindBand(bands, kConstructionBound, C(units));
  return band.addend + band.per_unit * units;
}

// --- Bar centres and industrial property: fee = cut amount * rate + addend.
struct RateBand {
  Money from;
  Rate rate;
  Money addend;
};
template <std::size_t N>
struct RateTable {
  Bound bound;
  std::array<RateBand, N> bands;
};

Money RateFee(auto const& table, Money amount) {
  const RateBand& band = FindBand(table.bands, table.bound, amount);
  // The cut amount is a whole multiple of 1,000 yen, so the rounding never takes effect.
  return RoundToRaw(amount * band.rate + band.addend);
}

constexpr Rate Permille(int64_t n) {
  return Rate{n, 1'000};
}

// Tokyo: ">=" tests, an amount at a bound takes the upper band (5,000,000 takes 150,000).
constexpr RateTable<5> kTokyoSettlement = {Bound::kStartsUpperBand,
                                           {{
                                               {Y(0), Permille(80), Y(0)},
                                               {Y(1'250'000), Permille(0), Y(100'000)},
                                               {Y(5'000'000), Permille(0), Y(150'000)},
                                               {Y(15'000'000), Permille(10), Y(0)},
                                               {Y(100'000'000), Permille(5), Y(500'000)},
                                           }}};
// Daiichi and Daini Tokyo: "<=" tests, an amount at a bound stays in the lower band.
constexpr RateTable<7> kDaiichiDainiSettlement = {Bound::kEndsLowerBand,
                                                  {{
                                                      {Y(0), Permille(80), Y(0)},
                                                      {Y(3'000'000), Permille(30), Y(150'000)},
                                                      {Y(15'000'000), Permille(20), Y(300'000)},
                                                      {Y(30'000'000), Permille(10), Y(600'000)},
                                                      {Y(50'000'000), Permille(7), Y(750'000)},
                                                      {Y(100'000'000), Permille(5), Y(950'000)},
                                                      {Y(1'000'000'000), Permille(3), Y(2'950'000)},
                                                  }}};
// Industrial property: ">=" tests.
constexpr RateTable<3> kIndustrialSettlement = {Bound::kStartsUpperBand,
                                                {{
                                                    {Y(0), Permille(100), Y(0)},
                                                    {Y(3'000'000), Permille(30), Y(210'000)},
                                                    {Y(100'000'000), Permille(15), Y(1'710'000)},
                                                }}};

// A settlement counts in whole thousands of yen.
constexpr Money kSettlementCut = Y(1'000);
constexpr Money kBarFilingFee = Y(10'000);
// The construction board counts the value claimed in started units of this.
constexpr Money kConstructionUnit = Y(10'000);
constexpr Money kBarHearingFee = Y(5'000);
constexpr Money kIndustrialHearingFee = Y(30'000);

// --- Notarial deeds: fee = fixed + per step * k, k the started 50,000,000-yen steps above
// the band's start (bands without steps have per_step 0).
struct NotarialBand {
  Money from;
  Money fixed;
  Money per_step;
};
// "a > bound" tests: exactly 1,000,000 yen costs 5,000 yen.
constexpr Bound kNotarialBound = Bound::kEndsLowerBand;
constexpr Money kNotarialStep = Y(50'000'000);
// A will up to and including this value costs more than a contract deed.
constexpr Money kWillSurchargeLimit = kWillAdditionLimit;

// The fixed parts of the upper bands carry the full steps below: 95,000 = 43,000 + 4 * 13,000,
// 249,000 = 95,000 + 14 * 11,000.
constexpr std::array<NotarialBand, 10> kNotarialBandsBefore2025 = {{
    {Y(0), Y(5'000), Y(0)},
    {Y(1'000'000), Y(7'000), Y(0)},
    {Y(2'000'000), Y(11'000), Y(0)},
    {Y(5'000'000), Y(17'000), Y(0)},
    {Y(10'000'000), Y(23'000), Y(0)},
    {Y(30'000'000), Y(29'000), Y(0)},
    {Y(50'000'000), Y(43'000), Y(0)},
    {Y(100'000'000), Y(43'000), Y(13'000)},
    {Y(300'000'000), Y(95'000), Y(11'000)},
    {Y(1'000'000'000), Y(249'000), Y(8'000)},
}};
// From 2025-10-01 (令和7年政令第263号): 109,000 = 49,000 + 4 * 15,000,
// 291,000 = 109,000 + 14 * 13,000.
constexpr std::array<NotarialBand, 11> kNotarialBands2025 = {{
    {Y(0), Y(3'000), Y(0)},
    {Y(500'000), Y(5'000), Y(0)},
    {Y(1'000'000), Y(7'000), Y(0)},
    {Y(2'000'000), Y(13'000), Y(0)},
    {Y(5'000'000), Y(20'000), Y(0)},
    {Y(10'000'000), Y(26'000), Y(0)},
    {Y(30'000'000), Y(33'000), Y(0)},
    {Y(50'000'000), Y(49'000), Y(0)},
    {Y(100'000'000), Y(49'000), Y(15'000)},
    {Y(300'000'000), Y(109'000), Y(13'000)},
    {Y(1'000'000'000), Y(291'000), Y(9'000)},
}};

struct NotarialEdition {
  CivilDate from;
  std::string_view basis;
  std::span<const NotarialBand> bands;
  Money will_surcharge;
  Edition edition() const { return {from, basis}; }
};
// In the order of their dates. The first one's start is not known to the program: it applies
// to every earlier date.
constexpr NotarialEdition kNotarialEditions[] = {
    {CivilDate{1, 1, 1}, "公証人手数料令（令和7年政令第263号による改正前）",
     kNotarialBandsBefore2025, Y(11'000)},
    {CivilDate{2025, 10, 1}, "公証人手数料令（令和7年政令第263号による改正後）", kNotarialBands2025,
     Y(13'000)},
};

const NotarialEdition& NotarialEditionOn(CivilDate as_of) {
  return InForceOn(std::span(kNotarialEditions), as_of);
}

// The next edition after this one, if the program knows one.
const NotarialEdition* NextNotarialEdition(const NotarialEdition& edition) {
  const auto next = &edition + 1;
  return next == std::end(kNotarialEditions) ? nullptr : next;
}

}  // namespace

ConstructionBoardResult ConstructionBoardFees(Money claimed) {
  const Money unit = kConstructionUnit;
  const int64_t n = WholeSteps(RoundUpToStep(claimed, unit), unit);
  return {UnitFee(kMediation, n), UnitFee(kConciliation, n), UnitFee(kArbitration, n)};
}

std::array<BarCentreRow, 3> BarCentreFees(Money settlement) {
  const Money cut = TruncToStep(settlement, kSettlementCut);
  const Money daiichi_daini = RateFee(kDaiichiDainiSettlement, cut);
  return {{
      {kBarFilingFee, kBarHearingFee, RateFee(kTokyoSettlement, cut)},
      {kBarFilingFee, kBarHearingFee, daiichi_daini},
      {kBarFilingFee, kBarHearingFee, daiichi_daini},
  }};
}

IndustrialPropertyResult IndustrialPropertyFees(Money settlement) {
  const Money cut = TruncToStep(settlement, kSettlementCut);
  return {kIndustrialHearingFee, RateFee(kIndustrialSettlement, cut)};
}

namespace {

// A deed's fees and how they were reached: the edition, the band of the value, the steps
// counted above the band's start, and whether the will addition applies.
struct NotarialCount {
  const NotarialEdition* edition;
  const NotarialBand* band;
  int64_t steps;
  bool will_surcharged;
  NotarialDeedResult fees;
};

NotarialCount CountNotarial(Money value, CivilDate as_of) {
  const NotarialEdition& edition = NotarialEditionOn(as_of);
  const NotarialBand& band = FindBand(edition.bands, kNotarialBound, value);
  // Bands without steps have per_step 0.
  const int64_t steps = WholeSteps(RoundUpToStep(value - band.from, kNotarialStep), kNotarialStep);
  const Money contract = band.fixed + band.per_step * steps;
  const bool surcharged = value <= kWillSurchargeLimit;
  return {&edition,
          &band,
          steps,
          surcharged,
          {contract, surcharged ? contract + edition.will_surcharge : contract}};
}

}  // namespace

NotarialDeedResult NotarialDeedFees(Money value, CivilDate as_of) {
  return CountNotarial(value, as_of).fees;
}

std::string NotarialEditionText(CivilDate as_of) {
  const NotarialEdition& edition = NotarialEditionOn(as_of);
  // The earliest edition's start is not known: it is named by its last day.
  const NotarialEdition* next = NextNotarialEdition(edition);
  return &edition == &kNotarialEditions[0] && next != nullptr
             ? Cat(edition.basis, "（", JapaneseDate(DayBefore(next->from)),
                   "まで適用。いつから適用されたかは確認できていません）")
             : Cat(edition.basis, "（", JapaneseDate(edition.from), "から）");
}

Money NotarialWillAddition(CivilDate as_of) {
  return NotarialEditionOn(as_of).will_surcharge;
}

Edition NotarialDeedEdition(CivilDate as_of) {
  return NotarialEditionOn(as_of).edition();
}

namespace {

using LineId = CalculatorWorkings::LineId;

void AddUnitWorking(const std::array<UnitBand, 4>& bands, int64_t units, const char* name,
                    LineId basis, LineId counting, CalculatorWorkings& out) {
  const UnitBand& band = FindBand(bands, kConstructionBound, C(units));
  const LineId fee = out.Line(name, "：", band.from, "単位を超える区分は ", YenOf{band.addend},
                              " + 1単位 ", YenOf{band.per_unit});
  out.Add({basis, counting, fee}, WorkingRounding::kNone, UnitFee(bands, units), band.addend, " + ",
          band.per_unit, " × ", units);
}

// The band of a fee by rate, as a line.
LineId RateLine(auto const& table, Money cut, const char* name, CalculatorWorkings& out) {
  const RateBand& band = FindBand(table.bands, table.bound, cut);
  return out.Line(name, "：", band.rate, " + ", YenOf{band.addend}, " の区分（", YenOf{band.from},
                  table.bound == Bound::kStartsUpperBand ? "以上）" : "を超える）");
}

void AddRateWorking(auto const& table, Money cut, LineId basis, LineId cutting, LineId rate,
                    CalculatorWorkings& out) {
  const RateBand& band = FindBand(table.bands, table.bound, cut);
  out.Add({basis, cutting, rate}, WorkingRounding::kToRaw, RateFee(table, cut), cut, " × ",
          band.rate, " + ", band.addend);
}

void AddFixed(LineId basis, LineId what, Money fee, CalculatorWorkings& out) {
  out.Add({basis, what}, WorkingRounding::kNone, fee, fee);
}

}  // namespace

CalculatorWorkings ConstructionBoardWorkings(Money claimed) {
  const Money unit = kConstructionUnit;
  const int64_t n = WholeSteps(RoundUpToStep(claimed, unit), unit);
  CalculatorWorkings out;
  const LineId basis = out.Line("建設工事紛争審査会の申請手数料（建設業法施行令）");
  const LineId counting = out.Line("請求する価額 ", YenOf{claimed}, " を", UnitYenText(unit),
                                   "単位で数える（端数は切上げ）：", n, "単位");
  AddUnitWorking(kMediation, n, "あっせん", basis, counting, out);
  AddUnitWorking(kConciliation, n, "調停", basis, counting, out);
  AddUnitWorking(kArbitration, n, "仲裁", basis, counting, out);
  return out;
}

CalculatorWorkings BarCentreWorkings(Money settlement) {
  const Money cut = TruncToStep(settlement, kSettlementCut);
  // The centres state their flat fees with the consumption tax of today's rate.
  const CivilDate latest = ConsumptionTaxPeriods().back().from;
  const std::string fixed_note =
      Cat("税抜の額（現在の各センターは消費税込で申立手数料",
          YenText(WithConsumptionTax(kBarFilingFee, latest).included), "、期日手数料",
          YenText(WithConsumptionTax(kBarHearingFee, latest).included), "）");
  const char* names[] = {"東京弁護士会紛争解決センター", "第一東京弁護士会仲裁センター",
                         "第二東京弁護士会仲裁センター"};
  CalculatorWorkings out;
  LineId cutting = 0, filing = 0, hearing = 0, tokyo_rate = 0, other_rate = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const LineId basis = out.Line(names[i], "の手数料規定");
    if (i == 0) {
      filing = out.Line("申立手数料：定額。", fixed_note);
      hearing = out.Line("期日手数料：1回ごと、当事者各自。定額。", fixed_note);
      cutting = out.Line("解決額 ", YenOf{settlement}, " の", YenText(kSettlementCut),
                         "未満を切捨て：", YenOf{cut});
      tokyo_rate = RateLine(kTokyoSettlement, cut, "成約手数料", out);
    } else if (i == 1) {
      other_rate = RateLine(kDaiichiDainiSettlement, cut, "成約手数料", out);
    }
    AddFixed(basis, filing, kBarFilingFee, out);
    AddFixed(basis, hearing, kBarHearingFee, out);
    if (i == 0) {
      AddRateWorking(kTokyoSettlement, cut, basis, cutting, tokyo_rate, out);
    } else {
      AddRateWorking(kDaiichiDainiSettlement, cut, basis, cutting, other_rate, out);
    }
  }
  return out;
}

CalculatorWorkings IndustrialPropertyWorkings(Money settlement) {
  const Money cut = TruncToStep(settlement, kSettlementCut);
  CalculatorWorkings out;
  const LineId basis = out.Line(
      "工業所有権仲裁センター（日本知的財産仲裁センター）の旧手数料表（現在の調停は定額制）");
  AddFixed(basis, out.Line("期日手数料：1回ごと、当事者各自。定額"), kIndustrialHearingFee, out);
  const LineId cutting = out.Line("解決額 ", YenOf{settlement}, " の", YenText(kSettlementCut),
                                  "未満を切捨て：", YenOf{cut});
  AddRateWorking(kIndustrialSettlement, cut, basis, cutting,
                 RateLine(kIndustrialSettlement, cut, "成立手数料", out), out);
  return out;
}

CalculatorWorkings NotarialDeedWorkings(Money value, CivilDate as_of) {
  const NotarialCount count_of = CountNotarial(value, as_of);
  const NotarialEdition& edition = *count_of.edition;
  const NotarialBand& band = *count_of.band;
  const int64_t steps = count_of.steps;
  const NotarialDeedResult& r = count_of.fees;
  CalculatorWorkings out;
  const LineId basis = out.Line(NotarialEditionText(as_of));
  std::array<LineId, CalculatorWorkings::kMaxLinesEach> lines{
      basis, out.Line("目的の価額 ", YenOf{value}, "：", YenOf{band.from}, "を超える区分")};
  std::size_t count = 2;
  std::string formula = Grouped(band.fixed);
  if (band.per_step > Money()) {
    lines[count++] = out.Line(YenOf{band.from}, "を超える額 ", YenOf{value - band.from}, " を",
                              UnitYenText(kNotarialStep), "までごとに数える：", steps, "（1刻み ",
                              YenOf{band.per_step}, "）");
    formula += Cat(" + ", Grouped(band.per_step), " × ", Decimal(steps));
  }
  out.Add(std::span(lines).first(count), WorkingRounding::kNone, r.contract, formula);
  // The will: the same, with the addition for an estate up to the limit.
  if (count_of.will_surcharged) {
    lines[count++] = out.Line("目的の価額が", UnitYenText(kWillSurchargeLimit), "以下：遺言加算 ",
                              YenOf{edition.will_surcharge});
    formula += Cat(" + ", Grouped(edition.will_surcharge));
  }
  lines[count++] = out.Line(
      "実務では相続人・受遺者ごとに計算して合算します。この欄は目的の価額の総額で一つ計算していま"
      "す");
  out.Add(std::span(lines).first(count), WorkingRounding::kNone, r.will, formula);
  return out;
}

}  // namespace ranvelo
