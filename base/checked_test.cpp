/*
 * Holds the checked arithmetic to the edges of the 32-bit range: results that just fit come back
 * exactly, and those one step past fail with the message for their cause.
 */
#include "base/checked.h"

#include <gtest/gtest.h>

#include <climits>

#include "base/expect_failure.h"

namespace kinji {
namespace {

TEST(Checked, ResultsInsideTheRange) {
    EXPECT_EQ(CheckedAdd(INT_MAX - 1, 1), INT_MAX);
    EXPECT_EQ(CheckedSub(INT_MIN + 1, 1), INT_MIN);
    EXPECT_EQ(CheckedNeg(INT_MAX), -INT_MAX);
    // The product is exactly -2^31, which fits; the same factors with a positive sign give 2^31,
    // one past INT_MAX, and fail below.
    EXPECT_EQ(CheckedMul(-65536, 32768), INT_MIN);
    // -3.5 truncates to -3, where rounding down would give -4.
    EXPECT_EQ(CheckedDiv(7, -2), -3);
    EXPECT_EQ(CheckedDiv(-7, 2), -3);
    EXPECT_EQ(CheckedDiv(INT_MIN, 1), INT_MIN);
    EXPECT_EQ(CheckedDiv(INT_MAX, -1), -INT_MAX);
}

TEST(Checked, OverflowFails) {
    EXPECT_TRUE(FailsWith([] { CheckedAdd(INT_MAX, 1); }, MsgIntOverflow));
    EXPECT_TRUE(FailsWith([] { CheckedSub(INT_MIN, 1); }, MsgIntOverflow));
    EXPECT_TRUE(FailsWith([] { CheckedNeg(INT_MIN); }, MsgIntOverflow));
    EXPECT_TRUE(FailsWith([] { CheckedMul(65536, 32768); }, MsgIntOverflow));
    EXPECT_TRUE(FailsWith([] { CheckedDiv(INT_MIN, -1); }, MsgIntOverflow));
}

TEST(Checked, ZeroDivisorFails) {
    EXPECT_TRUE(FailsWith([] { CheckedDiv(0, 0); }, MsgZeroDivide));
    EXPECT_TRUE(FailsWith([] { CheckedDiv(5, 0); }, MsgZeroDivide));
}

TEST(Checked, RangeCheckedAssignment) {
    EXPECT_EQ(RangeChecked<std::uint8_t>(8, 1, 8), 8);
    EXPECT_EQ(RangeChecked<std::uint8_t>(1, 1, 8), 1);
    EXPECT_TRUE(FailsWith([] { RangeChecked<std::uint8_t>(0, 1, 8); }, MsgRangeError));
    EXPECT_TRUE(FailsWith([] { RangeChecked<std::uint8_t>(9, 1, 8); }, MsgRangeError));
    EXPECT_TRUE(FailsWith([] { RangeChecked<std::uint8_t>(-1, 0, 50); }, MsgRangeError));
    // 261 cast to eight bits would be 5, inside 0..50, so this fails only because the range is
    // checked before the cast.
    EXPECT_TRUE(FailsWith([] { RangeChecked<std::uint8_t>(256 + 5, 0, 50); }, MsgRangeError));
}

}  // namespace
}  // namespace kinji
