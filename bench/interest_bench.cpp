// A claim's interest over twenty years with a hundred payments: the whole calculation as the
// dialog and the page recompute it on each key, its form read from text included.
#include <benchmark/benchmark.h>

#include <string>

#include "calculation/calculation.h"
#include "interest/interest_form.h"

namespace {

// 20 years at two rates, a payment every 73 days or so.
std::string TwentyYearsOfPayments() {
  std::string words = "10,000,000 from 2005-01-01 to 2014-12-31 at 14.6%, to 2024-12-31 at 5%";
  for (int i = 0; i < 100; ++i) {
    const ranvelo::CivilDate day =
        ranvelo::DateOfDayNumber(ranvelo::DayNumber({2005, 3, 1}) + static_cast<long>(i) * 72);
    words += "; paid 50,000 on " + ranvelo::IsoDate(day);
  }
  return words;
}

void BM_InterestOfTwentyYearsAndAHundredPayments(benchmark::State& state) {
  const std::string words = TwentyYearsOfPayments();
  for (auto _ : state) {
    std::string why;
    const ranvelo::InterestReading reading =
        ranvelo::ReadInterestForm(*ranvelo::InterestWords(words, why));
    const ranvelo::Calculation c({ranvelo::CalculatorId::kInterest,
                                  ranvelo::InterestInput{*reading.interest},
                                  ranvelo::CivilDate{2026, 12, 18}});
    benchmark::DoNotOptimize(c.value(2));
  }
}
BENCHMARK(BM_InterestOfTwentyYearsAndAHundredPayments)->Unit(benchmark::kMicrosecond);

}  // namespace
