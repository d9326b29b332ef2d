#pragma once

#include <cstdint>
#include <string_view>

namespace kinji {

// The run time's integer conversion of a text: optional leading spaces, an optional sign, then
// decimal digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X"; nothing may follow
// the digits. An empty text, a text of another shape or a value outside the 32-bit range fails
// with the conversion message holding the text.
std::int32_t StrToInt(std::string_view text);

}  // namespace kinji
