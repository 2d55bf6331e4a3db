#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace ranvelo {

// The pieces joined into one string, allocated once.
template <class... Parts>
std::string Cat(const Parts&... parts) {
  const std::string_view views[] = {std::string_view(parts)...};
  std::size_t size = 0;
  for (std::string_view v : views) size += v.size();
  std::string out;
  out.reserve(size);
  for (std::string_view v : views) out += v;
  return out;
}

// A whole number in decimal digits, as std::to_string writes it, without the C library's
// formatting (which the page's core would otherwise carry for this alone).
template <class Int>
std::string Decimal(Int value) {
  char digits[24];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace ranvelo
