#pragma once

#include <QString>
#include <functional>
#include <string>

namespace kinji {

// Shows a failure's text to the user; the default is the modal error box.
using FailureDisplay = std::function<void(const QString& text)>;

// The default display: a modal error box with a stop icon, one OK button and the text as it is
// (never read as markup), titled with the program file's name.
void ShowErrorBox(const QString& text);

// The text of the error box: the message with "." appended unless its last character sorts at
// or before ".".
QString FailureBoxText(const std::string& message);

// Replaces the display (tests record instead of opening a modal box); returns the previous one.
FailureDisplay SetFailureDisplay(FailureDisplay display);

// Runs one command; a failure ends it at once and keeps what it did. Before the failure is shown,
// showDone puts what the command did so far on screen, so that it stands behind the error box.
void RunCommand(const std::function<void()>& command, const std::function<void()>& showDone = {});

}  // namespace kinji
