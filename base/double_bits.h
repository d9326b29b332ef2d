#pragma once

// The bits of a double and back; std::bit_cast where every standard library has it.

#include <cstdint>
#include <cstring>

namespace kinji {

inline std::uint64_t BitsOfDouble(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

inline double DoubleOfBits(std::uint64_t bits) {
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace kinji
