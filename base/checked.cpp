/*
 * Does the arithmetic with the compiler's overflow builtins and turns their flag into a failure,
 * so a wrapped result is never returned.
 */
#include "base/checked.h"

#include "base/failure.h"

namespace kinji {

namespace {

void FailIf(bool overflowed) {
    if (overflowed) Fail(MsgIntOverflow);
}

}  // namespace

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    FailIf(__builtin_add_overflow(a, b, &r));
    return r;
}

std::int32_t CheckedSub(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    FailIf(__builtin_sub_overflow(a, b, &r));
    return r;
}

std::int32_t CheckedNeg(std::int32_t a) { return CheckedSub(0, a); }

std::int32_t CheckedMul(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    FailIf(__builtin_mul_overflow(a, b, &r));
    return r;
}

std::int32_t CheckedDiv(std::int32_t a, std::int32_t b) {
    if (b == 0) Fail(MsgZeroDivide);
    // INT_MIN / -1 does not fit in 32 bits and is undefined in C++; negating through CheckedSub
    // makes it fail as an overflow.
    if (b == -1) return CheckedNeg(a);
    return a / b;
}

void FailRange() { Fail(MsgRangeError); }

}  // namespace kinji
