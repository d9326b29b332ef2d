/*
 * Checks KansuuValue for each function number: the values returned at and beyond the poles, the
 * exact place where the guards switch, ordinary values, and overflow of the exponential. The
 * function is chosen through the global KansuuNo, so the tests go through Value, which sets it
 * before each call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/expect_failure.h"
#include "base/extended.h"
#include "series/series.h"

namespace kinji {
namespace {

// KansuuNo keeps the last number after the call; a direct call of KansuuValue would use whatever
// was set before.
double Value(int no, double x) {
    KansuuNo = static_cast<std::uint8_t>(no);
    return KansuuValue(x);
}

TEST(KansuuValue, GuardsAndSentinels) {
    const double below = std::nextafter(1.0, 0.0);
    const double above = std::nextafter(1.0, 2.0);
    struct Case {
        int no;
        double x;
        double expected;
    };
    const Case cases[] = {
        {1, 1.0, 1000.0},
        {1, 1.0005, -1000.0},
        {1, 0.9995, 1000.0},
        {1, 0.99901, 1000.0},
        {1, 1.00099, -1000.0},
        {1, 2.0, -1.0},
        {1, 0.0, 1.0},
        {1, 0.5, 2.0},
        {2, 1.0, 0.0},
        {2, above, -1000.0},
        {2, 0.0, 1.0},
        {2, -3.0, 2.0},
        {4, 1.0, -1000.0},
        {4, 0.9999, -1000.0},
        {4, 0.0, 0.0},
        {8, 1.0, 0.0},
        {8, -1.0, 0.0},
        {8, 1.1, -1000.0},
        {8, -std::nextafter(1.0, 2.0), -1000.0},
        {8, 0.0, 1.0},
        {3, 0.0, 1.0},
        {5, 0.0, 0.0},
        {6, 0.0, 1.0},
        {7, 0.0, 0.0},
        {0, 5.0, 0.0},
        {0, -123.0, 0.0},
        {9, 0.5, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Value(c.no, c.x), c.expected) << "function " << c.no << " at " << c.x;
    }
    // Just below 1 the root is tiny, about 1e-8, but must not fall to 0 or to the sentinel.
    EXPECT_GT(Value(2, below), 0.0);
}

// The guards test the extended difference 1 - x, so the doubles nearest 0.999 and 1.001 (whose
// differences from 1 are 0.001 + 8.9e-19 and 0.001 - 1.1e-16) fall on opposite sides.
TEST(KansuuValue, ThresholdsAreTestedOnTheExtendedDifference) {
    EXPECT_EQ(Value(1, 0.999), static_cast<double>(Extended(1) / (Extended(1) - 0.999)));
    // The difference is a little over 0.001, so the quotient is computed and falls just short of
    // the sentinel 1000.
    EXPECT_LT(Value(1, 0.999), 1000.0);
    EXPECT_EQ(Value(1, 1.001), -1000.0);
    EXPECT_EQ(Value(1, 1.0011), static_cast<double>(Extended(1) / (Extended(1) - 1.0011)));
    // 1 - 0.9999 is 0.0001 - 1.1e-20 in extended precision: guarded.
    EXPECT_EQ(Value(4, 0.9999), -1000.0);
    // One double lower, the difference from 1 grows by about 1.1e-16 and passes 0.0001, so the
    // logarithm is computed.
    const double inside = std::nextafter(0.9999, 0.0);
    EXPECT_EQ(Value(4, inside),
              static_cast<double>(std::log((Extended(1) - inside).ToLongDouble())));
}

TEST(KansuuValue, ExactValues) {
    // The expected values are computed in double and KansuuValue works in a wider format, so a few
    // units in the last place are allowed.
    EXPECT_DOUBLE_EQ(Value(3, 1.0), std::exp(1.0));
    EXPECT_DOUBLE_EQ(Value(4, -1.0), std::log(2.0));
    EXPECT_DOUBLE_EQ(Value(5, 2.0), std::sin(2.0));
    EXPECT_DOUBLE_EQ(Value(6, 2.0), std::cos(2.0));
    EXPECT_DOUBLE_EQ(Value(7, 1e9), std::atan(1e9));
    EXPECT_DOUBLE_EQ(Value(8, 0.5), std::sqrt(0.75));
    EXPECT_DOUBLE_EQ(Value(2, 0.75), 0.5);
}

TEST(KansuuValue, ExponentialBeyondTheDoubleRangeFails) {
    // The largest double is about 1.8e308: exp(709) is about 8.2e307 and fits, exp(710) is about
    // 2.2e308 and does not. Underflow is no failure and gives 0.
    EXPECT_TRUE(std::isfinite(Value(3, 709.0)));
    EXPECT_TRUE(FailsWith([] { Value(3, 710.0); }, MsgFloatOverflow));
    EXPECT_EQ(Value(3, -1e6), 0.0);
}

}  // namespace
}  // namespace kinji
