#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/expect_failure.h"
#include "series/series.h"

namespace kinji {
namespace {

class KinjiValueTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { MakeKeisuu(); }

    static double Value(int no, int n, double x) {
        KansuuNo = static_cast<std::uint8_t>(no);
        Kousuu = static_cast<std::uint8_t>(n);
        return KinjiValue(x);
    }
};

TEST_F(KinjiValueTest, IndexZero) {
    for (const double x : {-3.5, 0.0, 0.25, 7.0}) {
        EXPECT_EQ(Value(1, 0, x), 1.0);
        EXPECT_EQ(Value(4, 0, x), 0.0);
        EXPECT_EQ(Value(5, 0, x), x);
        EXPECT_EQ(Value(7, 0, x), x);
        EXPECT_EQ(Value(6, 0, x), 1.0);
        EXPECT_EQ(Value(8, 0, x), 1.0);
    }
}

TEST_F(KinjiValueTest, SmallPartialSums) {
    EXPECT_EQ(Value(1, 1, 2.0), 3.0);
    EXPECT_EQ(Value(3, 2, 2.0), 5.0);
    EXPECT_EQ(Value(4, 2, 2.0), -4.0);
    EXPECT_EQ(Value(5, 1, 2.0), 2.0 - 8.0 / 6.0);
    EXPECT_EQ(Value(6, 1, 2.0), -1.0);
    EXPECT_EQ(Value(2, 2, 1.0), 1.0 - 0.5 - 0.125);
}

// The running value freezes at the first step whose magnitude reaches 1000.
TEST_F(KinjiValueTest, FreezeRule) {
    EXPECT_EQ(Value(1, 50, 2.0), 1023.0);
    // 1, -1, 3, -5, 11, ..., 683, -1365: the first of magnitude 1000 or more.
    EXPECT_EQ(Value(1, 50, -2.0), -1365.0);
    // 1, then exactly 1000: frozen there, the remaining terms are not added.
    EXPECT_EQ(Value(1, 50, 999.0), 1000.0);
    EXPECT_EQ(Value(1, 50, 1.0), 51.0);
    const double e10 = Value(3, 50, 10.0);
    EXPECT_GE(e10, 1000.0);
    EXPECT_LT(e10, 3000.0);
    // Functions 5 and 7 multiply by x also after freezing.
    const double frozen = Value(7, 50, 3.0);
    EXPECT_GE(std::fabs(frozen / 3.0), 1000.0);
    EXPECT_LT(std::fabs(frozen / 3.0), 1000.0 * 9.0 + 1.0);
}

TEST_F(KinjiValueTest, AgreesWithTheFunctionsWhereTheSeriesConverge) {
    EXPECT_EQ(Value(3, 50, 1.0), std::exp(1.0));
    EXPECT_NEAR(Value(5, 50, 10.0), std::sin(10.0), 1e-12);
    EXPECT_EQ(Value(8, 50, 0.5), std::sqrt(0.75));
    EXPECT_NEAR(Value(6, 50, 3.0), std::cos(3.0), 1e-15);
    EXPECT_NEAR(Value(7, 50, 0.5), std::atan(0.5), 1e-15);
    EXPECT_NEAR(Value(4, 50, -0.5), std::log(1.5), 1e-15);
    EXPECT_NEAR(Value(2, 50, 0.5), std::sqrt(0.5), 1e-15);
}

TEST_F(KinjiValueTest, NoFunctionSelectedYieldsZero) {
    for (const int n : {0, 7, 50}) {
        EXPECT_EQ(Value(0, n, 3.0), 0.0);
        EXPECT_EQ(Value(0, n, -1e300), 0.0);
    }
}

TEST_F(KinjiValueTest, OverflowFailsInsteadOfReturningInfinity) {
    // Only the square of x can leave the double range before the running value freezes.
    EXPECT_TRUE(FailsWith([] { Value(6, 1, 1e200); }, MsgFloatOverflow));
    EXPECT_TRUE(FailsWith([] { Value(5, 1, 1e150); }, MsgFloatOverflow));
    EXPECT_TRUE(FailsWith([] { Value(1, 51, 0.0); }, MsgRangeError));
}

// Every function at degrees that freeze early, late or never, over a sweep much wider than the
// series converge in, and an odd count of points.
TEST_F(KinjiValueTest, ManyAtOnceEqualOneAtATime) {
    std::vector<double> xs;
    for (double x = -7.0; x <= 7.0; x += 0.00731) xs.push_back(x);
    xs.insert(xs.end(), {0.0, -0.0, 1.0, -1.0, 999.0, 1e-300, 5e-324, -2.0});
    if (xs.size() % 2 == 0) xs.push_back(0.5);
    for (int no = 0; no <= KansuuCount; ++no) {
        for (const int n : {0, 1, 2, 9, 30, 50}) {
            std::vector<double> ys(xs.size(), -1.0);
            KansuuNo = static_cast<std::uint8_t>(no);
            Kousuu = static_cast<std::uint8_t>(n);
            ASSERT_EQ(KinjiValues(xs, ys), xs.size()) << no << " " << n;
            for (std::size_t k = 0; k < xs.size(); ++k) {
                ASSERT_EQ(ys[k], Value(no, n, xs[k])) << no << " " << n << " " << xs[k];
            }
        }
    }
}

TEST_F(KinjiValueTest, ManyAtOnceStopBeforeThePointThatFails) {
    const std::vector<double> xs = {1.0, 2.0, 3.0, 4.0, 5.0, 1e200, 6.0};
    std::vector<double> ys(xs.size(), -1.0);
    KansuuNo = 6;
    Kousuu = 1;
    EXPECT_EQ(KinjiValues(xs, ys), 5u);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(ys[k], Value(6, 1, xs[k]));
    EXPECT_EQ(ys[5], -1.0);

    Kousuu = 51;
    EXPECT_EQ(KinjiValues(xs, ys), 0u);
}

}  // namespace
}  // namespace kinji
