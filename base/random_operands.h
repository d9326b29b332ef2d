#pragma once

// Test support: random operands for the extended format, chosen to reach the cases where
// rounding is hard.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>

namespace kinji {

struct Parts {
    bool negative;
    std::int32_t exponent;
    std::uint64_t significand;
};

// Operands chosen to reach the cases where rounding is hard: significands of every length
// (short ones make exact ties), all ones, powers of two and sparse ones; exponents close together
// (cancellation) or far apart, and results near the edges of the extended and double ranges.
class Operands {
  public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Significand() {
        const std::uint64_t bits = random_() | (std::uint64_t{1} << 63);
        switch (Below(9)) {
            case 0:
                return std::uint64_t{1} << 63;
            case 1:
                return ~std::uint64_t{0};
            case 8:
                // The leading bit and one or two more: exact half-way points a little way off.
                return (std::uint64_t{1} << 63) | (std::uint64_t{1} << Below(63)) |
                       (Below(2) * (std::uint64_t{1} << Below(63)));
            case 2:
            case 3:
            case 4: {
                // Its first `length` bits, the last of them set.
                const int length = 1 + static_cast<int>(Below(64));
                const std::uint64_t kept = bits >> (64 - length) << (64 - length);
                return kept | (std::uint64_t{1} << (64 - length));
            }
            default:
                return bits;
        }
    }

    // An exponent about which a result should lie.
    std::int32_t Region() {
        constexpr std::int32_t kEdges[] = {0, 0, 0, 16383, -16382, -16445, 1023, -1022, -1074, 31};
        return kEdges[Below(std::size(kEdges))] + Spread(70);
    }

    // A distance between two exponents: none, a few, a word or more.
    std::int32_t Apart() {
        switch (Below(4)) {
            case 0:
                return Spread(3);
            case 1:
                return Spread(66);
            case 2:
                return Spread(130);
            default:
                return Spread(20000);
        }
    }

    Parts Operand(std::int32_t exponent) {
        return {Below(2) == 0, std::clamp(exponent, -16445, 16383), Significand()};
    }

    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    std::int32_t Spread(std::int32_t n) {
        return static_cast<std::int32_t>(Below(2 * static_cast<std::uint64_t>(n) + 1)) - n;
    }

  private:
    std::mt19937_64 random_;
};

}  // namespace kinji
