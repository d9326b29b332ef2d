#include "base/soft_extended.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "base/checked.h"
#include "base/double_bits.h"

namespace kinji {

namespace {

__extension__ using U128 = unsigned __int128;

// A format that rounding produces: `precision` significant bits, fewer below 2^minExponent where
// its subnormals lie, and an infinity from 2^(maxExponent + 1) on.
struct Format {
    int precision;
    std::int32_t minExponent;
    std::int32_t maxExponent;
};

constexpr Format kExtended{64, -16382, 16383};
constexpr Format kDouble{53, -1022, 1023};
// Whole numbers, for rounding to a pixel (whose range is checked first): subnormal up to 2^63, so
// that the last bit kept weighs 1.
constexpr Format kWhole{64, 63, kExtended.maxExponent};

// The integer square root of n, for n of at least 2^125, and what remains: n = root^2 + rest.
// The double square root is within a few thousand of it (and the same on every processor), one
// Newton step brings it within one.
std::pair<std::uint64_t, U128> IntegerSqrt(U128 n) {
    constexpr U128 kLargest = ~std::uint64_t{0};
    const double estimate = std::sqrt(static_cast<double>(n));
    U128 root = estimate >= 0x1p64 ? kLargest : static_cast<U128>(estimate);
    root = std::min((root + n / root) / 2, kLargest);
    while (root * root > n) --root;
    while (root < kLargest && (root + 1) * (root + 1) <= n) ++root;
    return {static_cast<std::uint64_t>(root), n - root * root};
}

// (hi * 2^64 + lo) / d and its remainder, for d with its leading bit set and hi < d, in 64-bit
// operations: a 128-bit division is a slow library call in WebAssembly and on 32-bit machines.
// Two steps of long division in 32-bit digits, each digit estimated from d's leading digit and
// corrected (Knuth's algorithm D, as Hacker's Delight writes it).
std::pair<std::uint64_t, std::uint64_t> DivideWide(std::uint64_t hi, std::uint64_t lo,
                                                   std::uint64_t d) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t d1 = d >> 32;
    const std::uint64_t d0 = d & (kBase - 1);
    const std::uint64_t l1 = lo >> 32;
    const std::uint64_t l0 = lo & (kBase - 1);
    const auto digit = [&](std::uint64_t top, std::uint64_t next) {
        std::uint64_t q = top / d1;
        std::uint64_t rest = top - q * d1;
        while (q >= kBase || q * d0 > (rest << 32 | next)) {
            --q;
            rest += d1;
            if (rest >= kBase) break;
        }
        return q;
    };
    const std::uint64_t q1 = digit(hi, l1);
    const std::uint64_t middle = (hi << 32 | l1) - q1 * d;
    const std::uint64_t q0 = digit(middle, l0);
    return {q1 << 32 | q0, (middle << 32 | l0) - q0 * d};
}

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;

// A normal double's significand with its leading bit at bit 63, and the weight of that bit;
// false for zeros, subnormals, infinities and NaN.
bool NormalParts(std::uint64_t bits, std::uint64_t& significand, std::int32_t& exponent) {
    const auto field = static_cast<std::int32_t>((bits >> 52) & 0x7ff);
    if (field == 0 || field == 0x7ff) return false;
    significand = kTop | (bits & kFraction) << 11;
    exponent = field - 1023;
    return true;
}

// The product of two 64-bit numbers, high and low words, from four products of 32-bit halves:
// WebAssembly has no wider multiplication, and a 128-bit one is a library call there.
std::pair<std::uint64_t, std::uint64_t> MultiplyWide(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLow = 0xffffffff;
    const std::uint64_t low = (a & kLow) * (b & kLow);
    const std::uint64_t cross1 = (a & kLow) * (b >> 32);
    const std::uint64_t cross2 = (a >> 32) * (b & kLow);
    const std::uint64_t middle = (low >> 32) + (cross1 & kLow) + (cross2 & kLow);
    const std::uint64_t high =
        (a >> 32) * (b >> 32) + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32);
    return {high, middle << 32 | (low & kLow)};
}

// The exact sum or difference of two significands with their leading bits set, the smaller one
// `apart` places below the larger, in 64-bit words, which WebAssembly computes natively (it has
// no wider ones): high and low words with the leading bit at bit 63 of high (both 0 for a
// difference of 0), sticky for a positive amount below low, and how far the leading bit moved
// from the larger operand's (1 after a carry, less than 0 after cancellation).
struct WordSum {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    bool sticky = false;
    std::int32_t moved = 0;
};

WordSum AddSignificands(std::uint64_t large, std::uint64_t small, std::int64_t apart,
                        bool subtract) {
    std::uint64_t smallHigh = 0;
    std::uint64_t smallLow = 0;
    WordSum sum;
    if (apart == 0) {
        smallHigh = small;
    } else if (apart < 64) {
        smallHigh = small >> apart;
        smallLow = small << (64 - apart);
    } else if (apart < 128) {
        smallLow = apart == 64 ? small : small >> (apart - 64);
        sum.sticky = apart > 64 && (small << (128 - apart)) != 0;
    } else {
        sum.sticky = true;
    }
    if (!subtract) {
        sum.low = smallLow;
        sum.high = large + smallHigh;
        if (sum.high < large) {
            // A carry: one bit more. The bit shifted out is zero, since it lies below the
            // smaller operand's last bit.
            sum.low = sum.low >> 1 | sum.high << 63;
            sum.high = sum.high >> 1 | kTop;
            sum.moved = 1;
        }
        return sum;
    }
    // The part below the last bit is subtracted too: borrow one and keep the rest sticky.
    const std::uint64_t borrowed = sum.sticky ? 1 : 0;
    sum.low = 0 - smallLow - borrowed;
    const bool borrow = smallLow != 0 || borrowed != 0;
    sum.high = large - smallHigh - (borrow ? 1 : 0);
    if (sum.high == 0 && sum.low == 0) return sum;
    const int shift = sum.high != 0 ? std::countl_zero(sum.high) : 64 + std::countl_zero(sum.low);
    if (shift >= 64) {
        sum.high = sum.low << (shift - 64);
        sum.low = 0;
    } else if (shift > 0) {
        sum.high = sum.high << shift | sum.low >> (64 - shift);
        sum.low <<= shift;
    }
    sum.moved = -shift;
    return sum;
}

// Rounds `bits` to nearest, ties to even, in place: `unit` is the last bit kept (0 when none is,
// and bits is 0), `rest` holds the bits below unit from the half place down, and `below` says
// whether anything lies below rest. Returns whether the bits carried out of bit 63, to the next
// power of two; bits is then 2^63, one place up. The decision of every rounding: in
// Rounding::To, and at the word boundary in the quick step of MulAdd.
bool RoundInPlace(std::uint64_t& bits, std::uint64_t unit, std::uint64_t rest, bool below) {
    if (rest > kTop || (rest == kTop && (below || (bits & unit) != 0))) {
        bits += unit;
        if (bits == 0) [[unlikely]] {
            bits = kTop;
            return true;
        }
    }
    return false;
}

}  // namespace

// An exact nonzero magnitude before rounding, in 64-bit words: `high` with its leading bit at bit
// 63, which weighs 2^exponent; `low`, the 64 bits below high; and, when `sticky`, a positive
// amount below low's last bit.
struct SoftExtended::Rounding {
    bool negative;
    std::uint64_t high;
    std::uint64_t low;
    bool sticky;
    std::int64_t exponent;

    // From words whose leading bit is bit 63 or 62 of high, as in a product, quotient or square
    // root of significands, bit 63 weighing 2^exponent.
    static Rounding Normalized(bool negative, std::uint64_t high, std::uint64_t low, bool sticky,
                               std::int64_t exponent) {
        if ((high & kTop) == 0) {
            return {negative, high << 1 | low >> 63, low << 1, sticky, exponent - 1};
        }
        return {negative, high, low, sticky, exponent};
    }

    // Rounded to the format: zero when less than half its smallest subnormal is left, an infinity
    // beyond its largest finite value. The rounding and packing of every operation, of the
    // conversion to double and of rounding to a pixel (the quick step of MulAdd writes out its
    // own, see there); the leading bit stays at bit 63 (RoundInPlace), so that the result needs
    // no shift. The edges are marked unlikely, which keeps them out of the common path's way:
    // the conversion to double is part of every step of a curve.
    SoftExtended To(Format format) const {
        std::int64_t keep = format.precision;
        if (exponent < format.minExponent) [[unlikely]] {
            keep -= format.minExponent - exponent;
            if (keep < 0) return Zero(negative);
        }
        std::uint64_t unit = 1;
        std::uint64_t rest = low;
        bool below = sticky;
        if (keep < 64) {
            unit = keep == 0 ? 0 : std::uint64_t{1} << (64 - keep);
            rest = high << keep;
            below = low != 0 || sticky;
        }
        std::uint64_t bits = high & ~(unit - 1);
        const std::int64_t top = exponent + (RoundInPlace(bits, unit, rest, below) ? 1 : 0);
        if (bits == 0) [[unlikely]]
            return Zero(negative);
        if (top > format.maxExponent) [[unlikely]]
            return Infinity(negative);
        return {Kind::Finite, negative, static_cast<std::int32_t>(top), bits};
    }

    SoftExtended ToExtended() const { return To(kExtended); }
};

SoftExtended::SoftExtended(double v) {
    const auto bits = BitsOfDouble(v);
    negative_ = (bits >> 63) != 0;
    if (NormalParts(bits, significand_, exponent_)) {
        kind_ = Kind::Finite;
        return;
    }
    const std::uint64_t fraction = bits & kFraction;
    if ((bits >> 52 & 0x7ff) == 0x7ff) {
        kind_ = fraction == 0 ? Kind::Infinite : Kind::NaN;
    } else if (fraction != 0) {
        // Subnormal.
        const int shift = std::countl_zero(fraction);
        kind_ = Kind::Finite;
        significand_ = fraction << shift;
        exponent_ = -1074 + 63 - shift;
    }
}

SoftExtended::SoftExtended(std::int32_t v) {
    if (v == 0) return;
    negative_ = v < 0;
    const std::uint64_t magnitude = negative_ ? std::uint64_t{0} - static_cast<std::uint64_t>(v)
                                              : static_cast<std::uint64_t>(v);
    const int shift = std::countl_zero(magnitude);
    kind_ = Kind::Finite;
    significand_ = magnitude << shift;
    exponent_ = 63 - shift;
}

SoftExtended SoftExtended::FromParts(bool negative, std::int32_t exponent,
                                     std::uint64_t significand) {
    if (significand == 0) return Zero(negative);
    const int shift = std::countl_zero(significand);
    return Rounding{negative, significand << shift, 0, false, std::int64_t{exponent} - shift}
        .ToExtended();
}

SoftExtended::operator double() const {
    switch (kind_) {
        case Kind::NaN:
            return std::numeric_limits<double>::quiet_NaN();
        case Kind::Infinite:
            return negative_ ? -std::numeric_limits<double>::infinity()
                             : std::numeric_limits<double>::infinity();
        case Kind::Zero:
            return negative_ ? -0.0 : 0.0;
        case Kind::Finite:
            break;
    }
    const SoftExtended r = Rounding{negative_, significand_, 0, false, exponent_}.To(kDouble);
    if (r.kind_ != Kind::Finite) return static_cast<double>(r);
    // r holds a double's value: only its bits are left to pack.
    const std::uint64_t sign = std::uint64_t{r.negative_} << 63;
    if (r.exponent_ < kDouble.minExponent) {
        return DoubleOfBits(sign | (r.significand_ >> (11 + kDouble.minExponent - r.exponent_)));
    }
    const auto biased = static_cast<std::uint64_t>(r.exponent_ - kDouble.minExponent + 1);
    return DoubleOfBits(sign | biased << 52 | (r.significand_ >> 11 & kFraction));
}

long double SoftExtended::ToLongDouble() const {
    long double magnitude = 0.0L;
    switch (kind_) {
        case Kind::NaN:
            return std::numeric_limits<long double>::quiet_NaN();
        case Kind::Infinite:
            magnitude = std::numeric_limits<long double>::infinity();
            break;
        case Kind::Zero:
            break;
        case Kind::Finite:
            magnitude = std::ldexp(static_cast<long double>(significand_), exponent_ - 63);
            break;
    }
    return negative_ ? -magnitude : magnitude;
}

SoftExtended::Bits SoftExtended::ToBits() const {
    const auto sign = static_cast<std::uint16_t>(negative_ ? 0x8000 : 0);
    switch (kind_) {
        case Kind::NaN:
            return {0x7fff, std::uint64_t{3} << 62};
        case Kind::Infinite:
            return {static_cast<std::uint16_t>(sign | 0x7fff), std::uint64_t{1} << 63};
        case Kind::Zero:
            return {sign, 0};
        case Kind::Finite:
            break;
    }
    if (exponent_ < kExtended.minExponent) {
        return {sign, significand_ >> (kExtended.minExponent - exponent_)};
    }
    return {static_cast<std::uint16_t>(sign | (exponent_ + 16383)), significand_};
}

SoftExtended SoftExtended::operator-() const {
    SoftExtended r = *this;
    r.negative_ = !negative_;
    return r;
}

bool SoftExtended::MagnitudeLess(SoftExtended a, SoftExtended b) {
    if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) return b.kind_ != Kind::Zero;
    return a.exponent_ < b.exponent_ ||
           (a.exponent_ == b.exponent_ && a.significand_ < b.significand_);
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
    using Kind = SoftExtended::Kind;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return SoftExtended::NaN();
    if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
        if (a.kind_ == b.kind_ && a.negative_ != b.negative_) return SoftExtended::NaN();
        return a.kind_ == Kind::Infinite ? a : b;
    }
    if (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero) {
        return SoftExtended::Zero(a.negative_ && b.negative_);
    }
    if (b.kind_ == Kind::Zero) return a;
    if (a.kind_ == Kind::Zero) return b;

    if (SoftExtended::MagnitudeLess(a, b)) std::swap(a, b);
    const WordSum sum =
        AddSignificands(a.significand_, b.significand_, std::int64_t{a.exponent_} - b.exponent_,
                        a.negative_ != b.negative_);
    if (sum.high == 0 && sum.low == 0) return SoftExtended::Zero(false);
    return SoftExtended::Rounding{a.negative_, sum.high, sum.low, sum.sticky,
                                  std::int64_t{a.exponent_} + sum.moved}
        .ToExtended();
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
    using Kind = SoftExtended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return SoftExtended::NaN();
    if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
        if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) return SoftExtended::NaN();
        return SoftExtended::Infinity(negative);
    }
    if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) return SoftExtended::Zero(negative);
    const auto [high, low] = MultiplyWide(a.significand_, b.significand_);
    return SoftExtended::Rounding::Normalized(negative, high, low, false,
                                              std::int64_t{a.exponent_} + b.exponent_ + 1)
        .ToExtended();
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
    using Kind = SoftExtended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return SoftExtended::NaN();
    if (a.kind_ == Kind::Infinite) {
        return b.kind_ == Kind::Infinite ? SoftExtended::NaN() : SoftExtended::Infinity(negative);
    }
    if (b.kind_ == Kind::Infinite) return SoftExtended::Zero(negative);
    if (b.kind_ == Kind::Zero) {
        return a.kind_ == Kind::Zero ? SoftExtended::NaN() : SoftExtended::Infinity(negative);
    }
    if (a.kind_ == Kind::Zero) return SoftExtended::Zero(negative);

    // Long division of the significands, 64 bits at a time: the quotient's integer bit, 64
    // fraction bits, and 64 more of which the first is the rounding bit and the rest sticky.
    const std::uint64_t d = b.significand_;
    const bool whole = a.significand_ >= d;
    const std::uint64_t r1 = a.significand_ - (whole ? d : 0);
    const auto [q2, r2] = DivideWide(r1, 0, d);
    const auto [q3, r3] = DivideWide(r2, 0, d);
    const bool sticky = (q3 & 1) != 0 || r3 != 0;
    const std::uint64_t high = std::uint64_t{whole} << 63 | q2 >> 1;
    const std::uint64_t low = q2 << 63 | q3 >> 1;
    return SoftExtended::Rounding::Normalized(negative, high, low, sticky,
                                              std::int64_t{a.exponent_} - b.exponent_)
        .ToExtended();
}

SoftExtended Sqrt(SoftExtended a) {
    using Kind = SoftExtended::Kind;
    if (a.kind_ == Kind::NaN || (a.negative_ && a.kind_ != Kind::Zero)) return SoftExtended::NaN();
    if (a.kind_ != Kind::Finite) return a;
    // a = significand * 2^lowest; shifted left by 63 or 64 so that the power left is even.
    const std::int64_t lowest = std::int64_t{a.exponent_} - 63;
    const int shift = (lowest - 64) % 2 == 0 ? 64 : 63;
    const auto [root, rest] = IntegerSqrt(U128{a.significand_} << shift);
    // A square root never lies half-way: it is above the half exactly when rest > root.
    const std::uint64_t below = rest > root ? kTop | 1 : std::uint64_t{rest != 0};
    return SoftExtended::Rounding::Normalized(false, root, below, false, 63 + (lowest - shift) / 2)
        .ToExtended();
}

// Both roundings of the step without the general operations' special cases and in 64-bit words,
// which WebAssembly computes natively: the product to 64 bits, then the sum. Anything near an
// edge takes the general operations.
//
// The quick step shifts and rounds its words itself, for normal numbers only, with RoundInPlace at
// the word boundary rather than through Rounding::Normalized and Rounding::To, which makes the
// partial sums quicker (docs/performance.md, "Figures behind the code's comments"). So every
// product and sum it rounds must be a normal extended number. It takes r and c only when they are
// normal doubles (their leading bits weigh 2^-1022 to 2^1023), and t only when its leading bit
// weighs 2^e with |e| <= kSafe:
// - the product's leading bit weighs 2^(e_r + e) or twice that (the product of two 64-bit
//   significands, rounded to 64 bits, stays below 2^128): 2^(-1022 - kSafe) to 2^(1024 + kSafe);
// - a sum's leading bit weighs at most four times the larger of the product's and c's, so at
//   most 2^(1026 + kSafe), which must not pass 2^16383;
// - a sum is never subnormal: where the product is more than half of c, both are whole multiples
//   of 2^(-1023 - 63), so a sum that is not zero is at least that; elsewhere the sum is at least
//   half of c.
// The bound on the sum is the tightest: kSafe = 16383 - 1023 - 3 = 15357 (the product alone would
// allow 15359 above and 15360 below). The double range plays no part beyond r and c: the
// conversion that stores the result rounds at that range's edges itself.
SoftExtended MulAdd(double r, SoftExtended t, double c) {
    const std::uint64_t rBits = BitsOfDouble(r);
    const std::uint64_t cBits = BitsOfDouble(c);
    std::uint64_t rSignificand = 0;
    std::uint64_t cSignificand = 0;
    std::int32_t rExponent = 0;
    std::int32_t cExponent = 0;
    constexpr std::int32_t kSafe = kExtended.maxExponent - kDouble.maxExponent - 3;
    if (t.kind_ != SoftExtended::Kind::Finite || t.exponent_ < -kSafe || t.exponent_ > kSafe ||
        !NormalParts(rBits, rSignificand, rExponent) ||
        !NormalParts(cBits, cSignificand, cExponent)) {
        if (r == 0.0 && t.kind_ == SoftExtended::Kind::Finite && c != 0.0) return c;
        return SoftExtended(r) * t + c;
    }

    // The product, rounded to 64 bits.
    auto [hi, lo] = MultiplyWide(rSignificand, t.significand_);
    std::int32_t pExponent = rExponent + t.exponent_ + 1;
    if ((hi & kTop) == 0) {
        hi = hi << 1 | lo >> 63;
        lo <<= 1;
        --pExponent;
    }
    if (RoundInPlace(hi, 1, lo, false)) ++pExponent;
    const bool pNegative = (rBits >> 63 != 0) != t.negative_;
    const bool cNegative = cBits >> 63 != 0;

    // The sum, rounded to 64 bits.
    std::uint64_t large = hi;
    std::uint64_t small = cSignificand;
    std::int32_t exponent = pExponent;
    bool negative = pNegative;
    std::int64_t apart = std::int64_t{pExponent} - cExponent;
    if (apart < 0 || (apart == 0 && cSignificand > hi)) {
        std::swap(large, small);
        exponent = cExponent;
        negative = cNegative;
        apart = -apart;
    }
    WordSum sum = AddSignificands(large, small, apart, pNegative != cNegative);
    if (sum.high == 0 && sum.low == 0) return SoftExtended::Zero(false);
    exponent += sum.moved;
    if (RoundInPlace(sum.high, 1, sum.low, sum.sticky)) ++exponent;
    return {SoftExtended::Kind::Finite, negative, exponent, sum.high};
}

SoftExtended Fabs(SoftExtended a) {
    a.negative_ = false;
    return a;
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
    using Kind = SoftExtended::Kind;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return std::partial_ordering::unordered;
    const bool aZero = a.kind_ == Kind::Zero;
    const bool bZero = b.kind_ == Kind::Zero;
    if (aZero && bZero) return std::partial_ordering::equivalent;
    if (aZero) return b.negative_ ? std::partial_ordering::greater : std::partial_ordering::less;
    if (bZero) return a.negative_ ? std::partial_ordering::less : std::partial_ordering::greater;
    if (a.negative_ != b.negative_) {
        return a.negative_ ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    // Same sign: compare magnitudes, an infinity above every finite value.
    const auto less = [](SoftExtended x, SoftExtended y) {
        if (x.kind_ == Kind::Infinite || y.kind_ == Kind::Infinite) {
            return y.kind_ == Kind::Infinite && x.kind_ != Kind::Infinite;
        }
        return SoftExtended::MagnitudeLess(x, y);
    };
    const bool smaller = a.negative_ ? less(b, a) : less(a, b);
    const bool larger = a.negative_ ? less(a, b) : less(b, a);
    if (smaller) return std::partial_ordering::less;
    return larger ? std::partial_ordering::greater : std::partial_ordering::equivalent;
}

std::int32_t RoundToPixel(SoftExtended v) {
    if (!(v >= SoftExtended(-2147483648.5) && v < SoftExtended(2147483647.5))) FailRange();
    if (v.kind_ != SoftExtended::Kind::Finite) return 0;
    const SoftExtended r =
        SoftExtended::Rounding{v.negative_, v.significand_, 0, false, v.exponent_}.To(kWhole);
    if (r.kind_ != SoftExtended::Kind::Finite) return 0;
    // A whole number of at most 2^31 now: the bits above the binary point.
    const auto magnitude = static_cast<std::int64_t>(r.significand_ >> (63 - r.exponent_));
    return static_cast<std::int32_t>(r.negative_ ? -magnitude : magnitude);
}

}  // namespace kinji
