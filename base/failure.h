#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace kinji {

// A failure aborts the command in progress; its message (UTF-8) is what the user sees.
// The message is kept whole: a rejected text may hold a NUL, which what() would cut off.
class Failure : public std::runtime_error {
  public:
    explicit Failure(std::string message)
        : std::runtime_error(message), message_(std::move(message)) {}
    const std::string& Message() const { return message_; }

  private:
    std::string message_;
};

inline constexpr std::string_view MsgRangeError = "範囲チェックエラー";
inline constexpr std::string_view MsgZeroDivide = "ゼロによる除算";
inline constexpr std::string_view MsgIntOverflow = "整数オーバーフロー";
inline constexpr std::string_view MsgFloatOverflow = "浮動小数点オーバーフロー";
inline constexpr std::string_view MsgInvalidFloat = "無効な浮動小数点演算";
// What no command fails with by itself: the memory ran out, or the program went wrong.
inline constexpr std::string_view MsgOutOfMemory = "メモリ不足";
inline constexpr std::string_view MsgInternalError = "内部エラー";

// "'%s' は整数ではありません" with the rejected text in place of %s.
std::string NotIntegerMessage(std::string_view text);

[[noreturn]] void Fail(std::string_view message);

}  // namespace kinji
