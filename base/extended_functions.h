#pragma once

// eˣ, ln, sin, cos and arctan of an Extended, computed by the program itself, in integers, so
// that every processor gives the same bits: the platforms' libraries differ in their last bits
// (and this emscripten's expl and logl are its double exp and log). Each result is within 1 unit
// in the last place of the true value of the function at the argument given; the opening comment
// of each in extended_functions.cpp says how.

#include "base/extended.h"

namespace kinji {

// eˣ; +∞ beyond the format's range, 0 below its smallest subnormal; NaN for NaN.
Extended Exp(Extended x);
// The natural logarithm: −∞ at ±0, NaN below 0 and for NaN, +∞ at +∞.
Extended Ln(Extended x);
// sin x and cos x for |x| < 2^63. Beyond, where the format keeps no fraction of a period, and at
// ±∞ and NaN, they give 0 and 1: finite values the program never draws from.
Extended Sin(Extended x);
Extended Cos(Extended x);
// arctan x; ±π/2 at ±∞, NaN for NaN.
Extended Atan(Extended x);

}  // namespace kinji
