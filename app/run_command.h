#pragma once

#include <functional>
#include <string>

#include "app/form_face.h"

namespace kinji {

// The text of the error box: the message with "." appended unless its last character sorts at
// or before ".".
std::string FailureBoxText(const std::string& message);
// In a catch block, the error box's text for whatever is caught: a failure's message, or what went
// wrong where no command fails by itself (the memory ran out, or the program went wrong).
std::string CaughtText();

// Runs one command. A failure ends it at once and keeps what it did; the face shows the failure
// over it. Either way the face then shows the picture. Before the face shows anything, done hears
// how the command ended: the failure's message, or an empty text.
void RunCommand(TFormFace& face, const std::function<void()>& command,
                const std::function<void(const std::string& failure)>& done = {});

}  // namespace kinji
