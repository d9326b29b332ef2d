#pragma once

// The x87 extended format computed in integers, so that every processor gets the bits an x86
// processor's x87 unit gets: a 64-bit significand with its leading bit, the exponent range of
// that format (with its subnormals), and round to nearest, ties to even, after every operation.
// Hand-written because no processor but x86 has the format in hardware, and the software
// binary128 `long double` of arm64 and WebAssembly rounds partial sums differently.

#include <compare>
#include <cstdint>

namespace kinji {

class SoftExtended {
  public:
    constexpr SoftExtended() = default;
    // Exact.
    SoftExtended(double v);
    SoftExtended(std::int32_t v);
    // The value (-1)^negative * significand * 2^(exponent - 63), rounded to the format.
    static SoftExtended FromParts(bool negative, std::int32_t exponent, std::uint64_t significand);

    // Rounded to nearest, ties to even; beyond the double range an infinity, as the hardware.
    explicit operator double() const;
    // Exact wherever long double has at least 64 significand bits and 15 exponent bits.
    long double ToLongDouble() const;
    // The format's bits as the x87 unit stores them: sign and biased exponent, then the
    // significand. Every NaN gives the same bits, the positive quiet NaN with only the two
    // leading bits of its significand set, since the type keeps no NaN's sign or payload; the
    // x87 unit's own NaN from an invalid operation is the negative one. That is enough for the
    // program: a NaN fails the checks on the doubles it stores (and on a pixel's range) before
    // its sign could matter.
    struct Bits {
        std::uint16_t signAndExponent;
        std::uint64_t significand;
    };
    Bits ToBits() const;

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return a + -b; }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    SoftExtended operator-() const;
    friend SoftExtended Sqrt(SoftExtended a);
    friend SoftExtended Fabs(SoftExtended a);
    // SoftExtended(r) * t + c, the step of every partial sum and of the mapping to pixels, several
    // times quicker where r and c are normal doubles and t lies well inside the extended range.
    friend SoftExtended MulAdd(double r, SoftExtended t, double c);
    friend double MulAddToDouble(double r, SoftExtended t, double c) {
        return static_cast<double>(MulAdd(r, t, c));
    }
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);
    friend bool operator==(SoftExtended a, SoftExtended b) {
        return (a <=> b) == std::partial_ordering::equivalent;
    }

    // Rounds to the nearest int32, ties to even; fails with the range message (also for NaN)
    // when the result would not fit.
    friend std::int32_t RoundToPixel(SoftExtended v);

  private:
    enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };
    struct Rounding;

    constexpr SoftExtended(Kind kind, bool negative, std::int32_t exponent,
                           std::uint64_t significand)
        : significand_(significand), exponent_(exponent), negative_(negative), kind_(kind) {}
    static SoftExtended Zero(bool negative) { return {Kind::Zero, negative, 0, 0}; }
    static SoftExtended Infinity(bool negative) { return {Kind::Infinite, negative, 0, 0}; }
    static SoftExtended NaN() { return {Kind::NaN, false, 0, 0}; }
    static bool MagnitudeLess(SoftExtended a, SoftExtended b);

    // Finite and nonzero: the leading bit of the significand is set, and it weighs 2^exponent.
    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = 0;
    bool negative_ = false;
    Kind kind_ = Kind::Zero;
};

}  // namespace kinji
