#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "money/money.h"

namespace ranvelo {

// An exact amount of yen as a fraction, num / den in lowest terms, for sums whose parts are not
// whole ten-thousandths of a yen (a year's interest over 365 days). Every operation is exact or
// throws std::overflow_error; nothing is rounded until one of the named cuts below.
class YenFraction {
public:
  YenFraction() = default;
  explicit YenFraction(Money amount);
  static YenFraction Of(__int128 num, __int128 den);

  friend YenFraction operator+(const YenFraction& x, const YenFraction& y);
  friend YenFraction operator-(const YenFraction& x, const YenFraction& y);
  friend YenFraction operator*(const YenFraction& x, Rate r);
  friend YenFraction operator*(const YenFraction& x, int64_t n);
  friend std::strong_ordering operator<=>(const YenFraction& x, const YenFraction& y);
  friend bool operator==(const YenFraction& x, const YenFraction& y) = default;

  bool IsZero() const { return m_num == 0; }
  // Whether it is a whole number of ten-thousandths of a yen, as Money holds.
  bool IsRaw() const;
  // Cut to the whole yen below (toward minus infinity: -0.5 yen is -1 yen).
  Money FloorToYen() const;
  // To the nearest yen, an exact half up (四捨五入): 2.5 yen is 3 yen, -2.5 yen is -2 yen.
  Money HalfUpToYen() const;
  // To the nearest ten-thousandth of a yen, an exact half to the even one: for showing.
  Money RoundedToRaw() const;
  // As a formula writes it exactly: "1,234.5", or "(2470000 ÷ 73)" where it is no raw count.
  std::string ExactText() const;

private:
  YenFraction(__int128 num, __int128 den) : m_num(num), m_den(den) {}
  __int128 m_num = 0;  // yen times m_den
  __int128 m_den = 1;  // > 0
};

// "690.4109円" as the fraction is shown, to four decimals, with "…" where it was rounded for it:
// "690.4109…円"; whole yen "36,000円".
std::string FractionText(const YenFraction& amount);

}  // namespace ranvelo
