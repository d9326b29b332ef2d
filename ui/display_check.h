#pragma once

// What the program says, before and while it connects to the window system, when there is no
// display to show its window on.

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace kinji {

// Reads an environment variable; null when it is not set.
using Environment = std::function<const char*(const char* name)>;

// The line to print before ending with status 1 when no display is named: neither DISPLAY nor
// WAYLAND_DISPLAY is set and no platform is chosen (QT_QPA_PLATFORM, -platform). Nothing when one
// is named; whether it can be reached is for Qt to find out.
std::optional<std::string> MissingDisplayMessage(std::span<const char* const> args,
                                                 const Environment& environment);

// While on, a fatal message from Qt (a display that is named but cannot be reached) is printed
// and ends the program with status 1, instead of an abort and its core dump.
void ExitOnFatalMessages(bool on);

}  // namespace kinji
