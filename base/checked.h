#pragma once

#include <cstdint>

namespace kinji {

// 32-bit integer arithmetic that fails instead of wrapping.
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);
std::int32_t CheckedSub(std::int32_t a, std::int32_t b);
std::int32_t CheckedNeg(std::int32_t a);
std::int32_t CheckedMul(std::int32_t a, std::int32_t b);
// Truncates toward zero; a zero divisor fails with the divide message.
std::int32_t CheckedDiv(std::int32_t a, std::int32_t b);

// The value of a bounded variable: fails with the range message outside lo..hi.
template <typename T>
T RangeChecked(std::int64_t value, std::int64_t lo, std::int64_t hi);

void FailRange();

template <typename T>
T RangeChecked(std::int64_t value, std::int64_t lo, std::int64_t hi) {
    if (value < lo || value > hi) FailRange();
    return static_cast<T>(value);
}

}  // namespace kinji
