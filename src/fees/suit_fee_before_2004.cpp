#include "fees/suit_fee_before_2004.h"

#include <algorithm>
#include <span>

#include "fees/stamp.h"
#include "money/grouped_text.h"
#include "money/money_text.h"
#include "text/cat.h"

namespace ranvelo {
namespace {

struct EarlierBand {
  Money up_to;  // the value the band reaches; the last band has none
  Money step;
  Money per_step;
};
constexpr Money Y(int64_t n) {
  return Money::Yen(n);
}
constexpr Money kNoLimit = Money::FromRaw(0);

// 昭和55年法律第61号 (civilpro.sx3.jp/kurita「平成15年12月までの手数料」; the act at
// jahis.law.nagoya-u.ac.jp/lawdb/l/355a0061): 「30万円まで 5万円までごとに500円」, then 400
// yen a 50,000 to 1,000,000, 700 a 100,000 to 3,000,000, 1,000 a 200,000 above.
constexpr EarlierBand kBands1980[] = {{Y(300'000), Y(50'000), Y(500)},
                                      {Y(1'000'000), Y(50'000), Y(400)},
                                      {Y(3'000'000), Y(100'000), Y(700)},
                                      {kNoLimit, Y(200'000), Y(1'000)}};
// 平成4年法律第72号 (jahis.law.nagoya-u.ac.jp/lawdb/l/404a0072; jnrera.starfree.jp h04_72): the
// same to 10,000,000; 1,000 a 250,000 to 100,000,000, 3,000 a 1,000,000 to 1,000,000,000, 10,000
// a 5,000,000 above.
constexpr EarlierBand kBands1992[] = {
    {Y(300'000), Y(50'000), Y(500)},        {Y(1'000'000), Y(50'000), Y(400)},
    {Y(3'000'000), Y(100'000), Y(700)},     {Y(10'000'000), Y(200'000), Y(1'000)},
    {Y(100'000'000), Y(250'000), Y(1'000)}, {Y(1'000'000'000), Y(1'000'000), Y(3'000)},
    {kNoLimit, Y(5'000'000), Y(10'000)}};

constexpr std::string_view kSources =
    "civilpro.sx3.jp/kurita「平成15年12月までの手数料」、jahis.law.nagoya-u.ac.jp の法令";

// The fee by a table of bands, with each band's part in words.
EarlierSuitFee ByBands(std::span<const EarlierBand> bands, Money amount, std::string table) {
  EarlierSuitFee out;
  out.table = std::move(table);
  Money fee;
  Money from;
  for (const EarlierBand& b : bands) {
    if (!(from < amount)) break;
    const Money to = b.up_to == kNoLimit ? amount : std::min(amount, b.up_to);
    const int64_t steps = WholeSteps(RoundUpToStep(to - from, b.step), b.step);
    const Money part = b.per_step * steps;
    fee = fee + part;
    out.bands += Cat(out.bands.empty() ? "" : "／",
                     b.up_to == kNoLimit ? Cat(YenText(from), "を超える部分")
                                         : Cat(YenText(b.up_to), "までの部分"),
                     " ", YenText(to - from), "：", UnitYenText(b.step), "までごとに ",
                     YenText(b.per_step), " × ", Decimal(steps), " = ", YenText(part));
    out.formula += Cat(out.formula.empty() ? "" : " + ", Grouped(part));
    from = to;
  }
  if (out.formula.empty()) out.formula.push_back('0');
  out.fee = fee;
  return out;
}

}  // namespace

EarlierSuitFee SuitFeeBefore2004(Money amount, CivilDate as_of) {
  amount = std::max(amount, Money());
  if (as_of < kSuitTable1980) {
    return {std::nullopt,
            Cat("基準日が", JapaneseDate(kSuitTable1980),
                "より前の訴えの手数料は確認できていません（その日からの表より前の表は見つかって"
                "いません）"),
            {},
            {}};
  }
  const std::string act1980 =
      Cat("民事訴訟費用等に関する法律 別表第一（昭和55年法律第61号による。",
          JapaneseDate(kSuitTable1980), "から", JapaneseDate(DayBefore(kStampFirstEdition)),
          "まで。", kSources, "）");
  if (as_of < kSuitAct1992Promulgated || !(amount > kSuitAct1992Above)) {
    // Up to 10,000,000 the 1992 act changed nothing.
    return ByBands(kBands1980, amount, act1980);
  }
  const std::string act1992 = Cat("民事訴訟費用等に関する法律 別表第一（平成4年法律第72号により",
                                  YenText(kSuitAct1992Above), "を超える部分を改正。遅くとも",
                                  JapaneseDate(kSuitAct1992InForceBy), "から。", kSources, "）");
  if (!(as_of < kSuitAct1992InForceBy)) return ByBands(kBands1992, amount, act1992);
  // Between the act's promulgation and the last day it may have taken force: either table.
  const EarlierSuitFee before = ByBands(kBands1980, amount, act1980);
  const EarlierSuitFee after = ByBands(kBands1992, amount, act1992);
  return {std::nullopt,
          Cat("基準日は平成4年法律第72号の公布（", JapaneseDate(kSuitAct1992Promulgated),
              "）から施行の期限（", JapaneseDate(kSuitAct1992InForceBy),
              "）までの間で、その施行日が確認できていないため、", YenText(kSuitAct1992Above),
              "を超える訴額の手数料は確認できていません（改正前の表では ", YenText(*before.fee),
              "、改正後の表では ", YenText(*after.fee), "）"),
          {},
          {}};
}

}  // namespace ranvelo
