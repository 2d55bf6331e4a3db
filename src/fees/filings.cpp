#include "fees/filings.h"

#include <algorithm>
#include <iterator>

#include "fees/stamp.h"
#include "money/grouped_text.h"
#include "text/cat.h"

namespace ranvelo {
namespace {

constexpr Money Y(int64_t n) {
  return Money::Yen(n);
}

// As the law stands since 2004 (the flat items' amounts last changed then; no change known on
// 2026-05-21). Court pages first among the sources. The statute's item numbers are left out
// where the program has not read them in its text.
constexpr FlatFiling kFilings[] = {
    {"execution", "強制執行・債権差押命令の申立て", "執行", Y(4'000), "申立て", "別表第一",
     Firmness::kConfirmed, "courts.go.jp（京都地裁 債権差押え）、kotori-estate.com"},
    {"auction", "不動産競売の申立て", "執行", Y(4'000), "担保権・債務名義", "別表第一",
     Firmness::kConfirmed, "courts.go.jp（静岡地裁 不動産競売）、fudousanjournal.com"},
    {"small-claim-execution", "少額訴訟債権執行の申立て", "執行", Y(4'000), "申立て", "",
     Firmness::kOneSource, "arakawa-g3.com（2024-09-24）「通常の強制執行の申立てと同額」"},
    {"disclosure", "財産開示手続の申立て", "執行", Y(2'000), "申立て", "", Firmness::kOneSource,
     "ulizun.com（財産開示の費用）"},
    {"delivery-order", "不動産引渡命令の申立て", "執行", Y(500), "相手方", "", Firmness::kOneSource,
     "kotori-estate.com（申立ての手数料）"},
    {"execution-stay", "執行停止の申立て", "執行", Y(500), "申立て", "", Firmness::kOneSource,
     "law-knowhow.seesaa.net（2012-02-03）"},
    {"third-party-information", "第三者からの情報取得手続の申立て", "執行", Y(0), "申立て", "",
     Firmness::kUnconfirmed, "額を示す資料を確認できていません"},
    {"provisional-remedy", "仮差押え・仮処分の申立て", "保全", Y(2'000), "申立て", "別表第一",
     Firmness::kConfirmed, "courts.go.jp（東京地裁 保全）、tokyolaw.jp"},
    {"preservation-objection", "保全異議・保全取消しの申立て", "保全", Y(500), "申立て", "",
     Firmness::kOneSource, "courts.go.jp（東京地裁 民事第9部 不服申立て）"},
    {"preservation-appeal", "保全抗告", "保全", Y(3'000), "申立て", "", Firmness::kOneSource,
     "courts.go.jp（東京地裁 民事第9部 不服申立て）"},
    {"bankruptcy-individual", "自己破産（個人、免責を含む）", "倒産", Y(1'500), "申立て",
     "別表第一", Firmness::kConfirmed,
     "ac-hasan.jp、telinx.com（内訳「破産 1,000円・免責 500円」）"},
    {"bankruptcy-corporate", "法人の自己破産", "倒産", Y(1'000), "申立て", "別表第一",
     Firmness::kConfirmed, "ac-hasan.jp、telinx.com"},
    {"bankruptcy-creditor", "債権者による破産の申立て", "倒産", Y(20'000), "申立て", "",
     Firmness::kConfirmed,
     "tokyolaw.jp「必要な実費です」、ac-hasan.jp（破産申立ての費用）「債権者申立の場合、"
     "貼付印紙額は2万円」"},
    {"individual-rehabilitation", "個人再生の申立て", "倒産", Y(10'000), "申立て", "",
     Firmness::kConfirmed, "suda-lawyer-office.com、mama.smt.docomo.ne.jp"},
    {"civil-rehabilitation", "民事再生の申立て", "倒産", Y(10'000), "申立て", "",
     Firmness::kConfirmed,
     "tokyolaw.jp「必要な実費です」、tama-oriental.jp「民事再生の場合は,個人・法人を問わず,"
     "1万0000円」"},
    {"family-table1", "家事審判（別表第一事件：後見開始・相続放棄など）", "家事", Y(800), "事項",
     "別表第一", Firmness::kConfirmed,
     "courts.go.jp（大津家裁 未成年後見など）、courts.go.jp（家事調停の申立て）"},
    {"family-table2", "家事審判・調停（別表第二事件、離婚調停など一般の家事調停）", "家事",
     Y(1'200), "申立て", "別表第一", Firmness::kConfirmed,
     "courts.go.jp（家事調停の申立て）、choutei.net"},
    {"family-appeal", "家事審判への即時抗告（別表第一事件）", "家事", Y(1'200), "申立て", "",
     Firmness::kOneSource, "courts.go.jp（家事抗告の案内）"},
    {"family-appeal-table2", "家事審判への即時抗告（別表第二事件）", "家事", Y(1'800), "申立て",
     "別表第一 18の項(1)", Firmness::kConfirmed,
     "courts.go.jp（家事抗告の案内）、yamanaka-bengoshi.jp（2023-03-25）「1件につき1800円"
     "（1200円の1.5倍）」"},
    {"immediate-appeal", "即時抗告・再抗告（民事）", "訴訟", Y(1'000), "申立て",
     "別表第一 18の項(4)", Firmness::kOneSource, "shomin-law.com（即時抗告の申立て）"},
    {"public-notice", "公示催告の申立て", "訴訟", Y(1'000), "申立て", "", Firmness::kConfirmed,
     "courts.go.jp（東京簡裁 公示催告）、anamachigroup.com"},
    {"retrial-summary", "再審の訴え（簡易裁判所）", "訴訟", Y(2'000), "訴え", "別表第一",
     Firmness::kOneSource, "shomin-law.com（再審請求の訴え提起手数料）"},
    {"retrial", "再審の訴え（地方裁判所・高等裁判所・最高裁判所）", "訴訟", Y(4'000), "訴え",
     "別表第一", Firmness::kOneSource, "shomin-law.com（再審請求の訴え提起手数料）"},
    {"execution-clause", "執行文付与の申立て", "証明", Y(300), "通", "別表第二",
     Firmness::kConfirmed,
     "民事訴訟費用等に関する法律 別表第二（条文）、kotori-estate.com、lawer.ptu.jp"},
    {"service-certificate", "送達証明・確定証明の申請", "証明", Y(150), "通", "別表第二",
     Firmness::kConfirmed,
     "民事訴訟費用等に関する法律 別表第二（条文）、kotori-estate.com、lawer.ptu.jp"},
};

// The divorce suit's flat part: each 附帯処分, and what the figure rests on.
constexpr Money kAncillaryFee = Y(1'200);
constexpr std::string_view kDivorceSources =
    "courts.go.jp（仙台家裁 離婚訴訟）、rikon.owls-law.com、rikon.hosoe-law.com の例"
    "「13,000円 + 1,200円 + 1,200円 × 3 = 17,800円」";

}  // namespace

std::span<const FlatFiling> FlatFilings() {
  return kFilings;
}

const FlatFiling* FindFlatFiling(std::string_view id) {
  const auto at = std::find_if(std::begin(kFilings), std::end(kFilings),
                               [&](const FlatFiling& f) { return f.id == id; });
  return at == std::end(kFilings) ? nullptr : &*at;
}

std::string_view FirmnessText(Firmness firmness) {
  switch (firmness) {
    case Firmness::kConfirmed:
      return "条文または二つの資料で確認";
    case Firmness::kOneSource:
      return "一つの資料のみ（裁判所で確認してください）";
    case Firmness::kUnconfirmed:
      return "額は確認できていません";
  }
  return "";
}

FilingFee FeeOf(const FlatFiling& filing, int count) {
  FilingFee fee;
  const std::string rests =
      Cat("（民事訴訟費用等に関する法律", filing.provision.empty() ? "" : " ", filing.provision,
          "。", FirmnessText(filing.firmness), "：", filing.sources, "）");
  if (filing.firmness == Firmness::kUnconfirmed) {
    fee.confirmed = false;
    fee.working = Cat(filing.name, "：", FirmnessText(filing.firmness), rests);
    return fee;
  }
  fee.total = filing.fee * count;
  fee.working = Cat(filing.name, "：", filing.unit, "ごとに ", YenText(filing.fee), " × ",
                    Decimal(count), " = ", YenText(fee.total), rests);
  return fee;
}

std::string AfterConciliationWithin() {
  return Cat("家事調停の不成立の通知から", Decimal(kAfterConciliationWeeks), "週間以内");
}

std::string AfterConciliationBrief() {
  return Cat("調停不成立から", Decimal(kAfterConciliationWeeks), "週間以内");
}

DivorceSuitFee DivorceSuit(int ancillary_matters, std::optional<Money> damages,
                           bool after_conciliation) {
  DivorceSuitFee fee;
  const Money divorce = StampFees(kUnvaluableClaim).complaint;
  const Money claim = damages ? StampFees(*damages).complaint : Money();
  fee.divorce_or_damages = std::max(divorce, claim);
  fee.ancillary = kAncillaryFee * ancillary_matters;
  const FlatFiling& conciliation = *FindFlatFiling("family-table2");
  fee.deducted = after_conciliation ? conciliation.fee : Money();
  fee.total = fee.divorce_or_damages + fee.ancillary - fee.deducted;
  fee.working = Cat("離婚：算定できない請求として ", YenText(kUnvaluableClaim), " の訴えの手数料 ",
                    YenText(divorce));
  if (damages) {
    fee.working +=
        Cat("、併せて請求する損害賠償 ", YenText(*damages), " の手数料 ", YenText(claim),
            "：多い方の ", YenText(fee.divorce_or_damages), "（民事訴訟費用等に関する法律4条3項）");
  }
  fee.working += Cat(
      "。附帯処分（財産分与 1件、養育費 子1人ごと、年金分割 制度ごと。親権者の指定は"
      "なし）",
      Decimal(ancillary_matters), "件 × ", YenText(kAncillaryFee), " = ", YenText(fee.ancillary),
      after_conciliation
          ? Cat("。", AfterConciliationWithin(), "の訴え：調停の申立ての手数料 ",
                YenText(fee.deducted),
                " を差し引く（家事事件手続法272条3項により調停の申立ての時に訴えの提起が"
                "あったとみなされ、納めた手数料が充てられる。allone-law-acc.com の例"
                "「13,000円 − 1,200円 = 11,800円」、一つの資料のみ）")
          : std::string(),
      "。計：", YenText(fee.total), "（", kDivorceSources,
      "。人事訴訟に郵便費用相当額は加わりません：早見表の人事訴訟の欄）");
  return fee;
}

}  // namespace ranvelo
