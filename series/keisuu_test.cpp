/*
 * Checks the coefficient table that MakeKeisuu fills, in three ways: the first entries against
 * known fractions, the recurrences bit for bit, and two rows against exact factorials. The table
 * is global and is built once for the suite; the tests only read it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "base/extended.h"
#include "series/series.h"

namespace kinji {
namespace {

// Takes rows counted from 1 and columns from 0, as the table is laid out.
double Entry(int row, int column) { return Keisuu[(row - 1) * KeisuuColumns + column]; }

class KeisuuTest : public ::testing::Test {
  protected:
    // Runs once, before the first test of the suite.
    static void SetUpTestSuite() { MakeKeisuu(); }
};

TEST_F(KeisuuTest, FirstEntriesOfTheRows) {
    struct Case {
        int row;
        std::vector<double> head;
    };
    const Case cases[] = {
        {1, {1, 1, 1, 1}},
        {2, {1, -1.0 / 2, -1.0 / 8, -1.0 / 16, -5.0 / 128}},
        {3, {1, 1, 1.0 / 2, 1.0 / 6, 1.0 / 24}},
        {4, {0, -1, -1.0 / 2, -1.0 / 3, -1.0 / 4}},
        {5, {1, -1.0 / 6, 1.0 / 120}},
        {6, {1, -1.0 / 2, 1.0 / 24}},
        {7, {1, -1.0 / 3, 1.0 / 5, -1.0 / 7}},
        {8, {1, -1.0 / 2, -1.0 / 8, -1.0 / 16, -5.0 / 128}},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < c.head.size(); ++i) {
            // Exact equality holds although most entries come from a chain of rounded steps: each
            // of these ends on the double nearest its fraction.
            EXPECT_EQ(Entry(c.row, static_cast<int>(i)), c.head[i]) << c.row << "," << i;
        }
    }
    EXPECT_EQ(Entry(1, 50), 1.0);
    EXPECT_EQ(Entry(4, 50), static_cast<double>(Extended(-1) / 50));
    // Column 50 is even, so the sign is positive, and the divisor is 2 * 50 + 1 = 101.
    EXPECT_EQ(Entry(7, 50), static_cast<double>(Extended(1) / 101));
}

// Every entry as the recurrences give it: the previous stored double times the integer factor,
// divided by the integer divisor, both in extended precision, rounded once when stored.
TEST_F(KeisuuTest, RecurrencesBitForBit) {
    struct Recurrence {
        int row;
        int first;
        std::int32_t (*factor)(std::int32_t i);
        std::int32_t (*divisor)(std::int32_t i);
    };
    // Only rows whose entries build on the one before are listed. Row 2 starts at 2 because its
    // first two entries are set by hand.
    const Recurrence recurrences[] = {
        {2, 2, [](std::int32_t i) { return 2 * i - 3; }, [](std::int32_t i) { return 2 * i; }},
        {3, 1, [](std::int32_t) { return 1; }, [](std::int32_t i) { return i; }},
        {5, 1, [](std::int32_t) { return -1; }, [](std::int32_t i) { return 2 * i * (2 * i + 1); }},
        {6, 1, [](std::int32_t) { return -1; }, [](std::int32_t i) { return 2 * i * (2 * i - 1); }},
    };
    for (const Recurrence& r : recurrences) {
        for (int i = r.first; i <= KousuuMax; ++i) {
            // Starting from the stored entry, not from a value carried along here, repeats the
            // rounding to double at each step.
            const double expected =
                static_cast<double>(Extended(r.factor(i)) * Entry(r.row, i - 1) / r.divisor(i));
            ASSERT_EQ(Entry(r.row, i), expected) << r.row << "," << i;
        }
    }
    // Row 8 starts at index 7 * KeisuuColumns and must equal row 2 in every bit.
    EXPECT_EQ(std::memcmp(&Keisuu[KeisuuColumns], &Keisuu[7 * KeisuuColumns],
                          KeisuuColumns * sizeof(double)),
              0);
}

// The rounding of each step compounds, but the rows stay within a few ulps of the exact
// coefficients 1/i! and (-1)^i/(2i+1)!.
TEST_F(KeisuuTest, CloseToTheExactCoefficients) {
    long double factorial = 1;
    for (int i = 1; i <= KousuuMax; ++i) {
        factorial *= i;
        // Multiplying by the factorial brings the entry to about 1, so the tolerance is a relative
        // one, about 45 units in the last place of 1.
        EXPECT_NEAR(Entry(3, i) * factorial, 1.0, 1e-14) << i;
    }
    long double oddFactorial = 1;
    for (int i = 1; i <= 20; ++i) {
        // Takes (2i-1)! to (2i+1)!: 6 for i = 1, then 6 * 4 * 5 = 120 for i = 2.
        oddFactorial *= (2 * i) * (2 * i + 1);
        EXPECT_NEAR(Entry(5, i) * oddFactorial, i % 2 ? -1.0 : 1.0, 1e-14) << i;
    }
}

}  // namespace
}  // namespace kinji
