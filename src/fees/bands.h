#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "money/money.h"

namespace ranvelo {

// Which band an amount that equals a bound belongs to. The schedules differ in this,
// and the difference is part of each schedule.
enum class Bound {
  kStartsUpperBand,  // tests read "below the bound" or "at least the bound"
  kEndsLowerBand,    // tests read "at most the bound" or "above the bound"
};

// The band of x in a table whose bands each begin at `from`, in rising order. The first
// band also takes everything below its own `from`. The table must not be empty.
template <class Band>
constexpr const Band& FindBand(std::span<const Band> bands, Bound bound, Money x) {
  for (std::size_t i = bands.size() - 1; i > 0; --i) {
    const bool inside = bound == Bound::kStartsUpperBand ? x >= bands[i].from : x > bands[i].from;
    if (inside) return bands[i];
  }
  return bands[0];
}
template <class Band, std::size_t N>
constexpr const Band& FindBand(const std::array<Band, N>& bands, Bound bound, Money x) {
  static_assert(N > 0);
  return FindBand(std::span<const Band>(bands), bound, x);
}

}  // namespace ranvelo
