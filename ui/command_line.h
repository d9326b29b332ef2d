#pragma once

// The two options that kinji answers itself, on the terminal and without a window: --help and
// --version. They are read before any window system is touched, so they work with no display.

#include <optional>
#include <span>
#include <string>

namespace kinji {

// The text of --help and of --version, each ending in a newline.
std::string HelpText();
std::string VersionText();

// What to print and then exit with status 0 for, given main's arguments (program name first):
// the text of the first --help (or -h) or --version among them; nothing when neither is there.
// Every other argument, Qt's own options included, is left to QApplication as it is.
std::optional<std::string> CommandLineReply(std::span<const char* const> args);

}  // namespace kinji
