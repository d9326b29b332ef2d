#pragma once

// Test support: asserts that a call fails with exactly the given message.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/failure.h"

namespace kinji {

template <typename Call>
::testing::AssertionResult FailsWith(Call&& call, std::string_view message) {
    try {
        call();
    } catch (const Failure& failure) {
        if (failure.Message() == message) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "failed with '" << failure.Message() << "'";
    }
    return ::testing::AssertionFailure() << "did not fail";
}

}  // namespace kinji
