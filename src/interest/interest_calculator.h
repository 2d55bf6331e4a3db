#pragma once

#include <array>
#include <string>
#include <string_view>

#include "fees/working.h"
#include "interest/interest.h"

namespace ranvelo {

// The interest calculator's values, as the calculators' table has them: the principal left, the
// interest and damages unpaid (cut to the yen), and the total (cut to the yen once).
inline constexpr std::array<std::string_view, 3> kInterestCaptions = {"残元本",
                                                                      "未払の利息・損害金", "合計"};
std::array<Money, 3> InterestValues(const InterestResult& result);
// What every value rests on, as the working's first line says it.
inline constexpr std::string_view kInterestBasis =
    "利息・遅延損害金：民法404条（法定利率）・419条1項（遅延損害金）・489条1項（充当の順序）、"
    "利息制限法1条・4条1項（上限）";
// Each value's working: what it rests on, the periods, the parts, the payments, the cut; its
// formula exact (parts as products and quotients, a fraction after a payment as "(n ÷ d)").
CalculatorWorkings InterestWorkings(const InterestCase& c, const InterestResult& result);

// The case as the statement writes it: "元本 1,000,000円、2016年2月1日〜2025年1月31日 年5%…"
std::string InterestInputText(const InterestCase& c);
// The case in ranvelo-calc's words, which read back to the same case:
// "1000000 from 2016-02-01 to 2025-01-31 at 5%; paid 300000 on 2025-03-31".
std::string InterestWordsText(const InterestCase& c);

}  // namespace ranvelo
