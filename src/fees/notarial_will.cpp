#include "fees/notarial_will.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fees/out_of_court.h"
#include "money/grouped_text.h"
#include "text/cat.h"

namespace ranvelo {
namespace {

constexpr Money Y(int64_t n) {
  return Money::Yen(n);
}

// What a will costs beyond the table, by the notaries' editions, with what each figure rests
// on: notaries' own published tables and others', each figure in two independent ones. A
// figure only one source gives is left out (none).
struct WillEdition {
  CivilDate from;
  Money grave_keeper;                   // 祭祀主宰者の指定
  Money revocation;                     // 遺言の撤回
  Money allowance_day;                  // 日当, a day
  Money allowance_short;                // 日当, up to four hours
  std::optional<Money> per_copy_sheet;  // 正本・謄本, a sheet
  // Where each figure is found: the ceremonial matters and revocation, the allowance, the
  // copies' sheet (none where the edition's is not confirmed).
  std::string_view ceremony_sources;
  std::string_view allowance_sources;
  std::string_view copy_sources;
};
constexpr WillEdition kWillEditions[] = {
    {{1, 1, 1},
     Y(11'000),
     Y(11'000),
     Y(20'000),
     Y(10'000),
     Y(250),
     "himeji-nishi-koushou.jp、mayu-office.com",
     "nabe-office-yuigon.biz、miyakonojo-notary.com",
     "edobori-kosho.jp、office-saekikazuaki.com"},
    {{2025, 10, 1},
     Y(13'000),
     Y(13'000),
     Y(20'000),
     Y(10'000),
     std::nullopt,
     "tsuyama-kosho.jp、算定不能の額としてmnakamura.net",
     "miyakonojo-notary.com、nabe-office-yuigon.biz",
     ""},
};

constexpr int kShortAllowanceHours = 4;

// The edition's figures with where each is found.
std::string EditionSources(const WillEdition& e) {
  std::string text = e.grave_keeper == e.revocation
                         ? Cat("祭祀主宰者の指定・遺言の撤回 各", YenText(e.grave_keeper))
                         : Cat("祭祀主宰者の指定 ", YenText(e.grave_keeper), "・遺言の撤回 ",
                               YenText(e.revocation));
  text += Cat("（", e.ceremony_sources, "）、日当 1日", YenText(e.allowance_day), "・",
              Decimal(kShortAllowanceHours), "時間以内", YenText(e.allowance_short), "（",
              e.allowance_sources, "）");
  if (e.per_copy_sheet) {
    text += Cat("、正本・謄本 1枚", YenText(*e.per_copy_sheet), "（", e.copy_sources, "）");
  }
  return text;
}

const WillEdition& WillEditionOn(CivilDate as_of) {
  return InForceOn(std::span(kWillEditions), as_of);
}

// The shares that count (above 0), each with its place among those asked (from 1) and its fee
// from the table; the places of those that do not; and the sums.
struct CountedShare {
  std::size_t place;
  Money share;
  Money fee;
};
struct Counted {
  std::vector<CountedShare> shares;
  std::vector<std::size_t> left_out;  // places of shares of 0 or less
  Money table_sum;
  Money shares_sum;
};

Counted Count(const WillRequest& request, CivilDate as_of) {
  Counted c;
  for (std::size_t i = 0; i < request.shares.size(); ++i) {
    const Money share = request.shares[i];
    if (share <= Money()) {
      c.left_out.push_back(i + 1);
      continue;
    }
    const Money fee = NotarialDeedFees(share, as_of).contract;
    c.shares.push_back({i + 1, share, fee});
    c.table_sum = c.table_sum + fee;
    c.shares_sum = c.shares_sum + share;
  }
  return c;
}

bool AllowanceCharged(const WillOptions& options) {
  return options.notary_travels && options.travel_hours > 0;
}

}  // namespace

std::array<Money, kWillBillCaptions.size()> PartsOf(const WillBill& bill) {
  return {bill.shares_fee, bill.addition, bill.grave_keeper, bill.revocation,
          bill.allowance,  bill.copies,   bill.total};
}

std::array<bool, kWillBillCaptions.size()> ConfirmedPartsOf(const WillBill& bill) {
  return {true, true, true, true, true, bill.copies_confirmed, true};
}

WillBill NotarialWillFees(const WillRequest& request, CivilDate as_of) {
  const WillEdition& edition = WillEditionOn(as_of);
  const Counted c = Count(request, as_of);
  WillBill bill{};
  bill.shares_fee =
      request.options.notary_travels ? RoundToRaw(c.table_sum * kTravellingShare) : c.table_sum;
  if (!c.shares.empty() && c.shares_sum <= kWillAdditionLimit)
    bill.addition = NotarialWillAddition(as_of);
  if (request.options.names_grave_keeper) bill.grave_keeper = edition.grave_keeper;
  if (request.options.revokes_earlier_will) bill.revocation = edition.revocation;
  if (AllowanceCharged(request.options)) {
    bill.allowance = request.options.travel_hours <= kShortAllowanceHours ? edition.allowance_short
                                                                          : edition.allowance_day;
  }
  if (request.options.copy_sheets > 0) {
    if (edition.per_copy_sheet) {
      bill.copies = *edition.per_copy_sheet * request.options.copy_sheets;
    } else {
      bill.copies_confirmed = false;
    }
  }
  bill.total = bill.shares_fee + bill.addition + bill.grave_keeper + bill.revocation +
               bill.allowance + bill.copies;
  return bill;
}

CalculatorWorkings NotarialWillWorkings(const WillRequest& request, CivilDate as_of) {
  using LineId = CalculatorWorkings::LineId;
  const WillEdition& edition = WillEditionOn(as_of);
  const WillBill bill = NotarialWillFees(request, as_of);
  const Counted c = Count(request, as_of);
  CalculatorWorkings out;
  std::array<LineId, CalculatorWorkings::kMaxLinesEach> lines{};
  std::size_t count = 0;
  lines[count++] = out.Line(NotarialEditionText(as_of), "、", EditionSources(edition));
  // Each share's fee on one line: a will may have many heirs.
  std::string fees;
  std::string each;
  const std::size_t n = c.shares.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto& [place, share, fee] = c.shares[i];
    fees += Cat(i == 0 ? "" : " + ", Grouped(fee));
    each +=
        Cat(i == 0 ? "" : "、", Decimal(place), "人目 ", YenText(share), "→", YenText(fee));
  }
  if (!c.left_out.empty()) {
    std::string places;
    for (const std::size_t place : c.left_out) {
      places += Cat(places.empty() ? "" : "、", Decimal(place), "人目");
    }
    each += Cat(n > 0 ? "。" : "", "取り分が0円のため数えていないもの：", places);
  }
  if (n > 0 || !c.left_out.empty()) {
    lines[count++] = out.Line("相続人・受遺者ごとの目的の価額と手数料：", each);
  }
  std::string formula = n == 0 ? std::string("0") : fees;
  if (request.options.notary_travels && n > 0) {
    lines[count++] = out.Line("病床執務（公証人の出張）：目的の価額による手数料の合計 ",
                              YenOf{c.table_sum}, " を", kTravellingShare, "に（遺言加算は除く）");
    formula = Cat(n > 1 ? Cat("(", formula, ")") : formula, " × ", RateText(kTravellingShare));
  }
  if (n > 0) {
    lines[count++] =
        bill.addition > Money()
            ? out.Line("目的の価額の合計 ", YenOf{c.shares_sum}, " が",
                       UnitYenText(kWillAdditionLimit), "以下：遺言加算 ", YenOf{bill.addition})
            : out.Line("目的の価額の合計 ", YenOf{c.shares_sum}, " が",
                       UnitYenText(kWillAdditionLimit), "を超える：遺言加算なし");
    if (bill.addition > Money()) formula += Cat(" + ", Grouped(bill.addition));
  }
  // The fixed parts: named in one line, added in the formula.
  std::string fixed;
  const auto add_fixed = [&](std::string_view name, Money amount, std::string term) {
    if (amount <= Money()) return;
    fixed += Cat(fixed.empty() ? "" : "、", name, " ", YenText(amount));
    formula += Cat(" + ", term);
  };
  add_fixed("祭祀主宰者の指定", bill.grave_keeper, Grouped(bill.grave_keeper));
  add_fixed("遺言の撤回", bill.revocation, Grouped(bill.revocation));
  add_fixed(request.options.travel_hours <= kShortAllowanceHours
                ? Cat("日当（", Decimal(kShortAllowanceHours), "時間以内）")
                : std::string("日当（1日）"),
            bill.allowance, Grouped(bill.allowance));
  if (edition.per_copy_sheet) {
    add_fixed(
        "正本・謄本", bill.copies,
        Cat(Decimal(request.options.copy_sheets), " × ", Grouped(*edition.per_copy_sheet)));
  }
  if (request.options.travel_hours > 0 && !request.options.notary_travels) {
    fixed += Cat(fixed.empty() ? "" : "、",
                 "日当は公証人が役場の外で執務するときだけかかります（出張がないため日当なし）");
  }
  if (!bill.copies_confirmed) {
    fixed += Cat(fixed.empty() ? "" : "、", "正本・謄本 ",
                 Decimal(request.options.copy_sheets), "枚：", kUnconfirmedCell,
                 "（この版の1枚の額が確認できていません。合計に含めていません）");
  }
  if (!fixed.empty()) lines[count++] = out.Line(fixed);
  // What the bill leaves out, said rather than guessed.
  std::string left_out =
      "含めていないもの：旅費（実費）、原本の枚数による加算（基準の枚数が資料により3枚と4枚に"
      "分かれるため）";
  if (request.options.notary_travels &&
      (request.options.names_grave_keeper || request.options.revokes_earlier_will)) {
    left_out += Cat("、出張時に祭祀主宰者の指定・遺言の撤回の額も", RateText(kTravellingShare),
                    "になるか（確認できていません）");
  }
  lines[count++] = out.Line(left_out, "。消費税はかかりません");
  out.Add(std::span(lines).first(count), WorkingRounding::kNone, bill.total, formula);
  return out;
}

}  // namespace ranvelo
