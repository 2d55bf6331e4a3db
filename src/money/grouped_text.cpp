/*
 * Turns amounts and rates into display text. The grouped forms all go through WriteGrouped, which
 * inserts commas into the plain decimal text, and the yen forms add the unit to its output.
 */
#include "money/grouped_text.h"
#include "text/cat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace ranvelo {

// Writes no terminating zero; callers use the returned end. The sign is copied first so that it is
// not counted as a digit.
char* WriteGrouped(Money x, char* out) {
  char plain[kPlainDecimalMax];
  const char* end = WritePlainDecimal(x, plain);
  const char* p = plain;
  if (*p == '-') *out++ = *p++;
  const char* whole_end = std::find(p, end, '.');
  // The first group has one to three digits, every other group three, a comma before each.
  const std::ptrdiff_t first = (whole_end - p - 1) % 3 + 1;
  out = std::copy(p, p + first, out);
  // The digits left are a multiple of three, so the loop lands exactly on whole_end: 1234567
  // starts with 1, then takes 234 and 567.
  for (p += first; p != whole_end; p += 3) {
    *out++ = ',';
    out = std::copy(p, p + 3, out);
  }
  return std::copy(whole_end, end, out);
}

std::string Grouped(Money x) {
  char text[kGroupedMax];
  return std::string(text, WriteGrouped(x, text));
}

void AppendGrouped(Money x, std::string& out) {
  char text[kGroupedMax];
  out.append(text, WriteGrouped(x, text));
}

std::string YenText(Money x) {
  char text[kGroupedMax + kYenUnit.size()];
  char* end = WriteGrouped(x, text);
  return std::string(text, std::copy(kYenUnit.begin(), kYenUnit.end(), end));
}

std::string UnitYenText(Money x) {
  const int64_t man = Money::Yen(10'000).raw();
  if (x <= Money() || x.raw() % man != 0) return YenText(x);
  // Counts units of 10,000 yen: 150,000,000 yen is 15,000 of them, split into 1億 and 5,000万. A
  // zero 万 part is left out.
  const int64_t mans = x.raw() / man;
  std::string out;
  if (mans >= 10'000) out += Grouped(Money::Count(mans / 10'000)) + "億";
  if (mans % 10'000 != 0) out += Grouped(Money::Count(mans % 10'000)) + "万";
  return out + std::string(kYenUnit);
}

std::string RateText(Rate r) {
  if (r.den == 100) return Decimal(r.num) + "%";
  if (r.den == 1'000 && r.num % 10 == 0) return Decimal(r.num / 10) + "%";
  if (r.den == 1'000) return Decimal(r.num / 10) + "." + Decimal(r.num % 10) + "%";
  return Decimal(r.num) + " ÷ " + Decimal(r.den);
}

std::string ShareText(Rate r) {
  if (r.num < r.den) {
    if (r.num == 1) return Decimal(r.den) + "分の1";
    return Decimal(r.den) + "分の" + Decimal(r.num);
  }
  if (r.num % r.den == 0) return Decimal(r.num / r.den) + "倍";
  // One decimal is enough when ten times the share is whole: 3/2 gives 30 / 2 = 15, whose last
  // digit makes 1.5倍.
  if (r.num * 10 % r.den == 0) {
    return Decimal(r.num / r.den) + "." + Decimal(r.num * 10 / r.den % 10) + "倍";
  }
  return RateText(r) + "倍";
}

}  // namespace ranvelo
