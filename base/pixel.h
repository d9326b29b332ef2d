#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "base/checked.h"

namespace kinji {

// Rounds to the nearest int32 pixel, ties to even; fails with the range message (also for NaN)
// when the result would not fit. Called for every sample of every curve, so it avoids libm and
// the x87 conversion to an integer, which switches the rounding mode twice: adding 1.5 * 2^63
// leaves no fraction bits in the 64-bit significand (the addition itself rounds to nearest-even),
// and the significand's low 32 bits are then the result in two's complement, since those of
// 1.5 * 2^63 are zero.
inline std::int32_t RoundToPixel(long double v) {
    static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::endian::native == std::endian::little);
    if (!(v >= -2147483648.5L && v < 2147483647.5L)) FailRange();
    constexpr long double kShift = 0x3p62L;
    const long double shifted = v + kShift;
    std::uint64_t significand = 0;
    std::memcpy(&significand, &shifted, sizeof significand);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(significand));
}

}  // namespace kinji
