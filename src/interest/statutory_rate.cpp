/*
 * Looks up the statutory interest rate for a day and the interest caps for a principal, each with
 * the Japanese words that explain it. The lookup scans a constant table of periods by kind and
 * day, and a commercial request that no commercial row covers is answered from the civil rows.
 * Where it finds nothing, UnknownStatutoryRate words the message for that day. The caps come from
 * a separate table of principal bands, and AnnualRateText writes the percentages.
 */
#include "interest/statutory_rate.h"

#include <algorithm>
#include <array>

#include "money/grouped_text.h"
#include "text/cat.h"

namespace ranvelo {
namespace {

// In order of their days, each kind's periods joining without a gap.
constexpr std::array kPeriods = {
    StatutoryRatePeriod{StatutoryKind::kCivil,
                        std::nullopt,
                        CivilDate{2020, 3, 31},
                        {5, 100},
                        "民法404条（平成29年法律第44号による改正前）",
                        Firmness::kConfirmed,
                        "改正前の民法404条「年五分」; moj.go.jp/MINJI/minji07_00366.html"},
    StatutoryRatePeriod{StatutoryKind::kCivil,
                        CivilDate{2020, 4, 1},
                        CivilDate{2023, 3, 31},
                        {3, 100},
                        "民法404条2項",
                        Firmness::kConfirmed,
                        "民法404条2項「年三パーセント」; moj.go.jp/MINJI/minji07_00366.html"},
    StatutoryRatePeriod{StatutoryKind::kCivil,
                        CivilDate{2023, 4, 1},
                        CivilDate{2026, 3, 31},
                        {3, 100},
                        "民法404条3項〜5項（第2期、基準割合年0.5%の告示）",
                        Firmness::kConfirmed,
                        "moj.go.jp/MINJI/minji07_00366.html; kagayaki-law.biz/newsletter-20230306;"
                        " kikuringworld.hatenablog.jp/entry/2023/03/04/205513"},
    StatutoryRatePeriod{StatutoryKind::kCivil,
                        CivilDate{2026, 4, 1},
                        CivilDate{2029, 3, 31},
                        {3, 100},
                        "民法404条3項〜5項（第3期、令和7年法務省告示第73号）",
                        Firmness::kConfirmed,
                        "moj.go.jp/MINJI/minji07_00366.html（法務省による告示の案内）"},
    StatutoryRatePeriod{StatutoryKind::kCommercial,
                        std::nullopt,
                        CivilDate{2020, 3, 31},
                        {6, 100},
                        "商法514条（平成29年法律第45号による削除前）",
                        Firmness::kConfirmed,
                        "sodan.co.jp; ja.wikibooks.org/wiki/商法第514条"},
};

// Both end days count as inside, and a missing end leaves that side open.
bool Covers(const StatutoryRatePeriod& p, CivilDate day) {
  return (!p.from || !(day < *p.from)) && (!p.to || !(*p.to < day));
}

// Reads the end day without a check, so a row passed here must have one; each row of kPeriods
// does.
std::string PeriodText(const StatutoryRatePeriod& p) {
  if (!p.from) return Cat(JapaneseDate(*p.to), "まで");
  return Cat(JapaneseDate(*p.from), "から", JapaneseDate(*p.to), "まで");
}

}  // namespace

std::span<const StatutoryRatePeriod> StatutoryRatePeriods() {
  return kPeriods;
}

// A commercial day after 2020-03-31 matches no commercial row and is asked again as civil:
// 2021-05-01 gives 3/100 from the second civil row. The recursion stops there, since a civil call
// never enters that branch.
std::optional<StatutoryRate> StatutoryRateOn(CivilDate day, StatutoryKind kind) {
  for (const StatutoryRatePeriod& p : kPeriods) {
    if (p.kind != kind || !Covers(p, day)) continue;
    const std::string_view name = kind == StatutoryKind::kCivil ? "法定利率" : "商事法定利率";
    // The period pointer refers to the static table, so it stays valid after the return.
    return StatutoryRate{
        p.rate, &p,
        Cat(name, " ", AnnualRateText(p.rate), "（", p.basis, "、", PeriodText(p), "）")};
  }
  if (kind == StatutoryKind::kCommercial) {
    // The commercial rate ended with the reform: a commercial debt in default since then bears
    // the civil rate.
    std::optional<StatutoryRate> civil = StatutoryRateOn(day, StatutoryKind::kCivil);
    // Dereferenced below without a check, which relies on the table keeping a commercial row that
    // has an end day.
    const auto commercial = std::find_if(kPeriods.begin(), kPeriods.end(), [](const auto& p) {
      return p.kind == StatutoryKind::kCommercial;
    });
    if (civil) {
      civil->said = Cat(civil->said, "。商事法定利率（", AnnualRateText(commercial->rate), "）は",
                        JapaneseDate(*commercial->to),
                        "までに遅滞となった債務に限られ、それより後は民法の法定利率によります");
    }
    return civil;
  }
  // Only a civil day after the last civil row gets here, as the first row has no start and the
  // others join on.
  return std::nullopt;
}

// Names the latest civil end day in the table, so a newly added civil row moves the message along
// with it.
std::string UnknownStatutoryRate(CivilDate day) {
  std::optional<CivilDate> known_to;
  for (const StatutoryRatePeriod& p : kPeriods) {
    if (p.kind == StatutoryKind::kCivil && p.to && (!known_to || *known_to < *p.to))
      known_to = p.to;
  }
  return Cat(JapaneseDate(day), "の法定利率は分かっていません（", JapaneseDate(*known_to),
             "より後の期の利率はまだ告示されていません。民法404条3項〜5項）。利率を入力してくだ"
             "さい。");
}

InterestCaps InterestCapsFor(Money principal) {
  // 利息制限法1条: the interest's cap by the principal's band, each band up to the next's start;
  // 4条1項: damages up to 1.46 times it.
  struct Band {
    Money from;
    Rate interest;
  };
  static constexpr Band kBands[] = {
      {Money(), {20, 100}}, {Money::Yen(100'000), {18, 100}}, {Money::Yen(1'000'000), {15, 100}}};
  constexpr Rate kDamagesTimes{146, 100};
  // Stops at the last band whose start is not above the principal: exactly 100,000 yen gets 18%,
  // anything less, zero and negatives included, 20%.
  std::size_t i = 0;
  while (i + 1 < std::size(kBands) && !(principal < kBands[i + 1].from)) ++i;
  const Band& band = kBands[i];
  const bool last = i + 1 == std::size(kBands);
  std::string said = i == 0 ? std::string() : Cat(UnitYenText(band.from), "以上");
  if (!last) said += Cat(UnitYenText(kBands[i + 1].from), "未満");
  // Multiplied out without rounding or reducing: 18/100 becomes 2628/10000, which AnnualRateText
  // writes as 26.28%.
  const Rate damages{band.interest.num * kDamagesTimes.num, band.interest.den * kDamagesTimes.den};
  return {band.interest, damages, std::move(said)};
}

std::string AnnualRateText(Rate rate) {
  // In percent to four decimals at most; a rate finer than that is written as a fraction.
  const __int128 scaled = __int128(rate.num) * 100 * Money::kRawPerYen;
  // No remainder means the percentage is a whole number of raw units: 146/1000 scales to 146,000
  // raw, written 14.6, while 1/3 leaves a remainder and is written 1/3.
  if (scaled % rate.den == 0) {
    return Cat("年", Grouped(Money::FromRaw(static_cast<int64_t>(scaled / rate.den))), "%");
  }
  return Cat("年", Decimal(rate.num), "/", Decimal(rate.den));
}

}  // namespace ranvelo
