/*
 * Checks RoundToPixel for long double on chosen ties and range edges, on a sweep against
 * nearbyintl, and on inputs that must fail with the range message.
 */
#include "base/pixel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/expect_failure.h"

namespace kinji {
namespace {

TEST(RoundToPixel, NearestWithTiesToEven) {
    struct Case {
        long double in;
        std::int32_t out;
    };
    // The two inputs 10^-17 away from one half need the long double literals: as doubles both
    // would become 0.5, and the upper one would then give 0 instead of 1.
    const Case cases[] = {
        {0.5L, 0},
        {1.5L, 2},
        {2.5L, 2},
        {-0.5L, 0},
        {-1.5L, -2},
        {-2.5L, -2},
        {230.5L, 230},
        {510.5L, 510},
        {0.49999999999999999L, 0},
        {0.50000000000000001L, 1},
        {-7.7L, -8},
        {2147483647.4L, 2147483647},
        {-2147483648.5L, -2147483648},
        {-2147483647.5L, -2147483648},
        {-2147483646.5L, -2147483646},
        {2147483646.5L, 2147483646},
        {-1.0L, -1},
        {1e-4000L, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundToPixel(c.in), c.out) << static_cast<double>(c.in);
}

TEST(RoundToPixel, AgreesWithTheLibraryOnASweep) {
    for (long double v = -3000.0L; v < 3000.0L; v += 0.125L) {
        ASSERT_EQ(RoundToPixel(v), static_cast<std::int32_t>(std::nearbyintl(v)))
            << static_cast<double>(v);
    }
}

TEST(RoundToPixel, BeyondTheInt32RangeFails) {
    const long double inf = std::numeric_limits<long double>::infinity();
    // The bounds differ: 2147483647.5 itself must fail, whereas -2147483648.5 still rounds to
    // -2^31, so the low side starts at .51.
    for (const long double v :
         {2147483647.5L, 2147483648.0L, -2147483648.51L, -2147483649.0L, 1e300L, -1e300L, inf, -inf,
          std::numeric_limits<long double>::quiet_NaN()}) {
        EXPECT_TRUE(FailsWith([v] { RoundToPixel(v); }, MsgRangeError)) << static_cast<double>(v);
    }
}

}  // namespace
}  // namespace kinji
