#include "fees/attorney.h"

#include <optional>
#include <string>

#include "fees/bands.h"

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

// A litigation fee reduced by a fraction: one expression, rounded once to 0.0001 yen.
FeeRange Reduced(Money litigation_fee, Rate fraction) {
  return MakeFeeRange(RoundToRaw(litigation_fee * fraction));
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

FeeRange MakeFeeRange(Money standard) {
  return FeeRange{RoundToRaw(standard * Rate{7, 10}), standard,
                  RoundToRaw(standard * Rate{13, 10})};
}

std::array<Money, 6> AttorneyFees(AttorneyCase kind, Money amount) {
  const Money a = RoundToYen(amount);
  switch (kind) {
    case AttorneyCase::kLitigation:
      return Outputs(MakeFeeRange(ApplySchedule(LitigationRetainer, a)),
                     MakeFeeRange(ApplySchedule(LitigationSuccess, a)));
    case AttorneyCase::kNote:
      // The success fee of a promissory-note suit follows the litigation retainer.
      return Outputs(MakeFeeRange(ApplySchedule(NoteRetainer, a)),
                     MakeFeeRange(ApplySchedule(LitigationRetainer, a)));
    case AttorneyCase::kContract:
      return Outputs(MakeFeeRange(ApplySchedule(ContractRetainer, a)),
                     MakeFeeRange(ApplySchedule(ContractSuccess, a)));
    case AttorneyCase::kConciliation:
      return Outputs(Reduced(ApplySchedule(LitigationRetainer, a), Rate{2, 3}),
                     Reduced(ApplySchedule(LitigationSuccess, a), Rate{2, 3}));
    case AttorneyCase::kExecution:
      return Outputs(Reduced(ApplySchedule(LitigationRetainer, a), Rate{1, 2}),
                     Reduced(ApplySchedule(LitigationSuccess, a), Rate{1, 4}));
    case AttorneyCase::kWill:
      // A single fee, shown in the success fee's standard column; the other five stay 0.
      return {Money(), Money(), Money(), Money(), ApplySchedule(WillExecution, a), Money()};
  }
  return {};
}

namespace {

// One half of a button's values (retainer or success fee): the schedule, its name, and the
// fraction of it the case takes (none: the schedule itself).
struct FeePart {
  const FeeSchedule* schedule;
  const char* name;
  std::optional<Rate> fraction;
};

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
                        const char* minimum_note, CalculatorWorkings& out) {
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
  if (minimum_note != nullptr) lines.ids[lines.count++] = out.Line(minimum_note);
  lines.band = &band;
  lines.standard = standard;
  lines.base = standard;
  if (part.fraction) {
    lines.base = RoundToRaw(standard * *part.fraction);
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
  constexpr const char* kMinimum = "旧基準の最低着手金（10万円）は適用していません";
  constexpr const char* kNoteMinimum = "旧基準の最低着手金（5万円）は適用していません";
  FeePart retainer{&LitigationRetainer, "訴訟事件の着手金", std::nullopt};
  FeePart success{&LitigationSuccess, "訴訟事件の報酬金", std::nullopt};
  const char* minimum = kMinimum;
  CalculatorWorkings out;
  const CalculatorWorkings::LineId basis = out.Line(
      "日本弁護士連合会 報酬等基準（2004年4月1日に廃止。現在も一般的な目安とされる旧基準）");
  switch (kind) {
    case AttorneyCase::kLitigation:
      break;
    case AttorneyCase::kNote:
      retainer = {&NoteRetainer, "手形・小切手訴訟事件の着手金", std::nullopt};
      success = {&LitigationRetainer, "手形・小切手訴訟事件の報酬金（訴訟事件の着手金の表）",
                 std::nullopt};
      minimum = kNoteMinimum;
      break;
    case AttorneyCase::kContract:
      retainer = {&ContractRetainer, "契約締結交渉の着手金", std::nullopt};
      success = {&ContractSuccess, "契約締結交渉の報酬金", std::nullopt};
      minimum = nullptr;
      break;
    case AttorneyCase::kConciliation:
      retainer.fraction = Rate{2, 3};
      success.fraction = Rate{2, 3};
      break;
    case AttorneyCase::kExecution:
      retainer.fraction = Rate{1, 2};
      success.fraction = Rate{1, 4};
      break;
    case AttorneyCase::kWill: {
      // One fee, in the success fee's standard column; the other five are 0.
      const CalculatorWorkings::LineId one = out.Line("遺言執行は一つの報酬のみ");
      for (int i = 0; i < 4; ++i) out.AddNotApplicable({basis, one});
      const FeePart will{&WillExecution, "遺言執行の報酬", std::nullopt};
      AddStandard(will, a, StandardLines(will, a, basis, nullptr, out), out);
      out.AddNotApplicable({basis, one});
      return out;
    }
  }
  // The -30 % and +30 % lines read the same for both halves.
  CalculatorWorkings::LineId minus = 0, plus = 0;
  for (const FeePart* part : {&retainer, &success}) {
    const PartLines lines =
        StandardLines(*part, a, basis, part == &retainer ? minimum : nullptr, out);
    const FeeRange range30 = MakeFeeRange(lines.base);
    if (part == &retainer) minus = out.Line("標準額の30%減");
    lines.Add(out, minus, WorkingRounding::kToRaw, range30.Minus30, lines.base, " × 70%");
    AddStandard(*part, a, lines, out);
    if (part == &retainer) plus = out.Line("標準額の30%増");
    lines.Add(out, plus, WorkingRounding::kToRaw, range30.Plus30, lines.base, " × 130%");
  }
  return out;
}

}  // namespace ranvelo
