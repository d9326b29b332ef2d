// Fuzz target for the integer conversion of texts: whatever the bytes, the conversion returns the
// value that the grammar below gives, or fails with the conversion message holding the text.
// The grammar is stated again here, independently, as a regular expression.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "base/failure.h"
#include "base/str_to_int.h"

namespace {

// Texts longer than this only repeat digits; the regex engine recurses per character.
constexpr std::size_t kMaxLength = 128;

std::optional<std::int64_t> GrammarValue(const std::string& text) {
    static const std::regex grammar("^ *([+-]?)(?:(\\$|x|X|0x|0X)([0-9A-Fa-f]+)|([0-9]+))$");
    std::smatch m;
    if (!std::regex_match(text, m, grammar)) return std::nullopt;
    const bool hex = m[2].matched;
    std::string digits = hex ? m[3].str() : m[4].str();
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 10) return std::nullopt;
    const std::int64_t magnitude =
        digits.empty() ? 0 : static_cast<std::int64_t>(std::stoull(digits, nullptr, hex ? 16 : 10));
    const std::int64_t value = m[1].str() == "-" ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxLength) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int64_t> expected = GrammarValue(text);
    try {
        const std::int32_t value = kinji::StrToInt(text);
        if (!expected || *expected != value) std::abort();
    } catch (const kinji::Failure& failure) {
        if (expected || failure.Message() != "'" + text + "' は整数ではありません") std::abort();
    }
    return 0;
}
