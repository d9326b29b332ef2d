// The extended format's rounding, for the type the program uses here and for the software type,
// on facts that hold on every processor.

#include "base/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/expect_failure.h"
#include "base/soft_extended.h"

namespace kinji {
namespace {

// The fixture holds no state; it only carries the type parameter, so that every test below runs
// once for each type in the list.
template <typename E>
class ExtendedTest : public ::testing::Test {};

using Types = ::testing::Types<Extended, SoftExtended>;
TYPED_TEST_SUITE(ExtendedTest, Types);

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

// Exactly 2^exponent, since the exponent gives the weight of bit 63. It reaches values that no
// double holds, such as 2^-13000.
template <typename E>
E Power(std::int32_t exponent) {
    return E::FromParts(false, exponent, kLeadingBit);
}

TYPED_TEST(ExtendedTest, RoundsToSixtyFourBitsTiesToEven) {
    using E = TypeParam;
    const E one = 1;
    // Half a unit in the last place of 1 is 2^-64.
    EXPECT_TRUE(one + Power<E>(-64) == one);
    // One and a half units of 2^-63: a tie between 1 + 2^-63, whose last bit is odd, and 1 +
    // 2^-62, which is even.
    EXPECT_TRUE(one + Power<E>(-64) * 3 == one + Power<E>(-62));
    // The inner sum is exact and lies just above half a unit, so the result goes up rather than to
    // even.
    EXPECT_TRUE(one + (Power<E>(-64) + Power<E>(-100)) == one + Power<E>(-63));
    // Below 1 the spacing halves to 2^-64, so 2^-65 is already a tie there; 1 is the even
    // neighbour.
    EXPECT_TRUE(one - Power<E>(-65) == one);
    EXPECT_TRUE(one - (Power<E>(-65) + Power<E>(-100)) == one - Power<E>(-64));
    // 2^64 + 1 needs 65 bits: a tie, to the even 2^64.
    EXPECT_TRUE(Power<E>(64) + one == Power<E>(64));
    // From 2^64 on the spacing is 2, so adding 3 ties between 2^64 + 2 (odd) and 2^64 + 4 (even).
    EXPECT_TRUE(Power<E>(64) + 3 == Power<E>(64) + 4);
}

// Stored as a double, a value is rounded a second time: 1 + 2^-53 + 2^-70 becomes 1 + 2^-53 in
// 64 bits, a tie in 53, and so 1, where one rounding would give 1 + 2^-52.
TYPED_TEST(ExtendedTest, DoubleRoundingWhenStored) {
    using E = TypeParam;
    EXPECT_EQ(static_cast<double>(E(1.0) + E(0x1p-53) + E(0x1p-70)), 1.0);
    // Here 2^-62 still fits in 64 bits, so the stored value lies above the tie and goes up.
    EXPECT_EQ(static_cast<double>(E(1.0) + E(0x1p-53) + E(0x1p-62)), 1.0 + 0x1p-52);
    EXPECT_EQ(static_cast<double>(E(1) / E(3)), 1.0 / 3.0);
    EXPECT_EQ(static_cast<double>(E(1) / E(1000)), 0.001);
    // The extended 0.001 is not the double 0.001.
    EXPECT_FALSE(E(1) / E(1000) == E(0.001));
}

TYPED_TEST(ExtendedTest, SubnormalAndOverflowingDoubles) {
    using E = TypeParam;
    const double tiny = std::numeric_limits<double>::denorm_min();
    // The products are exact in the extended format, so only the conversion rounds: 0.5, 1.5 and
    // 2.5 units are ties, going to 0, 2 and 2, while 0.75 is simply nearest to 1.
    EXPECT_EQ(static_cast<double>(E(tiny) * E(0.5)), 0.0);
    EXPECT_EQ(static_cast<double>(E(tiny) * E(1.5)), 2 * tiny);
    EXPECT_EQ(static_cast<double>(E(tiny) * E(2.5)), 2 * tiny);
    EXPECT_EQ(static_cast<double>(E(tiny) * E(0.75)), tiny);
    EXPECT_EQ(static_cast<double>(E(0x1p-1022) - E(tiny)), 0x1p-1022 - tiny);
    EXPECT_TRUE(std::signbit(static_cast<double>(E(-tiny) * E(0.25))));
    const double largest = std::numeric_limits<double>::max();
    // The doubled value is beyond the double range but not the extended one, so halving it brings
    // it back unchanged; only a conversion in between would make it infinite.
    EXPECT_EQ(static_cast<double>(E(largest) * E(2) / E(2)), largest);
    EXPECT_TRUE(std::isinf(static_cast<double>(E(largest) * E(2))));
    EXPECT_TRUE(std::isinf(static_cast<double>(-E(largest) - E(largest))));
}

TYPED_TEST(ExtendedTest, SpecialValues) {
    using E = TypeParam;
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(static_cast<double>(E(inf) - E(inf))));
    EXPECT_TRUE(std::isnan(static_cast<double>(E(inf) * E(0.0))));
    EXPECT_TRUE(std::isnan(static_cast<double>(E(0.0) / E(0.0))));
    EXPECT_TRUE(std::isnan(static_cast<double>(Sqrt(E(-1)))));
    EXPECT_EQ(static_cast<double>(E(1) / E(0.0)), inf);
    EXPECT_EQ(static_cast<double>(E(1) / E(-0.0)), -inf);
    EXPECT_EQ(static_cast<double>(E(5) / E(inf)), 0.0);
    // The sign bit is tested because -0.0 and 0.0 compare equal.
    EXPECT_TRUE(std::signbit(static_cast<double>(Sqrt(E(-0.0)))));
    EXPECT_FALSE(std::signbit(static_cast<double>(E(2.5) - E(2.5))));
    EXPECT_TRUE(E(-0.0) == E(0.0));
    const E nan = E(inf) - E(inf);
    // Every one of these comparisons is false for NaN, which is why RoundToPixel tests that the
    // value is in range and negates the result.
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < E(0));
    EXPECT_FALSE(nan >= E(0));
}

TYPED_TEST(ExtendedTest, SquareRoots) {
    using E = TypeParam;
    EXPECT_TRUE(Sqrt(E(2.25)) == E(1.5));
    EXPECT_TRUE(Sqrt(E(0x1p-1074)) == Power<E>(-537));
    // An odd exponent leaves a factor of 2 under the root: 2^-1075 is 2 * 2^-1076. Scaling by a
    // power of two is exact here, so both sides must agree to the last bit.
    EXPECT_TRUE(Sqrt(Power<E>(-1075)) == Sqrt(E(2)) * Power<E>(-538));
    EXPECT_TRUE(Sqrt(Power<E>(16383)) == Sqrt(E(2)) * Power<E>(8191));
    const E root2 = Sqrt(E(2));
    EXPECT_EQ(static_cast<double>(root2), std::sqrt(2.0));
    EXPECT_TRUE(E(3) - Sqrt(E(9)) == E(0));
}

TYPED_TEST(ExtendedTest, ComparisonsAndMagnitude) {
    using E = TypeParam;
    EXPECT_TRUE(E(-3) < E(-2));
    EXPECT_TRUE(E(-0.5) < E(0.0));
    // 2^-16400 is subnormal even in the extended format, yet must not compare as zero.
    EXPECT_TRUE(E(0.0) < Power<E>(-16400));
    EXPECT_TRUE(Fabs(E(-7.25)) == E(7.25));
    EXPECT_TRUE(E(1) + Power<E>(-63) > E(1));
    EXPECT_TRUE(-E(2147483647) - E(1) == E(std::numeric_limits<std::int32_t>::min()));
}

TYPED_TEST(ExtendedTest, RoundToPixelNearestWithTiesToEven) {
    using E = TypeParam;
    struct Case {
        E in;
        std::int32_t out;
    };
    // The offsets 2^-65 and 2^-64 give the immediate neighbours of 0.5 below and above. At the
    // range's ends, -2147483648.5 is a tie to the even -2^31 and fits, while the largest inputs
    // must stay below 2147483647.5.
    const Case cases[] = {
        {E(0.5), 0},
        {E(1.5), 2},
        {E(2.5), 2},
        {E(-0.5), 0},
        {E(-1.5), -2},
        {E(-2.5), -2},
        {E(230.5), 230},
        {E(510.5), 510},
        {E(0.5) - Power<E>(-65), 0},
        {E(0.5) + Power<E>(-64), 1},
        {E(-7.7), -8},
        {E(0.25), 0},
        {E(2147483647.4), 2147483647},
        {E(-2147483648.5), -2147483648},
        {E(-2147483647.5), -2147483648},
        {E(-2147483646.5), -2147483646},
        {E(2147483646.5), 2147483646},
        {E(2147483647.5) - Power<E>(-32), 2147483647},
        {E(-1.0), -1},
        {Power<E>(-13000), 0},
        {E(0.0), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToPixel(c.in), c.out) << static_cast<double>(c.in);
    }
}

TYPED_TEST(ExtendedTest, RoundToPixelAgreesWithTheLibraryOnASweep) {
    using E = TypeParam;
    // The step is a power of two, so v gathers no error and one value in eight is an exact tie.
    for (double v = -3000.0; v < 3000.0; v += 0.125) {
        ASSERT_EQ(RoundToPixel(E(v)), static_cast<std::int32_t>(std::nearbyint(v))) << v;
    }
}

TYPED_TEST(ExtendedTest, RoundToPixelBeyondTheInt32RangeFails) {
    using E = TypeParam;
    const double inf = std::numeric_limits<double>::infinity();
    // 2147483647.5 fails because its tie would go to 2^31; the last entry is NaN.
    for (const E v : {E(2147483647.5), E(2147483648.0), E(-2147483648.51), E(-2147483649.0),
                      E(1e300), E(-1e300), E(inf), E(-inf), E(inf) - E(inf)}) {
        EXPECT_TRUE(FailsWith([v] { RoundToPixel(v); }, MsgRangeError)) << static_cast<double>(v);
    }
}

}  // namespace
}  // namespace kinji
