#include "fees/filings.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "../common/filing_cases.h"
#include "money/money_text.h"

namespace ranvelo {
namespace {

TEST(FilingsTest, EveryCaseGivesItsTotal) {
  for (const FilingCase& c : ReadFilingCases()) {
    std::stringstream words(c.count);
    std::string first, second;
    words >> first >> second;
    if (c.id == "divorce-suit") {
      const std::optional<Money> damages =
          second == "-" ? std::nullopt : ParseAmount(second).amount;
      EXPECT_EQ(PlainDecimal(DivorceSuit(std::stoi(first), damages).total), c.total) << c.what;
      continue;
    }
    const FlatFiling* filing = FindFlatFiling(c.id);
    ASSERT_NE(filing, nullptr) << c.id;
    const FilingFee fee = FeeOf(*filing, std::stoi(first));
    EXPECT_EQ(fee.confirmed ? PlainDecimal(fee.total) : "未確認", c.total) << c.what;
  }
}

TEST(FilingsTest, EveryFigureSaysHowFirmItIsAndWhatItRestsOn) {
  std::set<std::string_view> ids;
  for (const FlatFiling& f : FlatFilings()) {
    EXPECT_TRUE(ids.insert(f.id).second) << f.id;
    EXPECT_FALSE(f.sources.empty()) << f.id;
    const FilingFee fee = FeeOf(f, 1);
    EXPECT_NE(fee.working.find(FirmnessText(f.firmness)), std::string::npos) << fee.working;
    EXPECT_NE(fee.working.find(f.sources), std::string::npos) << fee.working;
    // One source is said; none gives no number.
    if (f.firmness == Firmness::kUnconfirmed) {
      EXPECT_FALSE(fee.confirmed) << f.id;
      EXPECT_EQ(fee.working.find("円"), std::string::npos) << fee.working;
    }
  }
  EXPECT_GE(ids.size(), 18u);
  const std::string divorce = DivorceSuit(2, Money::Yen(5'000'000)).working;
  for (const char* said :
       {"4条3項", "附帯処分", "rikon.owls-law.com", "郵便費用相当額は加わりません"}) {
    EXPECT_NE(divorce.find(said), std::string::npos) << said << "\n" << divorce;
  }
}

}  // namespace
}  // namespace ranvelo
