#pragma once

#include <string>

namespace kinji {

// x rounded to that many decimals, as it is said: "マイナス 0.17", "1.649", no minus before zero
// (a voice reads a minus sign as "ひく"). Written by hand, as the C library's formatting follows
// the user's locale in the desktop program. |x| times 10 to the places must fit in 64 bits.
std::string DecimalText(double x, int places);

}  // namespace kinji
