#pragma once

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

}  // namespace ranvelo
