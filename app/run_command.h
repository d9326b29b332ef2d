#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/form_face.h"
#include "base/failure.h"

namespace kinji {

// The text of the error box: the message with "." appended unless its last character sorts at
// or before ".".
std::string FailureBoxText(const std::string& message);
// In a catch block, the error box's text for whatever is caught: a failure's message, or what went
// wrong where no command fails by itself (the memory ran out, or the program went wrong).
std::string CaughtText();

// How a command ended, shown: done hears the failure's message (or an empty text), then the face
// shows the failure, if any, and the picture.
void EndCommand(TFormFace& face, const std::optional<std::string>& failed,
                const std::function<void(const std::string& failure)>& done);

// Runs one command. A failure ends it at once and keeps what it did; the face shows the failure
// over it. Either way the face then shows the picture. Before the face shows anything, done hears
// how the command ended: the failure's message, or an empty text.
// The command is called directly, never through a pointer: in WebKit's first tier an exception
// that leaves a function called through a pointer passes the nearest handler by, and the failure
// would skip this one and end the whole action instead.
template <class Command>
void RunCommand(TFormFace& face, const Command& command,
                const std::function<void(const std::string& failure)>& done = {}) {
    std::optional<std::string> failed;
    try {
        command();
    } catch (const Failure& failure) {
        failed = failure.Message();
    }
    EndCommand(face, failed, done);
}

}  // namespace kinji
