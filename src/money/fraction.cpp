/*
 * Does exact arithmetic on yen fractions in 128-bit integers and cuts them to Money only on
 * request. The operators build their results through Of, which restores lowest terms and a
 * positive denominator; equality, IsRaw and the roundings rely on that form. Products and sums
 * that leave the 128-bit range throw instead of wrapping.
 */
#include "money/fraction.h"

#include <stdexcept>

#include "money/grouped_text.h"

namespace ranvelo {
namespace {

[[noreturn]] void Overflow() {
  throw std::overflow_error("金額が計算できる範囲を超えました");
}

__int128 Abs(__int128 x) {
  return x < 0 ? -x : x;
}

// Euclid's algorithm on the magnitudes. Gcd(0, b) is |b|, which is how Of turns any zero into 0/1.
__int128 Gcd(__int128 a, __int128 b) {
  a = Abs(a);
  b = Abs(b);
  while (b != 0) {
    const __int128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

__int128 Mul(__int128 a, __int128 b) {
  __int128 out;
  if (__builtin_mul_overflow(a, b, &out)) Overflow();
  return out;
}

__int128 Add(__int128 a, __int128 b) {
  __int128 out;
  if (__builtin_add_overflow(a, b, &out)) Overflow();
  return out;
}

// Division rounding toward minus infinity.
__int128 FloorDiv(__int128 a, __int128 b) {
  // Integer division cuts toward zero, so an inexact quotient of mixed signs is one too high: -1 /
  // 2 gives 0 and is lowered to -1.
  __int128 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

YenFraction::YenFraction(Money amount) : YenFraction(Of(amount.raw(), Money::kRawPerYen)) {}

YenFraction YenFraction::Of(__int128 num, __int128 den) {
  if (den == 0) throw std::invalid_argument("a fraction over 0");
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const __int128 g = Gcd(num, den);
  if (g > 1) {
    num /= g;
    den /= g;
  }
  return YenFraction(num, den);
}

// Uses the least common denominator to keep the products small: 1/365 + 1/73 has g = 73 and xd =
// 5, giving (1 + 5) / 365.
YenFraction operator+(const YenFraction& x, const YenFraction& y) {
  const __int128 g = Gcd(x.m_den, y.m_den);
  const __int128 xd = x.m_den / g;
  return YenFraction::Of(Add(Mul(x.m_num, y.m_den / g), Mul(y.m_num, xd)), Mul(xd, y.m_den));
}

YenFraction operator-(const YenFraction& x, const YenFraction& y) {
  return x + YenFraction::Of(-y.m_num, y.m_den);
}

YenFraction operator*(const YenFraction& x, Rate r) {
  // Cross-reduced first, so that products stay as small as the result.
  const __int128 g1 = Gcd(x.m_num, r.den);
  const __int128 g2 = Gcd(r.num, x.m_den);
  // g1 is 0 only when the amount and the rate's denominator are both 0; the test avoids dividing
  // by it, and Of then rejects the zero denominator.
  const __int128 n1 = g1 == 0 ? x.m_num : x.m_num / g1, d2 = g1 == 0 ? r.den : r.den / g1;
  const __int128 n2 = g2 == 0 ? r.num : r.num / g2, d1 = g2 == 0 ? x.m_den : x.m_den / g2;
  return YenFraction::Of(Mul(n1, n2), Mul(d1, d2));
}

YenFraction operator*(const YenFraction& x, int64_t n) {
  return x * Rate{n, 1};
}

// Cross-multiplying keeps the order because both denominators are positive. A comparison can throw
// on overflow too.
std::strong_ordering operator<=>(const YenFraction& x, const YenFraction& y) {
  return Mul(x.m_num, y.m_den) <=> Mul(y.m_num, x.m_den);
}

// Valid only in lowest terms: a denominator of 8 divides 10,000, one of 73 does not.
bool YenFraction::IsRaw() const {
  return Money::kRawPerYen % m_den == 0;
}

Money YenFraction::FloorToYen() const {
  const __int128 yen = FloorDiv(m_num, m_den);
  if (yen > Money::kMaxWholeYen || yen < -Money::kMaxWholeYen) Overflow();
  return Money::Yen(static_cast<int64_t>(yen));
}

Money YenFraction::HalfUpToYen() const {
  return (*this + Of(1, 2)).FloorToYen();
}

Money YenFraction::RoundedToRaw() const {
  const __int128 scaled = Mul(m_num, Money::kRawPerYen);
  __int128 raw = FloorDiv(scaled, m_den);
  // Since raw was floored, the remainder is never negative, also for negative amounts. For 2/3
  // yen, raw is 6666 and the remainder 2; doubled, 4 exceeds 3, so raw becomes 6667.
  const __int128 rest2 = Mul(scaled - raw * m_den, 2);
  if (rest2 > m_den || (rest2 == m_den && raw % 2 != 0)) ++raw;
  if (raw > __int128(INT64_MAX) || raw < -__int128(INT64_MAX)) Overflow();
  return Money::FromRaw(static_cast<int64_t>(raw));
}

std::string YenFraction::ExactText() const {
  // RoundedToRaw changes nothing here, as the amount is already a whole raw count.
  if (IsRaw()) return Grouped(RoundedToRaw());
  const auto digits = [](__int128 x) {
    std::string out;
    const bool negative = x < 0;
    if (negative) x = -x;
    do {
      out.insert(out.begin(), char('0' + int(x % 10)));
      x /= 10;
    } while (x != 0);
    return negative ? "-" + out : out;
  };
  return "(" + digits(m_num) + " ÷ " + digits(m_den) + ")";
}

std::string FractionText(const YenFraction& amount) {
  return Grouped(amount.RoundedToRaw()) + (amount.IsRaw() ? "" : "…") + "円";
}

}  // namespace ranvelo
