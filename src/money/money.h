#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace ranvelo {

// An exact rate or factor: num / den, for instance 8 % = {8, 100}, two thirds = {2, 3}.
// Rates never pass through binary floating point, so no float can decide a rounding.
struct Rate {
  int64_t num;
  int64_t den;  // > 0
};

class Unrounded;

// An amount of yen in ten-thousandths of a yen (raw 10,000 is one yen). Also holds plain
// counts with four decimals, such as a number of 10,000-yen units; its amount is then the count.
class Money {
public:
  // Raw units per yen: the finest step of an amount is 0.0001 yen.
  static constexpr int64_t kRawPerYen = 10'000;
  // The largest whole number of yen that the raw count can hold: 922,337,203,685,477.
  static constexpr int64_t kMaxWholeYen = std::numeric_limits<int64_t>::max() / kRawPerYen;

  constexpr Money() = default;
  static constexpr Money FromRaw(int64_t raw) { return Money(raw); }
  // Whole yen; throws std::overflow_error outside the range.
  static constexpr Money Yen(int64_t yen) {
    if (yen > kMaxWholeYen || yen < -kMaxWholeYen)
      throw std::overflow_error("金額が範囲を超えました");
    return Money(yen * kRawPerYen);
  }
  // A whole count, held like an amount (100 units is the Money amount 100).
  static constexpr Money Count(int64_t count) { return Yen(count); }

  constexpr int64_t raw() const { return m_raw; }

  friend constexpr auto operator<=>(Money, Money) = default;
  // Exact; throws std::overflow_error rather than wrapping.
  friend Money operator+(Money x, Money y);
  friend Money operator-(Money x, Money y);
  // Exact multiple by a whole number (a fee per step times the number of steps).
  friend Money operator*(Money x, int64_t n);
  // The exact product, still to be rounded by one of the named roundings below.
  friend Unrounded operator*(Money x, Rate r);

private:
  constexpr explicit Money(int64_t raw) : m_raw(raw) {}
  int64_t m_raw = 0;
};

// An exact amount in raw units, num / den, as a formula yields it before its one rounding.
// Only the named roundings turn it back into Money.
class Unrounded {
public:
  friend Unrounded operator*(Money x, Rate r);
  Unrounded operator+(Money addend) const;

  // To the nearest raw unit (0.0001 yen), an exact half to the even unit:
  // 0.00005 yen -> 0, 0.00015 yen -> 0.0002 yen, -0.00015 yen -> -0.0002 yen.
  friend Money RoundToRaw(const Unrounded& x);
  // To the nearest whole yen, an exact half to the even yen: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
  friend Money RoundToYen(const Unrounded& x);

private:
  Unrounded(__int128 num, int64_t den) : m_num(num), m_den(den) {}
  __int128 m_num;  // raw units times m_den
  int64_t m_den;   // > 0
};

Money RoundToRaw(const Unrounded& x);
Money RoundToYen(const Unrounded& x);
// x rounded to whole yen, halves to the even yen: 2.5 -> 2, 2.5001 -> 3, -1.5 -> -2.
Money RoundToYen(Money x);

// x when x / s is whole, otherwise (Int(x / s) + 1) * s, Int cutting toward zero.
// For amounts >= 0 the smallest multiple of s not below x. s must be positive.
Money RoundUpToStep(Money x, Money s);
// Int(x / s) * s, Int cutting toward zero. s must be positive.
Money TruncToStep(Money x, Money s);
// x / s for a step s that divides x exactly: the number of whole steps in x.
int64_t WholeSteps(Money x, Money s);

}  // namespace ranvelo
