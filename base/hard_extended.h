#pragma once

// The x87 extended format in the hardware of an x86 processor, where `long double` is that
// format: the same operations as SoftExtended, a few times quicker.

#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>
#include <limits>

#include "base/checked.h"

namespace kinji {

class HardExtended {
  public:
    static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::endian::native == std::endian::little);

    constexpr HardExtended() = default;
    constexpr HardExtended(double v) : value_(v) {}
    constexpr HardExtended(std::int32_t v) : value_(v) {}
    // The value (-1)^negative * significand * 2^(exponent - 63), rounded to the format.
    static HardExtended FromParts(bool negative, std::int32_t exponent, std::uint64_t significand) {
        const long double magnitude =
            std::ldexp(static_cast<long double>(significand), exponent - 63);
        return FromLongDouble(negative ? -magnitude : magnitude);
    }
    static constexpr HardExtended FromLongDouble(long double v) {
        HardExtended r;
        r.value_ = v;
        return r;
    }

    explicit constexpr operator double() const { return static_cast<double>(value_); }
    constexpr long double ToLongDouble() const { return value_; }
    // The format's bits as the x87 unit stores them: sign and biased exponent, then the
    // significand.
    struct Bits {
        std::uint16_t signAndExponent;
        std::uint64_t significand;
    };
    Bits ToBits() const {
        Bits bits{};
        unsigned char bytes[sizeof value_];
        std::memcpy(bytes, &value_, sizeof value_);
        std::memcpy(&bits.significand, bytes, sizeof bits.significand);
        std::memcpy(&bits.signAndExponent, bytes + 8, sizeof bits.signAndExponent);
        return bits;
    }

    friend constexpr HardExtended operator+(HardExtended a, HardExtended b) {
        return FromLongDouble(a.value_ + b.value_);
    }
    friend constexpr HardExtended operator-(HardExtended a, HardExtended b) {
        return FromLongDouble(a.value_ - b.value_);
    }
    friend constexpr HardExtended operator*(HardExtended a, HardExtended b) {
        return FromLongDouble(a.value_ * b.value_);
    }
    friend constexpr HardExtended operator/(HardExtended a, HardExtended b) {
        return FromLongDouble(a.value_ / b.value_);
    }
    constexpr HardExtended operator-() const { return FromLongDouble(-value_); }
    friend HardExtended Sqrt(HardExtended a) { return FromLongDouble(std::sqrt(a.value_)); }
    friend HardExtended Fabs(HardExtended a) { return FromLongDouble(std::fabs(a.value_)); }
    // HardExtended(r) * t + c, the step of every partial sum and of the mapping to pixels.
    friend HardExtended MulAdd(double r, HardExtended t, double c) {
        return FromLongDouble(r * t.value_ + c);
    }
    friend double MulAddToDouble(double r, HardExtended t, double c) {
        return static_cast<double>(r * t.value_ + c);
    }
    friend constexpr std::partial_ordering operator<=>(HardExtended a, HardExtended b) {
        return a.value_ <=> b.value_;
    }
    friend constexpr bool operator==(HardExtended a, HardExtended b) {
        return a.value_ == b.value_;
    }

    // Rounds to the nearest int32, ties to even; fails with the range message (also for NaN)
    // when the result would not fit. Avoids libm and the x87 conversion to an integer, which
    // switches the rounding mode twice: adding 1.5 * 2^63 leaves no fraction bits in the 64-bit
    // significand (the addition itself rounds to nearest-even), and the significand's low 32
    // bits are then the result in two's complement, since those of 1.5 * 2^63 are zero.
    friend std::int32_t RoundToPixel(HardExtended v) {
        if (!(v.value_ >= -2147483648.5L && v.value_ < 2147483647.5L)) FailRange();
        constexpr long double kShift = 0x3p62L;
        const long double shifted = v.value_ + kShift;
        std::uint64_t significand = 0;
        std::memcpy(&significand, &shifted, sizeof significand);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(significand));
    }

  private:
    long double value_ = 0.0L;
};

}  // namespace kinji
