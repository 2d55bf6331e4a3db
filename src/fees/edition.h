#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "calendar/civil_date.h"

namespace ranvelo {

// One edition of a schedule: from when it applies (until the next one does) and what it rests
// on. A reference date before a schedule's first edition uses that edition.
struct Edition {
  CivilDate from;
  std::string_view basis;  // the statute or standard, in Japanese
};

// The one of `dated` (in the order of their dates, each with a `from`) in force on `as_of`: the
// last to have begun by then, or the first when none has. Every schedule's editions and the
// consumption tax's periods are looked up by this.
template <class Dated, std::size_t kExtent>
const Dated& InForceOn(std::span<const Dated, kExtent> dated, CivilDate as_of) {
  const Dated* found = &dated.front();
  for (const Dated& d : dated) {
    if (d.from <= as_of) found = &d;
  }
  return *found;
}

}  // namespace ranvelo
