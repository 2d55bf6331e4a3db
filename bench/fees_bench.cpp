// Each calculator on a spread of amounts, one amount per iteration.
#include <benchmark/benchmark.h>

#include <vector>

#include "fees/calculators.h"

namespace {

std::vector<ranvelo::Money> Amounts() {
  std::vector<ranvelo::Money> amounts;
  for (int64_t yen = 1; yen < 99'999'999'999; yen = yen * 5 / 4 + 13) {
    amounts.push_back(ranvelo::Money::Yen(yen));
  }
  return amounts;
}

void BM_Calculator(benchmark::State& state, const ranvelo::Calculator* calculator) {
  const std::vector<ranvelo::Money> amounts = Amounts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        calculator->compute(calculator->InputOf(amounts[i]), ranvelo::CivilDate{2026, 1, 1}));
    if (++i == amounts.size()) i = 0;
  }
}

const bool kRegistered = [] {
  for (const ranvelo::Calculator& c : ranvelo::Calculators()) {
    benchmark::RegisterBenchmark(std::string(c.name).c_str(), BM_Calculator, &c);
  }
  return true;
}();

}  // namespace
