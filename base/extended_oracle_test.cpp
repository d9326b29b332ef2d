// The software extended type against the x87 unit of this processor, which is the reference:
// ten million random operands for each operation, bit for bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#include "base/failure.h"
#include "base/hard_extended.h"
#include "base/random_operands.h"
#include "base/soft_extended.h"

namespace kinji {
namespace {

constexpr int kCases = 10'000'000;

SoftExtended Soft(Parts p) {
    return SoftExtended::FromParts(p.negative, p.exponent, p.significand);
}

// The same operand for the x87 unit, from the software type's bits: quicker than the library's
// ldexp, and the first test shows that the two agree.
HardExtended Hard(Parts p) {
    const SoftExtended::Bits bits = Soft(p).ToBits();
    long double v = 0.0L;
    std::memcpy(&v, &bits.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &bits.signAndExponent, 2);
    return HardExtended::FromLongDouble(v);
}

// The ten bytes of the format; every NaN counts as the same.
bool SameBits(long double a, long double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, 10) == 0;
}

bool SameBits(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Runs `check` on kCases random cases and reports the first few that differ.
template <typename Check>
void ForRandomCases(std::uint64_t seed, Check check) {
    Operands operands(seed);
    int failures = 0;
    for (int k = 0; k < kCases && failures < 5; ++k) {
        if (!check(operands)) ++failures;
    }
    EXPECT_EQ(failures, 0);
}

// An operand about a random region, and one some distance below it.
std::pair<Parts, Parts> Pair(Operands& operands) {
    const std::int32_t region = operands.Region();
    return {operands.Operand(region), operands.Operand(region - operands.Apart())};
}

template <typename Op>
bool SameResult(const char* name, Parts a, Parts b, Op op) {
    const long double soft = op(Soft(a), Soft(b)).ToLongDouble();
    const long double hard = op(Hard(a), Hard(b)).ToLongDouble();
    if (SameBits(soft, hard)) return true;
    ADD_FAILURE() << name << " of " << static_cast<double>(Hard(a).ToLongDouble()) << " ("
                  << a.exponent << ", " << std::hex << a.significand << std::dec << ") and "
                  << static_cast<double>(Hard(b).ToLongDouble()) << " (" << b.exponent << ", "
                  << std::hex << b.significand << "): " << static_cast<double>(soft) << " for "
                  << static_cast<double>(hard);
    return false;
}

TEST(SoftExtendedAgainstX87, OperandsAreTheSame) {
    ForRandomCases(1, [](Operands& operands) {
        const Parts a = operands.Operand(operands.Region());
        const HardExtended hard = HardExtended::FromParts(a.negative, a.exponent, a.significand);
        return SameBits(Soft(a).ToLongDouble(), hard.ToLongDouble()) &&
               SameBits(Hard(a).ToLongDouble(), hard.ToLongDouble());
    });
}

TEST(SoftExtendedAgainstX87, Addition) {
    ForRandomCases(2, [](Operands& operands) {
        const auto [a, b] = Pair(operands);
        return SameResult("sum", a, b, std::plus<>());
    });
}

TEST(SoftExtendedAgainstX87, Subtraction) {
    ForRandomCases(3, [](Operands& operands) {
        const auto [a, b] = Pair(operands);
        return SameResult("difference", a, b, std::minus<>());
    });
}

// Products and quotients land near the region when the exponents are split about it.
TEST(SoftExtendedAgainstX87, Multiplication) {
    ForRandomCases(4, [](Operands& operands) {
        const std::int32_t region = operands.Region();
        const std::int32_t half = region / 2 + operands.Spread(40);
        const Parts a = operands.Operand(half);
        const Parts b = operands.Operand(region - half + operands.Spread(1));
        return SameResult("product", a, b, std::multiplies<>());
    });
}

TEST(SoftExtendedAgainstX87, Division) {
    ForRandomCases(5, [](Operands& operands) {
        const std::int32_t region = operands.Region();
        const std::int32_t half = region / 2 + operands.Spread(40);
        const Parts a = operands.Operand(half);
        const Parts b = operands.Operand(half - region + operands.Spread(1));
        return SameResult("quotient", a, b, std::divides<>());
    });
}

TEST(SoftExtendedAgainstX87, SquareRoot) {
    ForRandomCases(6, [](Operands& operands) {
        const Parts a = operands.Operand(operands.Region() * 2 + operands.Spread(1));
        return SameResult("square root", a, a, [](auto x, auto) { return Sqrt(x); });
    });
}

TEST(SoftExtendedAgainstX87, StoredAsDouble) {
    ForRandomCases(7, [](Operands& operands) {
        const Parts a = operands.Operand(operands.Region());
        const double soft = static_cast<double>(Soft(a));
        const double hard = static_cast<double>(Hard(a));
        if (SameBits(soft, hard)) return true;
        ADD_FAILURE() << "to double (" << a.exponent << ", " << std::hex << a.significand
                      << std::dec << "): " << soft << " for " << hard;
        return false;
    });
}

// The partial sums' step, r * t + c stored as a double with doubles r and c, through the
// general operations and the quick one. Mostly r near 1 and c near the product, where sums
// cancel, or some way off; sometimes any of them at an edge of the ranges, or zero.
TEST(SoftExtendedAgainstX87, MultiplyAddStoredAsDouble) {
    ForRandomCases(8, [](Operands& operands) {
        const bool anywhere = operands.Below(4) == 0;
        const Parts t = operands.Operand(anywhere ? operands.Region() : operands.Spread(40));
        const Parts rParts = operands.Operand(anywhere ? operands.Region() : operands.Spread(12));
        const double r = operands.Below(50) == 0 ? 0.0 : static_cast<double>(Hard(rParts));
        const std::int32_t apart = operands.Below(2) == 0 ? operands.Spread(3) : operands.Apart();
        const Parts cParts = operands.Operand(t.exponent + rParts.exponent + apart);
        const double c = operands.Below(50) == 0 ? 0.0 : static_cast<double>(Hard(cParts));
        const double hard = static_cast<double>(HardExtended(r) * Hard(t) + c);
        const double general = static_cast<double>(SoftExtended(r) * Soft(t) + c);
        const double quick = MulAddToDouble(r, Soft(t), c);
        const bool sameExtended =
            SameBits(MulAdd(r, Soft(t), c).ToLongDouble(), MulAdd(r, Hard(t), c).ToLongDouble());
        if (SameBits(general, hard) && SameBits(quick, hard) && sameExtended) return true;
        ADD_FAILURE() << r << " * (" << t.exponent << ", " << std::hex << t.significand << std::dec
                      << ") + " << c << ": " << general << " and " << quick << " for " << hard
                      << (sameExtended ? "" : ", and not the same extended value");
        return false;
    });
}

TEST(SoftExtendedAgainstX87, RoundToPixel) {
    ForRandomCases(9, [](Operands& operands) {
        const Parts a = operands.Operand(static_cast<std::int32_t>(operands.Below(34)) - 2);
        const auto pixel = [](auto v) -> std::int64_t {
            try {
                return RoundToPixel(v);
            } catch (const Failure&) {
                return std::int64_t{1} << 40;
            }
        };
        const std::int64_t soft = pixel(Soft(a));
        const std::int64_t hard = pixel(Hard(a));
        if (soft == hard) return true;
        ADD_FAILURE() << "pixel of " << static_cast<double>(Hard(a).ToLongDouble()) << ": " << soft
                      << " for " << hard;
        return false;
    });
}

}  // namespace
}  // namespace kinji
