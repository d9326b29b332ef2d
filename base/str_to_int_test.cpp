/*
 * One table drives both outcomes of StrToInt: a row with a value must convert to it, and a row
 * without one must fail with the message for its own text. The table takes that message from
 * NotIntegerMessage, so a separate test compares its wording with a literal.
 */
#include "base/str_to_int.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/expect_failure.h"

namespace kinji {
namespace {

struct Case {
    // A std::string, so that the last row can hold a null character after its digit.
    std::string text;
    std::optional<std::int32_t> value;  // nullopt: rejected
};

// Hexadecimal digits give a magnitude, not a bit pattern: "$80000000" is 2^31 and is rejected,
// while "-0X80000000" fits exactly.
const Case kCases[] = {
    {"100", 100},
    {"0", 0},
    {"-0", 0},
    {"+29", 29},
    {"   -100", -100},
    {"007", 7},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"$10", 16},
    {"-$10", -16},
    {"+$ff", 255},
    {"x1F", 31},
    {"X1f", 31},
    {"0x7fffffff", 2147483647},
    {"-0X80000000", -2147483647 - 1},
    {"$0000000000000001", 1},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"$80000000", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"", std::nullopt},
    {" ", std::nullopt},
    {" 12 ", std::nullopt},
    {"12 ", std::nullopt},
    {"1 2", std::nullopt},
    {"\t12", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"+-1", std::nullopt},
    {"- 1", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"x", std::nullopt},
    {"$-1", std::nullopt},
    {"0x0x1", std::nullopt},
    {"12a", std::nullopt},
    {"1e3", std::nullopt},
    {"1.0", std::nullopt},
    {"１００", std::nullopt},
    {std::string("1\0", 2), std::nullopt},
};

TEST(StrToInt, AcceptsAndRejectsTexts) {
    for (const Case& c : kCases) {
        if (c.value) {
            EXPECT_EQ(StrToInt(c.text), *c.value) << "'" << c.text << "'";
        } else {
            EXPECT_TRUE(FailsWith([&] { StrToInt(c.text); }, NotIntegerMessage(c.text)))
                << "'" << c.text << "'";
        }
    }
}

TEST(StrToInt, MessageHoldsTheText) {
    EXPECT_EQ(NotIntegerMessage("１００"), "'１００' は整数ではありません");
}

}  // namespace
}  // namespace kinji
