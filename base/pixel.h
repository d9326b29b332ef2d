#pragma once

#include <cstdint>

#include "base/checked.h"

namespace kinji {

// Rounds to the nearest int32 pixel, ties to even; fails with the range message (also for NaN)
// when the result would not fit. Called for every sample of every curve, so it avoids libm:
// adding and removing 1.5 * 2^63 leaves no fraction bits in the 64-bit significand, and the
// addition itself rounds to nearest-even.
inline std::int32_t RoundToPixel(long double v) {
    if (!(v >= -2147483648.5L && v < 2147483647.5L)) FailRange();
    constexpr long double kShift = 0x3p62L;
    return static_cast<std::int32_t>((v + kShift) - kShift);
}

}  // namespace kinji
