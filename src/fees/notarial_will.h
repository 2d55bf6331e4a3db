#pragma once

#include <array>
#include <span>
#include <string_view>

#include "calendar/civil_date.h"
#include "fees/working.h"
#include "money/money.h"

namespace ranvelo {

// A will made by a notary, as notaries charge it (公証人手数料令): a fee from the table for
// each heir's or legatee's share, added up; the will addition once when the shares together
// are at most 100,000,000 yen; naming who keeps the family graves and revoking an earlier will
// charged on their own; the notary coming to a hospital or a home: the shares' fees × 1.5; the
// notary's daily allowance; the sheets of the copies handed out. No consumption tax.
// What a will asks of the notary besides its shares.
struct WillOptions {
  bool names_grave_keeper = false;    // 祭祀主宰者の指定
  bool revokes_earlier_will = false;  // 遺言の撤回
  bool notary_travels = false;        // 病床執務
  int travel_hours = 0;               // the notary's time away, for the daily allowance (0: none)
  int copy_sheets = 0;                // sheets of the 正本 and 謄本 together

  bool operator==(const WillOptions&) const = default;
};

// What the program takes of a will: heirs at most; the notary's hours away within one day (the
// allowance it knows is a day's); sheets of copies.
// 病床執務: the table's fees and half of them again (津山公証役場、姫路西公証役場、都城公証役場).
inline constexpr Rate kTravellingShare{150, 100};
inline constexpr int kMaxWillShares = 100;
inline constexpr int kMaxTravelHours = 24;
inline constexpr int kMaxCopySheets = 9'999;

struct WillRequest {
  std::span<const Money> shares;  // each heir's or legatee's share, above 0
  WillOptions options{};
};

// A bill for a will: its parts, the total last.
struct WillBill {
  Money shares_fee;    // the shares' table fees, × 1.5 when the notary travels
  Money addition;      // 遺言加算, or 0
  Money grave_keeper;  // 祭祀主宰者の指定, or 0
  Money revocation;    // 遺言の撤回, or 0
  Money allowance;     // 日当, or 0
  Money copies;        // 正本・謄本, or 0
  Money total;         // of the parts whose figure is confirmed
  // false: sheets of copies were asked, but the table in force has no confirmed price of a
  // sheet; `copies` is then 0, which means nothing, and the total leaves them out.
  bool copies_confirmed = true;
};

// The bill's parts in the order the program shows them, and their captions: the shares' fees,
// the addition, the grave keeper, the revocation, the allowance, the copies, the total.
inline constexpr std::array<std::string_view, 7> kWillBillCaptions = {"目的の価額による手数料",
                                                                      "遺言加算",
                                                                      "祭祀主宰者の指定",
                                                                      "遺言の撤回",
                                                                      "日当",
                                                                      "正本・謄本",
                                                                      "合計"};
std::array<Money, kWillBillCaptions.size()> PartsOf(const WillBill& bill);
// Whether each part's figure is confirmed, in the same order.
std::array<bool, kWillBillCaptions.size()> ConfirmedPartsOf(const WillBill& bill);

// The bill by the notaries' table in force on `as_of`; a share of 0 or less counts as none (the
// working names it). The daily allowance is charged only when the notary travels.
WillBill NotarialWillFees(const WillRequest& request, CivilDate as_of);
// How it was reached: one value, the total, with every part and its basis.
CalculatorWorkings NotarialWillWorkings(const WillRequest& request, CivilDate as_of);

}  // namespace ranvelo
