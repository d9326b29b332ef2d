#pragma once

#include <functional>
#include <string>

#include "app/form_face.h"

namespace kinji {

// The text of the error box: the message with "." appended unless its last character sorts at
// or before ".".
std::string FailureBoxText(const std::string& message);

// Runs one command. A failure ends it at once and keeps what it did; the face shows the failure
// over it. Either way the face then shows the picture.
void RunCommand(TFormFace& face, const std::function<void()>& command);

}  // namespace kinji
