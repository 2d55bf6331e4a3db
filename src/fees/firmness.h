#pragma once

namespace ranvelo {

// How firm a figure is: the statute's text or two independent sources; one source alone; none.
enum class Firmness { kConfirmed, kOneSource, kUnconfirmed };

}  // namespace ranvelo
