#include "statement/statement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "money/money_text.h"

namespace ranvelo {
namespace {

StatementEntry Entry(CalculatorId id, const char* amount, CivilDate as_of) {
  const Calculator& c = CalculatorOf(id);
  const Money a = *ParseAmount(amount).amount;
  return {"10:00:00", id, a, as_of, c.compute(a, as_of), c.explain(a, as_of)};
}

TEST(StatementTest, ListsEachCalculationWithTaxAndWithholdingWhereAsked) {
  Statement s;
  s.Add(Entry(CalculatorId::kLitigation, "1234567", {2026, 1, 1}));
  s.Add(Entry(CalculatorId::kNotarial, "3000000", {2025, 9, 30}));
  StatementOptions options{{2026, 1, 2}, "件", "先方", false};
  const std::string text = s.Text(options);
  EXPECT_NE(text.find("宛先：先方\n件名：件\n作成日：2026年1月2日"), std::string::npos) << text;
  EXPECT_NE(text.find("1. 弁護士費用（訴訟事件）（10:00:00）"), std::string::npos) << text;
  EXPECT_NE(text.find("着手金 標準額：98,765円（税込 108,641円）"), std::string::npos) << text;
  EXPECT_NE(text.find("2. 公正証書作成手数料"), std::string::npos) << text;
  EXPECT_NE(text.find("契約書作成手数料：11,000円\n"), std::string::npos) << text;  // untaxed
  EXPECT_EQ(text.find("源泉徴収"), std::string::npos);
  options.withholding = true;
  EXPECT_NE(s.Text(options).find("（源泉徴収 10,083円）"), std::string::npos);  // 98,765 × 10.21 %

  const std::string csv = s.Csv(options);
  EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF番号,時刻,計算,"));
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 6 + 2);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\r'), 1 + 6 + 2);
  EXPECT_NE(csv.find("1,10:00:00,弁護士費用（訴訟事件）,1234567,2026-01-01,着手金 標準額,98765,"
                     "108641,10083,\""),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("2,10:00:00,公正証書作成手数料,3000000,2025-09-30,契約書作成手数料,11000,,,"),
            std::string::npos)
      << csv;
}

}  // namespace
}  // namespace ranvelo
