#include "base/extended_functions.h"

// Every function works in Wide, a binary format with a 128-bit significand computed in integers
// (its series in a fixed point of the same width), and rounds once, to the extended format's 64
// bits, at its end. Each Wide operation truncates: its result lies below the exact one in
// magnitude by less than 2^-126 of it (an addition or subtraction is exact before it truncates,
// however much cancels), a division's by less than 2^-123. Each function's steps, its constants
// and the rest of its series together stay below 2^-110 of the result, relative, as each
// function's comment counts; so the result is its true value rounded to nearest, within
// 0.5 + 2^-46 units in the last place, which is less than one (and is the correctly rounded
// value except within 2^-46 units of a halfway point), subnormal results too.
//
// Hand-written because the platforms' mathematics libraries give different values: against MPFR,
// arm64's differ from x86's in about 1 value in 4,000, and under this emscripten the log of the
// extended 1 - x is taken of a double, so that 2,776 of the 21,007 log samples of the pictures
// differed from x86's and log(1 - x) came out 0 at x = -0x1.20458p-44, a sample of the start-up
// picture. The cost is in docs/performance.md.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>

namespace kinji {

namespace {

__extension__ typedef unsigned __int128 U128;

constexpr U128 Join(std::uint64_t high, std::uint64_t low) { return (U128{high} << 64) | low; }
constexpr std::uint64_t High(U128 v) { return static_cast<std::uint64_t>(v >> 64); }
constexpr std::uint64_t Low(U128 v) { return static_cast<std::uint64_t>(v); }
constexpr int LeadingZeros(U128 v) {
    return High(v) != 0 ? std::countl_zero(High(v)) : 64 + std::countl_zero(Low(v));
}

// The 256-bit product, its high and low 128 bits.
constexpr std::pair<U128, U128> MulFull(U128 a, U128 b) {
    const U128 ll = U128{Low(a)} * Low(b);
    const U128 lh = U128{Low(a)} * High(b);
    const U128 hl = U128{High(a)} * Low(b);
    const U128 hh = U128{High(a)} * High(b);
    const U128 middle = (ll >> 64) + Low(lh) + Low(hl);
    return {hh + (lh >> 64) + (hl >> 64) + (middle >> 64), (middle << 64) | Low(ll)};
}
constexpr U128 MulHigh(U128 a, U128 b) { return MulFull(a, b).first; }

// (-1)^negative * significand * 2^(exponent - 127), the significand's leading bit set; zero has
// a significand of 0.
struct Wide {
    bool negative = false;
    std::int32_t exponent = 0;
    U128 significand = 0;
};

constexpr Wide Normalized(bool negative, std::int32_t exponent, U128 significand) {
    if (significand == 0) return {};
    const int shift = LeadingZeros(significand);
    return {negative, exponent - shift, significand << shift};
}

constexpr Wide FromInteger(U128 n, bool negative = false) { return Normalized(negative, 127, n); }

constexpr Wide Negated(Wide a) {
    a.negative = !a.negative;
    return a;
}

constexpr Wide Scaled(Wide a, std::int32_t power) {
    if (a.significand != 0) a.exponent += power;
    return a;
}

constexpr bool MagnitudeBelow(Wide a, Wide b) {
    if (a.significand == 0 || b.significand == 0) return b.significand != 0;
    return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

constexpr Wide Mul(Wide a, Wide b) {
    if (a.significand == 0 || b.significand == 0) return {};
    return Normalized(a.negative != b.negative, a.exponent + b.exponent + 1,
                      MulHigh(a.significand, b.significand));
}

// The exact sum in 256 bits, then its leading 128.
constexpr Wide Add(Wide a, Wide b) {
    if (MagnitudeBelow(a, b)) std::swap(a, b);
    if (b.significand == 0) return a;
    const std::int32_t shift = a.exponent - b.exponent;
    if (shift >= 256) return a;
    const U128 bHigh = shift >= 128 ? 0 : b.significand >> shift;
    const U128 bLow = shift == 0    ? 0
                      : shift < 128 ? b.significand << (128 - shift)
                                    : b.significand >> (shift - 128);
    if (a.negative == b.negative) {
        const U128 high = a.significand + bHigh;
        if (high < a.significand)
            return {a.negative, a.exponent + 1, (U128{1} << 127) | (high >> 1)};
        return {a.negative, a.exponent, high};
    }
    const U128 low = U128{0} - bLow;
    const U128 high = a.significand - bHigh - (bLow != 0 ? 1 : 0);
    if (high == 0 && low == 0) return {};
    const int zeros = high != 0 ? LeadingZeros(high) : 128 + LeadingZeros(low);
    const U128 leading = zeros == 0    ? high
                         : zeros < 128 ? (high << zeros) | (low >> (128 - zeros))
                                       : low << (zeros - 128);
    return {a.negative, a.exponent - zeros, leading};
}

constexpr Wide Sub(Wide a, Wide b) { return Add(a, Negated(b)); }

// b is not zero. 1/b from a 64-bit quotient and one step of Newton's, y (2 - b y), which squares
// its relative error to below 2^-125, then a / b = a (1/b): within 2^-123 of the quotient,
// below it. Divided a bit at a time instead, ln took 2.5 and arctan 3.5 times as long.
constexpr Wide Div(Wide a, Wide b) {
    if (a.significand == 0) return {};
    // b's significand as a fraction, b' in [1/2, 1), and y ≈ 1/b' below it, as y * 2^127.
    const std::uint64_t high = High(b.significand);
    const U128 estimate =
        high == ~std::uint64_t{0} ? U128{1} << 63 : (U128{1} << 127) / (U128{high} + 1);
    const U128 y0 = estimate << 64;
    const U128 y1 = MulHigh(y0, U128{0} - MulHigh(b.significand, y0)) << 1;
    return Normalized(a.negative != b.negative, a.exponent - b.exponent,
                      MulHigh(a.significand, y1));
}

// The nearest integer, halves away from zero; |a| < 2^62.
constexpr std::int64_t Nearest(Wide a) {
    if (a.significand == 0 || a.exponent < -1) return 0;
    const int fraction = 127 - a.exponent;
    const auto magnitude = static_cast<std::int64_t>(((a.significand >> (fraction - 1)) + 1) >> 1);
    return a.negative ? -magnitude : magnitude;
}

// A finite Extended, exactly.
Wide ToWide(Extended x) {
    const auto bits = x.ToBits();
    const int biased = bits.signAndExponent & 0x7fff;
    return Normalized((bits.signAndExponent & 0x8000) != 0, (biased == 0 ? 1 : biased) - 16383,
                      U128{bits.significand} << 64);
}

// Rounded once to the format, to nearest, ties to even: to 64 bits, or to a subnormal's fewer.
Extended ToExtended(Wide a) {
    const Extended zero(a.negative ? -0.0 : 0.0);
    if (a.significand == 0) return zero;
    // The significand's bits below the format's last place, whose weight is 2^(exponent - 63),
    // or 2^-16445 for a subnormal.
    const std::int32_t dropped = std::max(64, -16318 - a.exponent);
    if (dropped > 128) return zero;
    const U128 kept = dropped == 128 ? 0 : a.significand >> dropped;
    const U128 rest = dropped == 128 ? a.significand : a.significand & ((U128{1} << dropped) - 1);
    const U128 half = U128{1} << (dropped - 1);
    std::uint64_t significand = Low(kept);
    std::int32_t exponent = a.exponent + dropped - 64;
    if (rest > half || (rest == half && (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return Extended::FromParts(a.negative, exponent, significand);
}

constexpr Wide kOne = FromInteger(1);

// 1/n! for n from 0 to N.
template <std::size_t N>
constexpr std::array<Wide, N + 1> InverseFactorials() {
    std::array<Wide, N + 1> table{};
    U128 factorial = 1;
    for (std::size_t n = 0; n <= N; ++n) {
        if (n > 0) factorial *= n;
        table[n] = Div(kOne, FromInteger(factorial));
    }
    return table;
}

// The series' steps in fixed point, value * 2^-126 for |value| < 2, since every term and sum of
// theirs lies there: several times quicker than Wide's, and as exact, each step truncating by
// less than 2^-126.
__extension__ typedef __int128 Fixed;

// For |a| < 2; below 2^-126 it is 0.
constexpr Fixed ToFixed(Wide a) {
    if (a.significand == 0 || a.exponent < -126) return 0;
    const auto magnitude = static_cast<Fixed>(a.significand >> (1 - a.exponent));
    return a.negative ? -magnitude : magnitude;
}

constexpr U128 Magnitude(Fixed v) { return v < 0 ? U128{0} - static_cast<U128>(v) : U128(v); }

constexpr Fixed FixedMul(Fixed a, Fixed b) {
    const auto [high, low] = MulFull(Magnitude(a), Magnitude(b));
    const auto magnitude = static_cast<Fixed>((high << 2) | (low >> 126));
    return (a < 0) != (b < 0) ? -magnitude : magnitude;
}

Wide FromFixed(Fixed v) { return Normalized(v < 0, 1, Magnitude(v)); }

// A series' coefficients in fixed point.
template <std::size_t N>
constexpr std::array<Fixed, N> Fixeds(const std::array<Wide, N>& c) {
    std::array<Fixed, N> fixed{};
    for (std::size_t k = 0; k < N; ++k) fixed[k] = ToFixed(c[k]);
    return fixed;
}

// Σ c[k] z^k, by Horner's rule, for |z| < 1 and sums below 2.
template <std::size_t N>
Fixed Series(const std::array<Fixed, N>& c, Wide z) {
    const Fixed zf = ToFixed(z);
    Fixed sum = c[N - 1];
    for (std::size_t k = N - 1; k-- > 0;) sum = c[k] + FixedMul(zf, sum);
    return sum;
}

// The constants, to nearest in 128 bits (from mpmath at 1,500 bits).
constexpr Wide kLn2{false, -1, Join(0xb17217f7d1cf79ab, 0xc9e3b39803f2f6af)};
constexpr Wide kInverseLn2{false, 0, Join(0xb8aa3b295c17f0bb, 0xbe87fed0691d3e89)};
constexpr Wide kHalfPi{false, 0, Join(0xc90fdaa22168c234, 0xc4c6628b80dc1cd1)};
// √2, below its value.
constexpr U128 kSqrt2Significand = Join(0xb504f333f9de6484, 0x597d89b3754abe9f);
// arctan(j/16) for j from 1 to 16.
constexpr std::array<Wide, 16> kAtanSixteenths{{
    {false, -5, Join(0xffaaddb967ef4e36, 0xcb2792dc0e2e0d51)},
    {false, -4, Join(0xfeadd4d5617b6e32, 0xc897989f3e888ef8)},
    {false, -3, Join(0xbdcbda5e72d81134, 0x7b0b4f881c9c7488)},
    {false, -3, Join(0xfadbafc96406eb15, 0x6dc79ef5f7a217e6)},
    {false, -2, Join(0x9b13b9b83f5e5e69, 0xc5abb498d27af328)},
    {false, -2, Join(0xb7b0ca0f26f78473, 0x8aa32122dcfe4483)},
    {false, -2, Join(0xd327761e611fe5b6, 0x427c95e9001e7136)},
    {false, -2, Join(0xed63382b0dda7b45, 0x6fe445ecbc3a8d03)},
    {false, -1, Join(0x832bf4a6d9867e2a, 0x4b6a09cb61a515c1)},
    {false, -1, Join(0x8f005d5ef7f59f9b, 0x5c835e1665c43748)},
    {false, -1, Join(0x9a2f80e671bdda20, 0x4226f8e2204ff3bd)},
    {false, -1, Join(0xa4bc7d1934f70924, 0x19a87f2a457dac9f)},
    {false, -1, Join(0xaeac4c38b4d8c080, 0x14725e2f3e52070a)},
    {false, -1, Join(0xb8053e2bc2319e73, 0xcb2da55210a4443d)},
    {false, -1, Join(0xc0ce85b8ac526640, 0x89dd62c46e92fa25)},
    {false, -1, Join(0xc90fdaa22168c234, 0xc4c6628b80dc1cd1)},
}};
// 2/π in 384 bits, below its value: 2/π * 2^384 truncated, its most significant word first.
constexpr std::array<std::uint64_t, 6> kTwoOverPi{0xa2f9836e4e441529, 0xfc2757d1f534ddc0,
                                                  0xdb6295993c439041, 0xfe5163abdebbc561,
                                                  0xb7246e3a424dd2e0, 0x06492eea09d1921c};

// e^s's series to s^11/11! for |s| ≤ ln 2 / 512: (ln 2 / 512)^12 / 12! < 2^-142.
constexpr auto kExpSeries = Fixeds(InverseFactorials<11>());
constexpr std::int32_t kExpHalvings = 8;

// 1/(2k+1), with alternating signs for the arctangent.
template <std::size_t N>
constexpr std::array<Wide, N> OddReciprocals(bool alternating) {
    std::array<Wide, N> table{};
    for (std::size_t k = 0; k < N; ++k) {
        table[k] = Div(kOne, FromInteger(2 * k + 1));
        if (alternating && k % 2 == 1) table[k] = Negated(table[k]);
    }
    return table;
}
// ln m = 2 atanh s = 2s Σ s^(2k) / (2k+1), |s| ≤ 0.1716: s^52 / 53 < 2^-137.
constexpr auto kAtanhSeries = Fixeds(OddReciprocals<26>(false));
// arctan t = t Σ (-t²)^k / (2k+1), |t| ≤ 1/32: t^28 / 29 < 2^-144.
constexpr auto kAtanSeries = Fixeds(OddReciprocals<14>(true));

// sin r = r Σ (-r²)^k / (2k+1)! and cos r = Σ (-r²)^k / (2k)!, |r| ≤ π/4, to k = 16:
// (π/4)^34 / 34! < 2^-130 of the smallest result.
constexpr auto kFactorials34 = InverseFactorials<34>();
template <std::size_t First>
constexpr std::array<Wide, 17> TrigonometricSeries() {
    std::array<Wide, 17> table{};
    for (std::size_t k = 0; k < 17; ++k) {
        table[k] =
            k % 2 == 1 ? Negated(kFactorials34[2 * k + First]) : kFactorials34[2 * k + First];
    }
    return table;
}
constexpr auto kSinSeries = Fixeds(TrigonometricSeries<1>());
constexpr auto kCosSeries = Fixeds(TrigonometricSeries<0>());

Extended NotANumber() { return Extended(std::numeric_limits<double>::quiet_NaN()); }
Extended Infinity(bool negative) {
    return Extended(negative ? -std::numeric_limits<double>::infinity()
                             : std::numeric_limits<double>::infinity());
}

bool IsNaN(Extended x) { return !(x == x); }
bool IsInfinite(Extended x) { return (x.ToBits().signAndExponent & 0x7fff) == 0x7fff && !IsNaN(x); }

// x = q π/2 + r, |r| ≤ π/4, for π/4 ≤ x < 2^63 (Payne and Hanek's reduction). x = M 2^E with an
// integer M < 2^64 and -64 ≤ E ≤ -1, so x 2/π = M K 2^(E-384) with K = 2/π 2^384 truncated: its
// integer part gives q, and its fraction f, rounded to the nearer integer, r = f π/2. K's
// truncation moves f by less than 2^-320, and for these x f is no smaller than about 2^-130, so
// f is known to 2^-190 of itself; r = f π/2 then truncates twice.
struct Reduced {
    std::uint64_t quadrant = 0;
    Wide r;
};
Reduced ReduceByHalfPi(Wide x) {
    const std::uint64_t m = High(x.significand);
    const int e = x.exponent - 63;
    // M K, its most significant word first, then shifted left by 64 + E bits: the integer part
    // goes out of the top word, and the seven words are the fraction in units of 2^-448.
    std::array<std::uint64_t, 7> product{};
    U128 carry = 0;
    for (std::size_t k = kTwoOverPi.size(); k-- > 0;) {
        const U128 t = U128{m} * kTwoOverPi[k] + carry;
        product[k + 1] = Low(t);
        carry = High(t);
    }
    product[0] = Low(carry);
    const int shift = 64 + e;
    std::uint64_t integer = 0;
    if (shift > 0) {
        integer = product[0] >> (64 - shift);
        for (std::size_t k = 0; k + 1 < product.size(); ++k) {
            product[k] = (product[k] << shift) | (product[k + 1] >> (64 - shift));
        }
        product.back() <<= shift;
    }
    Reduced reduced{integer & 3, {}};
    bool negative = false;
    // From the half on, the next quadrant, less what the fraction lacks of a whole.
    if ((product[0] >> 63) != 0) {
        ++reduced.quadrant;
        negative = true;
        bool borrow = false;
        for (std::size_t k = product.size(); k-- > 0;) {
            const std::uint64_t word = product[k];
            product[k] = 0 - word - (borrow ? 1 : 0);
            borrow = borrow || word != 0;
        }
    }
    std::size_t first = 0;
    while (first < product.size() && product[first] == 0) ++first;
    if (first + 2 >= product.size()) return reduced;  // f below 2^-320: r is 0
    const int zeros = std::countl_zero(product[first]);
    const auto word = [&](std::size_t k) {
        return zeros == 0 ? product[k] : (product[k] << zeros) | (product[k + 1] >> (64 - zeros));
    };
    const Wide f{negative, -static_cast<std::int32_t>(64 * first) - zeros - 1,
                 Join(word(first), word(first + 1))};
    reduced.r = Mul(f, kHalfPi);
    return reduced;
}

constexpr Wide kQuarterPi = Scaled(kHalfPi, -1);

// Of r, |r| ≤ π/4: both series' sums stay within [0.7, 1], each step adding less than 2^-125.
Wide SinOf(Wide r) { return Mul(r, FromFixed(Series(kSinSeries, Mul(r, r)))); }
Wide CosOf(Wide r) { return FromFixed(Series(kCosSeries, Mul(r, r))); }

// sin x (cosine false) or cos x (cosine true).
Extended SinOrCos(Extended x, bool cosine) {
    const Extended kBeyond = Extended(9223372036854775808.0);
    if (IsNaN(x) || !(Fabs(x) < kBeyond)) return Extended(cosine ? 1 : 0);
    if (x == Extended(0)) return cosine ? Extended(1) : x;
    Wide w = ToWide(x);
    const bool negative = w.negative;
    w.negative = false;
    Reduced reduced{0, w};
    if (!MagnitudeBelow(w, kQuarterPi)) reduced = ReduceByHalfPi(w);
    // cos x = sin(x + π/2).
    const std::uint64_t quadrant = (reduced.quadrant + (cosine ? 1 : 0)) & 3;
    Wide result = quadrant % 2 == 0 ? SinOf(reduced.r) : CosOf(reduced.r);
    if (quadrant >= 2) result = Negated(result);
    if (negative && !cosine) result = Negated(result);
    return ToExtended(result);
}

}  // namespace

// x = k ln 2 + r with k the integer nearest x / ln 2 and |r| ≤ ln 2 / 2 + 2^-60; eˣ = 2^k e^r.
// r = x - k ln 2 is exact but for ln 2's rounding, 2^-128 of k ln 2, and the product's: less
// than 2^-112 in all for |x| ≤ 11400, which is eˣ's relative error from it. e^r = (e^s)^256 with
// s = r / 256: e^s from its series to s^11/11!, whose rest is below 2^-142, truncates to within
// 2^-123, and the eight squarings double that eight times and add their own: below 2^-114.
Extended Exp(Extended x) {
    if (IsNaN(x)) return x;
    if (x > Extended(11400)) return Infinity(false);
    if (x < Extended(-11400)) return Extended(0);
    const Wide w = ToWide(x);
    const std::int64_t k = Nearest(Mul(w, kInverseLn2));
    const Wide r = Sub(w, Mul(FromInteger(static_cast<U128>(k < 0 ? -k : k), k < 0), kLn2));
    Fixed power = Series(kExpSeries, Scaled(r, -kExpHalvings));
    for (std::int32_t halving = 0; halving < kExpHalvings; ++halving) {
        power = FixedMul(power, power);
    }
    return ToExtended(Scaled(FromFixed(power), static_cast<std::int32_t>(k)));
}

// x = m 2^e with m in [√2/2, √2), and ln x = e ln 2 + 2 atanh s with s = (m - 1)/(m + 1),
// |s| ≤ 0.1716: m - 1 and m + 1 are exact, s truncates once and its series to s^51/51 adds less
// than 2^-123 of itself; e ln 2 and ln m have the same sign unless |e| = 1, where the sum is
// still more than half of the larger, so their errors double at most.
Extended Ln(Extended x) {
    if (IsNaN(x) || x < Extended(0)) return NotANumber();
    if (x == Extended(0)) return Infinity(true);
    if (IsInfinite(x)) return x;
    Wide m = ToWide(x);
    std::int32_t e = m.exponent;
    m.exponent = 0;
    if (m.significand > kSqrt2Significand) {
        m.exponent = -1;
        ++e;
    }
    const Wide s = Div(Sub(m, kOne), Add(m, kOne));
    Wide result = Scaled(Mul(s, FromFixed(Series(kAtanhSeries, Mul(s, s)))), 1);
    if (e != 0) {
        const U128 magnitude = static_cast<U128>(e < 0 ? -static_cast<std::int64_t>(e) : e);
        result = Add(Mul(FromInteger(magnitude, e < 0), kLn2), result);
    }
    return ToExtended(result);
}

// Beyond π/4, reduced by multiples of π/2 to |r| ≤ π/4 (ReduceByHalfPi), then the series of
// sin r or cos r to the 33rd or 32nd power, below 2^-130 of the result.
Extended Sin(Extended x) { return SinOrCos(x, false); }
Extended Cos(Extended x) { return SinOrCos(x, true); }

// For |x| > 1, arctan x = π/2 - arctan(1/x); then with c = j/16 the nearest sixteenth,
// arctan y = arctan c + arctan t, t = (y - c)/(1 + y c), |t| ≤ 1/32, and the series of arctan t
// to t^27/27, whose rest is below 2^-144. y - c is exact, 1/x, y c and the quotient truncate;
// arctan c ≥ 0.0624 and |arctan t| ≤ 0.0313, and π/2 less a value below π/4, so no sum loses
// more than a bit.
Extended Atan(Extended x) {
    if (IsNaN(x) || x == Extended(0)) return x;
    if (IsInfinite(x)) return ToExtended(x < Extended(0) ? Negated(kHalfPi) : kHalfPi);
    Wide y = ToWide(x);
    const bool negative = y.negative;
    y.negative = false;
    const bool inverted = MagnitudeBelow(kOne, y);
    if (inverted) y = Div(kOne, y);
    const std::int64_t j = Nearest(Scaled(y, 4));
    Wide t = y;
    Wide result;
    if (j != 0) {
        const Wide c = Scaled(FromInteger(static_cast<U128>(j)), -4);
        t = Div(Sub(y, c), Add(kOne, Mul(y, c)));
        result = kAtanSixteenths[static_cast<std::size_t>(j - 1)];
    }
    result = Add(result, Mul(t, FromFixed(Series(kAtanSeries, Mul(t, t)))));
    if (inverted) result = Sub(kHalfPi, result);
    if (negative) result = Negated(result);
    return ToExtended(result);
}

}  // namespace kinji
