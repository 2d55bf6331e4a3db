// A will's notarial fee per heir, against worked examples notaries and others publish, and
// hand-worked cases at the tables' bounds of both editions.
#include "fees/notarial_will.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../common/will_cases.h"
#include "fees/will_form.h"
#include "money/money_text.h"

namespace ranvelo {
namespace {

constexpr CivilDate kOld{2025, 9, 30};
constexpr CivilDate kNew{2025, 10, 1};

Money Y(int64_t n) {
  return Money::Yen(n);
}

TEST(NotarialWillTest, PublishedExamplesAndTheTablesBounds) {
  const std::vector<WillCase> cases = ReadWillCases();
  ASSERT_GE(cases.size(), 20u);
  for (const WillCase& c : cases) {
    const std::optional<CivilDate> as_of = ParseIsoDate(c.as_of);
    ASSERT_TRUE(as_of) << c.what;
    const WillReading shares = ReadWillForm(WillFormFilled(c.shares, {}));
    ASSERT_TRUE(shares.will) << c.what;
    WillOptions options;
    for (const std::string& o : c.options) {
      if (o == "travel") options.notary_travels = true;
      if (o == "grave-keeper") options.names_grave_keeper = true;
      if (o == "revocation") options.revokes_earlier_will = true;
      if (o.starts_with("hours=")) options.travel_hours = std::stoi(o.substr(6));
      if (o.starts_with("copies=")) options.copy_sheets = std::stoi(o.substr(7));
    }
    const WillRequest request{shares.will->shares, options};
    const WillBill bill = NotarialWillFees(request, *as_of);
    EXPECT_EQ(bill.total, Y(c.total)) << c.what;
    // The working's formula gives the total, and its value is the total.
    const CalculatorWorkings w = NotarialWillWorkings(request, *as_of);
    ASSERT_EQ(w.count(), 1u);
    EXPECT_EQ(w.value(0), bill.total) << c.what;
  }
}

TEST(NotarialWillTest, SharesOfNothingAreNoShares) {
  const Money shares[] = {Money(), Y(-5)};
  const WillBill bill = NotarialWillFees({shares}, kNew);
  EXPECT_EQ(bill.total, Money());
  EXPECT_EQ(bill.addition, Money());
}

TEST(NotarialWillTest, AllowanceCopiesAndRevocationByEdition) {
  const Money shares[] = {Y(6'000'000)};
  WillRequest request{shares};
  request.options.revokes_earlier_will = true;
  request.options.notary_travels = true;
  request.options.travel_hours = 4;
  request.options.copy_sheets = 10;
  // 20,000 × 1.5 + 13,000 (addition) + 13,000 (revocation) + 10,000 (up to 4 hours); the 2025
  // sheet's price is not confirmed: the copies are left out, and said to be.
  const WillBill bill = NotarialWillFees(request, kNew);
  EXPECT_EQ(bill.total, Y(66'000));
  EXPECT_FALSE(bill.copies_confirmed);
  EXPECT_FALSE(ConfirmedPartsOf(bill)[5]);
  EXPECT_NE(NotarialWillWorkings(request, kNew)
                .Text(0)
                .find("正本・謄本 10枚：未確認（この版の1枚の額が確認できていません"),
            std::string::npos);
  // 17,000 × 1.5 + 11,000 + 11,000 + 10,000 + 10 × 250.
  EXPECT_EQ(NotarialWillFees(request, kOld).total, Y(60'000));
  EXPECT_TRUE(NotarialWillFees(request, kOld).copies_confirmed);
  EXPECT_NE(NotarialWillWorkings(request, kOld).FormulaText(0).find("10 × 250"), std::string::npos);
  request.options.travel_hours = 5;  // more than four hours: a day's allowance
  EXPECT_EQ(NotarialWillFees(request, kNew).allowance, Y(20'000));
}

TEST(NotarialWillTest, WhatIsAskedButNotChargedIsSaid) {
  // Hours away without the notary leaving the office: no allowance, and the working says why.
  const Money shares[] = {Y(6'000'000), Money(), Y(4'000'000)};
  WillRequest request{shares};
  request.options.travel_hours = 5;
  const WillBill bill = NotarialWillFees(request, kNew);
  EXPECT_EQ(bill.allowance, Money());
  EXPECT_EQ(bill.total, Y(46'000));  // 20,000 + 13,000 + 13,000: the share of 0 counts as none
  const std::string text = NotarialWillWorkings(request, kNew).Text(0);
  for (const char* said : {"出張がないため日当なし", "取り分が0円のため数えていないもの：2人目",
                           "1人目 6,000,000円→20,000円、3人目 4,000,000円→13,000円"}) {
    EXPECT_NE(text.find(said), std::string::npos) << said << "\n" << text;
  }
}

TEST(NotarialWillTest, TheWorkingShowsEachPartAndSaysWhatItLeavesOut) {
  const Money shares[] = {Y(12'000'000), Y(8'000'000)};
  WillRequest request{shares};
  request.options.notary_travels = true;
  request.options.names_grave_keeper = true;
  const CalculatorWorkings w = NotarialWillWorkings(request, kNew);
  EXPECT_EQ(w.FormulaText(0).substr(0, w.FormulaText(0).find('=')),
            "計算：(26,000 + 20,000) × 150% + 13,000 + 13,000 ");
  const std::string text = w.Text(0);
  for (const char* expected :
       {"令和7年政令第263号", "1人目 12,000,000円→26,000円、2人目 8,000,000円→20,000円",
        "46,000円 を150%に", "が1億円以下：遺言加算 13,000円", "祭祀主宰者の指定 13,000円",
        "旅費（実費）", "の額も150%になるか（確認できていません）", "消費税はかかりません",
        "miyakonojo-notary.com"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

}  // namespace
}  // namespace ranvelo
