/*
 * Implements checked arithmetic on raw yen counts and the roundings that end a formula.
 * Multiplying by a Rate yields an Unrounded in 128 bits, which becomes Money again through one
 * half-even division and a range check.
 */
#include "money/money.h"

#include <stdexcept>

namespace ranvelo {
namespace {

[[noreturn]] void ThrowOverflow() {
  throw std::overflow_error("金額が範囲を超えました");
}

int64_t ToRawChecked(__int128 v) {
  if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min()) {
    ThrowOverflow();
  }
  return static_cast<int64_t>(v);
}

// n / d rounded to the nearest integer, an exact half to the even one. d > 0.
__int128 DivideHalfEven(__int128 n, __int128 d) {
  // Rounds the magnitude and puts the sign back, so that negative amounts mirror positive ones.
  const bool negative = n < 0;
  const __int128 a = negative ? -n : n;
  __int128 q = a / d;
  const __int128 r = a % d;
  if (2 * r > d || (2 * r == d && q % 2 != 0)) ++q;
  return negative ? -q : q;
}

}  // namespace

Money operator+(Money x, Money y) {
  int64_t sum;
  if (__builtin_add_overflow(x.m_raw, y.m_raw, &sum)) ThrowOverflow();
  return Money(sum);
}

Money operator-(Money x, Money y) {
  int64_t difference;
  if (__builtin_sub_overflow(x.m_raw, y.m_raw, &difference)) ThrowOverflow();
  return Money(difference);
}

Money operator*(Money x, int64_t n) {
  int64_t product;
  if (__builtin_mul_overflow(x.m_raw, n, &product)) ThrowOverflow();
  return Money(product);
}

Unrounded operator*(Money x, Rate r) {
  if (r.den <= 0) throw std::invalid_argument("rate with a non-positive denominator");
  // Widened before multiplying: the product of two 64-bit values always fits in 128 bits.
  return Unrounded(__int128{x.raw()} * r.num, r.den);
}

Unrounded Unrounded::operator+(Money addend) const {
  return Unrounded(m_num + __int128{addend.raw()} * m_den, m_den);
}

Money RoundToRaw(const Unrounded& x) {
  return Money::FromRaw(ToRawChecked(DivideHalfEven(x.m_num, x.m_den)));
}

Money RoundToYen(const Unrounded& x) {
  // Divides once, straight to yen. Going through raw units first would round twice: 2.50004 yen
  // would become 2.5 and then 2, where this gives 3.
  const __int128 yen = DivideHalfEven(x.m_num, __int128{x.m_den} * Money::kRawPerYen);
  return Money::FromRaw(ToRawChecked(yen * Money::kRawPerYen));
}

Money RoundToYen(Money x) {
  return RoundToYen(x * Rate{1, 1});
}

Money RoundUpToStep(Money x, Money s) {
  if (s.raw() <= 0) throw std::invalid_argument("step must be positive");
  if (x.raw() % s.raw() == 0) return x;
  // Reached only with a remainder: 25 in steps of 10 gives 2 + 1 steps, so 30. The multiplication
  // throws if the result leaves the range.
  return s * (x.raw() / s.raw() + 1);
}

Money TruncToStep(Money x, Money s) {
  if (s.raw() <= 0) throw std::invalid_argument("step must be positive");
  return s * (x.raw() / s.raw());
}

// Throws on a remainder rather than dropping it, so a count returned here times s is exactly x.
int64_t WholeSteps(Money x, Money s) {
  if (s.raw() <= 0 || x.raw() % s.raw() != 0) {
    throw std::invalid_argument("amount is not a whole number of steps");
  }
  return x.raw() / s.raw();
}

}  // namespace ranvelo
