/*
 * Builds the message that quotes a rejected text, and throws Failure carrying a given message.
 */
#include "base/failure.h"

namespace kinji {

std::string NotIntegerMessage(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' は整数ではありません";
    return message;
}

void Fail(std::string_view message) { throw Failure(std::string(message)); }

}  // namespace kinji
