/*
 * Parse strips spaces, a sign and a base prefix in that order, then folds the digits into a 64-bit
 * magnitude. Errors of shape or range come back as an empty optional, which StrToInt turns into
 * the failure.
 */
#include "base/str_to_int.h"

#include <optional>

#include "base/failure.h"

namespace kinji {

namespace {

std::optional<int> DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    // In base 10 the letters' values 10 to 15 are refused here, as is the -1 of a character that
    // is no digit.
    if (v < 0 || v >= base) return std::nullopt;
    return v;
}

// Length of the hexadecimal prefix at the start of rest, 0 when the number is decimal.
std::size_t HexPrefixLength(std::string_view rest) {
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) return 1;
    if (rest.starts_with("0x") || rest.starts_with("0X")) return 2;
    return 0;
}

std::optional<std::int32_t> Parse(std::string_view text) {
    std::string_view rest = text;
    while (rest.starts_with(' ')) rest.remove_prefix(1);
    bool negative = false;
    if (rest.starts_with('-') || rest.starts_with('+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    const std::size_t prefix = HexPrefixLength(rest);
    const int base = prefix > 0 ? 16 : 10;
    rest.remove_prefix(prefix);
    // Without this, "", "-" and "$" would skip the loop and convert to 0.
    if (rest.empty()) return std::nullopt;

    // The magnitude is gathered in 64 bits; it may reach 2^31 only for a negative number.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (const char c : rest) {
        const std::optional<int> digit = DigitValue(c, base);
        if (!digit) return std::nullopt;
        magnitude = magnitude * base + *digit;
        // Checked after each digit, so the next multiplication starts from at most 2^31 and cannot
        // overflow, however long the text.
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
    const std::optional<std::int32_t> value = Parse(text);
    if (!value) Fail(NotIntegerMessage(text));
    return *value;
}

}  // namespace kinji
