#include "fees/attorney.h"

#include <optional>
#include <string>

#include "fees/bands.h"
#include "money/grouped_text.h"

namespace ranvelo {
namespace {

constexpr Bound kAttorneyBound = Bound::kStartsUpperBand;

constexpr Money Y(int64_t n) {
  return Money::Yen(n);
}

// A schedule from its four rates (in thousandths) and addends (in yen).
constexpr FeeSchedule Schedule(std::array<int64_t, 4> rate_thousandths,
                               std::array<int64_t, 4> addends) {
  const std::array<Money, 4> from = {Y(0), Y(3'000'000), Y(30'000'000), Y(300'000'000)};
  FeeSchedule s{};
  for (std::size_t i = 0; i < 4; ++i) {
    s.bands[i] = FeeBand{from[i], Rate{rate_thousandths[i], 1'000}, Y(addends[i])};
  }
  return s;
}

std::array<Money, 6> Outputs(const FeeRange& retainer, const FeeRange& success) {
  return {retainer.Minus30, retainer.Standard, retainer.Plus30,
          success.Minus30,  success.Standard,  success.Plus30};
}

}  // namespace

// Rates in thousandths: 80 is 8 %, 25 is 2.5 %, 3 is 0.3 %.
constexpr FeeSchedule LitigationRetainer =
    Schedule({80, 50, 30, 20}, {0, 90'000, 690'000, 3'690'000});
constexpr FeeSchedule LitigationSuccess =
    Schedule({160, 100, 60, 40}, {0, 180'000, 1'380'000, 7'380'000});
constexpr FeeSchedule NoteRetainer = Schedule({40, 25, 15, 10}, {0, 45'000, 345'000, 1'845'000});
constexpr FeeSchedule ContractRetainer = Schedule({20, 10, 5, 3}, {0, 30'000, 180'000, 780'000});
constexpr FeeSchedule ContractSuccess = Schedule({40, 20, 10, 6}, {0, 60'000, 360'000, 1'560'000});
// The first band is a fixed fee: rate 0, addend 300,000 yen.
constexpr FeeSchedule WillExecution =
    Schedule({0, 20, 10, 5}, {300'000, 240'000, 540'000, 2'040'000});

Money ApplySchedule(const FeeSchedule& schedule, Money amount) {
  const FeeBand& band = FindBand(schedule.bands, kAttorneyBound, amount);
  return RoundToYen(amount * band.rate + band.addend);
}

namespace {

// The range around a standard fee, as the standard allowed it: 30 % below and above.
constexpr Rate kMinus30{70, 100};
constexpr Rate kPlus30{130, 100};

}  // namespace

FeeRange MakeFeeRange(Money standard) {
  return FeeRange{RoundToRaw(standard * kMinus30), standard, RoundToRaw(standard * kPlus30)};
}

namespace {

// One half of a button's values (retainer or success fee): the schedule, its name, and the
// fraction of it the case takes (none: the schedule itself).
struct FeePart {
  const FeeSchedule* schedule;
  const char* name;
  std::optional<Rate> fraction;
};

// The old standard's minimum retainers, which the program does not apply.
constexpr Money kMinimum = Money::Yen(100'000);
constexpr Money kNoteMinimum = Money::Yen(50'000);

// What each button computes: its retainer and success fee, and the standard's minimum
// retainer that the program does not apply. The will execution fee is a single fee, shown in
// the success fee's standard column.
struct CaseRow {
  AttorneyCase kind;
  FeePart retainer;
  FeePart success;
  std::optional<Money> minimum;
};
constexpr CaseRow kCases[] = {
    {AttorneyCase::kLitigation,
     {&LitigationRetainer, "訴訟事件の着手金", std::nullopt},
     {&LitigationSuccess, "訴訟事件の報酬金", std::nullopt},
     kMinimum},
    {AttorneyCase::kConciliation,
     {&LitigationRetainer, "訴訟事件の着手金", Rate{2, 3}},
     {&LitigationSuccess, "訴訟事件の報酬金", Rate{2, 3}},
     kMinimum},
    {AttorneyCase::kContract,
     {&ContractRetainer, "契約締結交渉の着手金", std::nullopt},
     {&ContractSuccess, "契約締結交渉の報酬金", std::nullopt},
     std::nullopt},
    // The success fee of a promissory-note suit follows the litigation retainer.
    {AttorneyCase::kNote,
     {&NoteRetainer, "手形・小切手訴訟事件の着手金", std::nullopt},
     {&LitigationRetainer, "手形・小切手訴訟事件の報酬金（訴訟事件の着手金の表）", std::nullopt},
     kNoteMinimum},
    {AttorneyCase::kExecution,
     {&LitigationRetainer, "訴訟事件の着手金", Rate{1, 2}},
     {&LitigationSuccess, "訴訟事件の報酬金", Rate{1, 4}},
     kMinimum},
    {AttorneyCase::kWill,
     {nullptr, nullptr, std::nullopt},
     {&WillExecution, "遺言執行の報酬", std::nullopt},
     std::nullopt},
};

const CaseRow& CaseOf(AttorneyCase kind) {
  for (const CaseRow& row : kCases) {
    if (row.kind == kind) return row;
  }
  return kCases[0];
}

// The standard fee of a half: by the schedule, or the case's fraction of it rounded once to
// 0.0001 yen.
Money PartStandard(const FeePart& part, Money a) {
  const Money standard = ApplySchedule(*part.schedule, a);
  return part.fraction ? RoundToRaw(standard * *part.fraction) : standard;
}

}  // namespace

std::array<Money, 6> AttorneyFees(AttorneyCase kind, Money amount) {
  const Money a = RoundToYen(amount);
  const CaseRow& row = CaseOf(kind);
  if (row.retainer.schedule == nullptr) {
    // A single fee; the other five stay 0.
    return {Money(), Money(), Money(), Money(), PartStandard(row.success, a), Money()};
  }
  return Outputs(MakeFeeRange(PartStandard(row.retainer, a)),
                 MakeFeeRange(PartStandard(row.success, a)));
}

namespace {

// How one half's standard fee is reached: the schedule's band, the standard amount and, for a
// case that takes a fraction of it, that fraction.
struct PartLines {
  std::array<CalculatorWorkings::LineId, CalculatorWorkings::kMaxLinesEach> ids{};
  std::size_t count = 0;
  const FeeBand* band = nullptr;  // the schedule's band of the amount
  Money standard;                 // by the schedule
  Money base;                     // the standard fee of this case

  void Add(CalculatorWorkings& out, CalculatorWorkings::LineId more, WorkingRounding rounding,
           Money value, const auto&... formula) const {
    auto all = ids;
    std::size_t n = count;
    all[n++] = more;
    out.Add(std::span(all).first(n), rounding, value, formula...);
  }
};

PartLines StandardLines(const FeePart& part, Money a, CalculatorWorkings::LineId basis,
                        std::optional<Money> minimum, CalculatorWorkings& out) {
  const FeeSchedule& schedule = *part.schedule;
  const FeeBand& band = FindBand(schedule.bands, kAttorneyBound, a);
  const std::size_t index = static_cast<std::size_t>(&band - schedule.bands.data());
  const Money standard = ApplySchedule(schedule, a);
  PartLines lines;
  lines.ids[lines.count++] = basis;
  lines.ids[lines.count++] =
      index + 1 < schedule.bands.size()
          ? out.Line(part.name, "：経済的利益 ", YenOf{a}, "（", YenOf{band.from}, "以上",
                     YenOf{schedule.bands[index + 1].from}, "未満の区分）は ", band.rate, " + ",
                     YenOf{band.addend})
          : out.Line(part.name, "：経済的利益 ", YenOf{a}, "（", YenOf{band.from},
                     "以上の区分）は ", band.rate, " + ", YenOf{band.addend});
  lines.ids[lines.count++] = out.Line("標準額 ", a, " × ", band.rate, " + ", band.addend, " = ",
                                      YenOf{standard}, "（1円未満は偶数丸め）");
  if (minimum) {
    lines.ids[lines.count++] =
        out.Line("旧基準の最低着手金（", UnitYenText(*minimum), "）は適用していません");
  }
  lines.band = &band;
  lines.standard = standard;
  lines.base = standard;
  if (part.fraction) {
    lines.base = PartStandard(part, a);
    lines.ids[lines.count++] = out.Line("この事件はその ", part.fraction->num, "/",
                                        part.fraction->den, "：", YenOf{lines.base});
  }
  return lines;
}

// The standard fee of a half: by the schedule, or the case's fraction of it.
void AddStandard(const FeePart& part, Money a, const PartLines& lines, CalculatorWorkings& out) {
  auto ids = std::span(lines.ids).first(lines.count);
  if (part.fraction) {
    out.Add(ids, WorkingRounding::kToRaw, lines.base, lines.standard, " × ", part.fraction->num,
            " ÷ ", part.fraction->den);
  } else {
    out.Add(ids, WorkingRounding::kToYen, lines.base, a, " × ", lines.band->rate, " + ",
            lines.band->addend);
  }
}

}  // namespace

CalculatorWorkings AttorneyWorkings(AttorneyCase kind, Money amount) {
  const Money a = RoundToYen(amount);
  const CaseRow& row = CaseOf(kind);
  CalculatorWorkings out;
  const CalculatorWorkings::LineId basis = out.Line(
      "日本弁護士連合会 報酬等基準（2004年4月1日に廃止。現在も一般的な目安とされる旧基準）");
  if (row.retainer.schedule == nullptr) {
    // One fee, in the success fee's standard column; the other five are 0.
    const CalculatorWorkings::LineId one = out.Line("遺言執行は一つの報酬のみ");
    for (int i = 0; i < 4; ++i) out.AddNotApplicable({basis, one});
    AddStandard(row.success, a, StandardLines(row.success, a, basis, std::nullopt, out), out);
    out.AddNotApplicable({basis, one});
    return out;
  }
  // The -30 % and +30 % lines read the same for both halves.
  CalculatorWorkings::LineId minus = 0, plus = 0;
  for (const FeePart* part : {&row.retainer, &row.success}) {
    const bool retainer = part == &row.retainer;
    const PartLines lines =
        StandardLines(*part, a, basis, retainer ? row.minimum : std::nullopt, out);
    const FeeRange range30 = MakeFeeRange(lines.base);
    if (retainer)
      minus = out.Line("標準額の", Rate{kMinus30.den - kMinus30.num, kMinus30.den}, "減");
    lines.Add(out, minus, WorkingRounding::kToRaw, range30.Minus30, lines.base, " × ", kMinus30);
    AddStandard(*part, a, lines, out);
    if (retainer) plus = out.Line("標準額の", Rate{kPlus30.num - kPlus30.den, kPlus30.den}, "増");
    lines.Add(out, plus, WorkingRounding::kToRaw, range30.Plus30, lines.base, " × ", kPlus30);
  }
  return out;
}

}  // namespace ranvelo
