// Every value's working ends in a formula whose numbers give the value: evaluated here exactly,
// independently of the schedules, and rounded as the working says.
#include "fees/working.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

#include "fees/calculators.h"
#include "money/grouped_text.h"
#include "money/money_text.h"

namespace ranvelo {
namespace {

// An exact fraction on 128 bits: the formulas' numbers have at most 11 integer digits and four
// decimals, their rates small denominators.
struct Fraction {
  __int128 num = 0;
  __int128 den = 1;
};

__int128 Gcd(__int128 a, __int128 b) {
  if (a < 0) a = -a;
  while (b != 0) {
    const __int128 t = a % b;
    a = b;
    b = t < 0 ? -t : t;
  }
  return a == 0 ? 1 : a;
}

Fraction Reduce(Fraction f) {
  if (f.den < 0) f.num = -f.num, f.den = -f.den;
  const __int128 g = Gcd(f.num, f.den);
  return {f.num / g, f.den / g};
}

// formula := term (("+" | "−") term)*; term := factor (("×" | "÷") factor)*;
// factor := number ["%"] | "(" formula ")".
class Evaluator {
public:
  explicit Evaluator(std::string_view text) : m_text(text) {}

  Fraction Formula() {
    Fraction value = Term();
    for (;;) {
      if (Take("+")) {
        const Fraction t = Term();
        value = Reduce({value.num * t.den + t.num * value.den, value.den * t.den});
      } else if (Take("−") || Take("-")) {
        const Fraction t = Term();
        value = Reduce({value.num * t.den - t.num * value.den, value.den * t.den});
      } else {
        return value;
      }
    }
  }
  bool AtEnd() {
    Skip();
    return m_at == m_text.size();
  }

private:
  Fraction Term() {
    Fraction value = Factor();
    for (;;) {
      if (Take("×")) {
        const Fraction f = Factor();
        value = Reduce({value.num * f.num, value.den * f.den});
      } else if (Take("÷")) {
        const Fraction f = Factor();
        value = Reduce({value.num * f.den, value.den * f.num});
      } else {
        return value;
      }
    }
  }
  Fraction Factor() {
    if (Take("(")) {
      const Fraction inner = Formula();
      EXPECT_TRUE(Take(")")) << m_text;
      return inner;
    }
    Skip();
    Fraction f{0, 1};
    bool fraction = false, any = false;
    for (; m_at < m_text.size(); ++m_at) {
      const char c = m_text[m_at];
      if (c >= '0' && c <= '9') {
        f.num = f.num * 10 + (c - '0');
        if (fraction) f.den *= 10;
        any = true;
      } else if (c == ',') {
      } else if (c == '.' && !fraction) {
        fraction = true;
      } else {
        break;
      }
    }
    EXPECT_TRUE(any) << "a number expected at " << m_at << " in " << m_text;
    if (Take("%")) f.den *= 100;
    return Reduce(f);
  }
  void Skip() {
    while (m_at < m_text.size() && m_text[m_at] == ' ') ++m_at;
  }
  bool Take(std::string_view token) {
    Skip();
    if (m_text.substr(m_at, token.size()) != token) return false;
    m_at += token.size();
    return true;
  }

  std::string_view m_text;
  std::size_t m_at = 0;
};

// Rounds to a multiple of 1/unit, halves to even.
__int128 RoundHalfEven(Fraction f, __int128 unit) {
  const __int128 scaled_num = f.num * unit;
  __int128 q = scaled_num / f.den;
  __int128 r = scaled_num % f.den;
  if (r < 0) r += f.den, q -= 1;
  if (2 * r > f.den || (2 * r == f.den && q % 2 != 0)) ++q;
  return q;
}

int64_t RawOf(const CalculatorWorkings& w, std::size_t i) {
  Evaluator e(w.formula(i));
  const Fraction exact = e.Formula();
  EXPECT_TRUE(e.AtEnd()) << w.formula(i);
  switch (w.rounding(i)) {
    case WorkingRounding::kNone:
      EXPECT_EQ(static_cast<int64_t>((exact.num * Money::kRawPerYen) % exact.den), 0)
          << "unrounded but not a whole raw count: " << w.formula(i);
      return static_cast<int64_t>(RoundHalfEven(exact, Money::kRawPerYen));
    case WorkingRounding::kToRaw:
      return static_cast<int64_t>(RoundHalfEven(exact, Money::kRawPerYen));
    case WorkingRounding::kToYen:
      return static_cast<int64_t>(RoundHalfEven(exact, 1) * Money::kRawPerYen);
    case WorkingRounding::kHalfUpToYen: {
      EXPECT_GE(static_cast<int64_t>(exact.num), 0) << w.formula(i);
      return static_cast<int64_t>((exact.num * 2 + exact.den) / (exact.den * 2) *
                                  Money::kRawPerYen);
    }
    case WorkingRounding::kDownToYen: {
      EXPECT_GE(static_cast<int64_t>(exact.num), 0) << w.formula(i);
      return static_cast<int64_t>(exact.num / exact.den * Money::kRawPerYen);
    }
  }
  return -1;
}

TEST(WorkingTest, GroupsDigitsInThreesBeforeThePoint) {
  const std::pair<int64_t, std::string_view> cases[] = {
      {0, "0"},
      {9'990'000, "999"},
      {10'000'000, "1,000"},
      {1'234'560'000, "123,456"},
      {12'345'670'000, "1,234,567"},
      {-12'345'000, "-1,234.5"},
      {1'234, "0.1234"},
      {std::numeric_limits<int64_t>::min(), "-922,337,203,685,477.5808"},
  };
  for (const auto& [raw, text] : cases) {
    EXPECT_EQ(Grouped(Money::FromRaw(raw)), text) << raw;
    EXPECT_EQ(YenText(Money::FromRaw(raw)), std::string(text) + "円") << raw;
  }
}

TEST(WorkingTest, EveryWorkingsFormulaGivesItsValue) {
  const char* amounts[] = {"0",          "1",          "999999",      "1000000",    "1000000.5",
                           "1234567",    "2999999.5",  "3000000",     "3000001",    "5000000",
                           "29999999",   "30000000",   "100000001",   "300000000",  "786543000",
                           "1000000001", "2000000000", "12345678901", "99999999999"};
  const CivilDate dates[] = {{2025, 9, 30}, {2025, 10, 1}};
  int checked = 0;
  for (const Calculator& calculator : Calculators()) {
    for (const char* text : amounts) {
      const Money amount = *ParseAmount(text).amount;
      for (const CivilDate date : dates) {
        const CalculatorOutputs values = calculator.compute(calculator.InputOf(amount), date);
        const CalculatorWorkings workings = calculator.explain(calculator.InputOf(amount), date);
        ASSERT_EQ(workings.count(), values.count) << calculator.name;
        for (std::size_t i = 0; i < values.count; ++i) {
          SCOPED_TRACE(std::string(calculator.name) + " " + text + " value " + std::to_string(i) +
                       "\n" + workings.Text(i));
          EXPECT_EQ(workings.value(i), values.values[i]);
          EXPECT_EQ(RawOf(workings, i), values.values[i].raw());
          EXPECT_FALSE(workings.basis(i).empty());
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 2000);
}

TEST(WorkingTest, SaysWhatAUserAsks) {
  // Why 786,543,000 yen costs 2,381,000 yen in stamps: 78,655 started units, 787 steps.
  const Calculator& stamp = CalculatorOf(CalculatorId::kStamp);
  const std::string text =
      stamp.explain(stamp.InputOf(*ParseAmount("786543000").amount), CivilDate{2026, 1, 1}).Text(0);
  EXPECT_NE(text.find("78,655単位"), std::string::npos) << text;
  EXPECT_NE(text.find("787刻み"), std::string::npos) << text;
  EXPECT_NE(text.find("= 2,381,000円"), std::string::npos) << text;
  EXPECT_NE(text.find("民事訴訟費用等に関する法律"), std::string::npos) << text;
  // Attorney fees name the old standard and the minimum retainer left out.
  const Calculator& litigation = CalculatorOf(CalculatorId::kLitigation);
  const std::string retainer =
      litigation.explain(litigation.InputOf(Money::Yen(1'234'567)), CivilDate{2026, 1, 1}).Text(1);
  EXPECT_NE(retainer.find("報酬等基準"), std::string::npos) << retainer;
  EXPECT_NE(retainer.find("最低着手金"), std::string::npos) << retainer;
  // The notaries' table names its edition by the reference date.
  const Calculator& notarial = CalculatorOf(CalculatorId::kNotarial);
  const Money value = Money::Yen(3'000'000);
  EXPECT_NE(notarial.explain(notarial.InputOf(value), CivilDate{2025, 10, 1})
                .Text(1)
                .find("2025年10月1日から"),
            std::string::npos);
  EXPECT_NE(
      notarial.explain(notarial.InputOf(value), CivilDate{2025, 9, 30}).Text(1).find("9月30日まで"),
      std::string::npos);
  EXPECT_NE(
      notarial.explain(notarial.InputOf(value), CivilDate{2025, 10, 1}).Text(1).find("受遺者ごと"),
      std::string::npos);
}

TEST(TaxTest, ConsumptionTaxByDateOnTheShownAmount) {
  struct Case {
    const char* value;
    CivilDate date;
    int64_t shown, tax, included;
  };
  const Case cases[] = {
      {"10000", {2019, 10, 1}, 10'000, 1'000, 11'000},
      {"10000", {2019, 9, 30}, 10'000, 800, 10'800},
      {"10000", {2014, 3, 31}, 10'000, 500, 10'500},
      {"10000", {1997, 3, 31}, 10'000, 300, 10'300},
      {"10000", {1989, 3, 31}, 10'000, 0, 10'000},
      {"69135.5", {2026, 1, 1}, 69'136, 6'913, 76'049},  // on 69,136 as shown; 6,913.6 down
      {"65843.3333", {2026, 1, 1}, 65'843, 6'584, 72'427},
  };
  for (const Case& c : cases) {
    const TaxedAmount t = WithConsumptionTax(*ParseAmount(c.value).amount, c.date);
    EXPECT_EQ(t.shown, Money::Yen(c.shown)) << c.value;
    EXPECT_EQ(t.tax, Money::Yen(c.tax)) << c.value;
    EXPECT_EQ(t.included, Money::Yen(c.included)) << c.value;
  }
}

// 所得税法205条1号 (10 %; 20 % on the part above 1,000,000 yen), raised by 2.1 % of itself by the
// reconstruction surtax from 2013-01-01; fractions of a yen cut off.
TEST(TaxTest, WithholdingOnAttorneysFeesByDate) {
  struct Case {
    int64_t fee;
    CivilDate as_of;
    int64_t withheld;
  };
  const CivilDate surtax{2013, 1, 1};
  const CivilDate before{2012, 12, 31};
  const Case cases[] = {
      {0, surtax, 0},
      {100'000, surtax, 10'210},
      {1'000'000, surtax, 102'100},
      {1'000'001, surtax, 102'100},  // 102,100.2042 down
      {2'000'000, surtax, 306'300},
      {123'457, surtax, 12'604},  // 12,604.96 down
      {2'000'000, {2026, 12, 17}, 306'300},
      {100'000, before, 10'000},
      {1'000'000, before, 100'000},
      {2'000'000, before, 300'000},
      {123'457, before, 12'345},
      {2'000'000, {2004, 4, 1}, 300'000},
      // The surtax is for the years 2013 to 2037.
      {1'000'000, {2037, 12, 31}, 102'100},
      {2'000'000, {2037, 12, 31}, 306'300},
      {1'000'000, {2038, 1, 1}, 100'000},
      {2'000'000, {2038, 1, 1}, 300'000},
      {123'457, {2038, 1, 1}, 12'345},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithholdingTax(Money::Yen(c.fee), c.as_of), Money::Yen(c.withheld))
        << c.fee << " on " << c.as_of.year << "-" << c.as_of.month << "-" << c.as_of.day;
  }
  EXPECT_EQ(WithholdingRatesOn(before).addend, Money::Yen(100'000));
  EXPECT_EQ(WithholdingRatesOn(surtax).addend, Money::Yen(102'100));
}

}  // namespace
}  // namespace ranvelo
