/*
 * Turns the program's arguments into a reply text: the first one that asks for help or the version
 * decides it, and without one the result is empty.
 */
#include "ui/command_line.h"

#include <string_view>

namespace kinji {

namespace {

// The project version, handed over by the build.
constexpr std::string_view kVersion = KINJI_VERSION;

constexpr std::string_view kHelp =
    "Usage: kinji [--help | --version] [Qt option...]\n"
    "Draws one of eight elementary functions on a grid together with a partial sum\n"
    "of its power series about 0, in one Japanese window, and raises the degree of\n"
    "the partial sum one step at a time.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Any other argument is passed on to Qt, for example:\n"
    "  -platform NAME  the window system plugin: xcb, wayland or offscreen\n"
    "  -style NAME     the widget style, such as Fusion\n"
    "\n"
    "Environment: DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM, QT_SCALE_FACTOR.\n"
    "See kinji(1) for the controls and the messages.\n";

bool AsksForHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

bool AsksForVersion(std::string_view arg) { return arg == "--version"; }

}  // namespace

std::string HelpText() { return std::string(kHelp); }

std::string VersionText() {
    // The version becomes a std::string first because + cannot join a literal to a string_view.
    return "kinji " + std::string(kVersion) +
           "\n"
           "Copyright (c) 2026 kinji developers\n"
           "This is free software under the MIT licence; there is NO WARRANTY.\n";
}

// Each pointer must be a terminated string, so the null that ends argv has to stay outside the
// span.
std::optional<std::string> CommandLineReply(std::span<const char* const> args) {
    // Skips the program name; an empty span has none, and subspan(1) on it would be undefined.
    for (const char* const arg : args.subspan(args.empty() ? 0 : 1)) {
        // Order decides: "kinji --version -h" replies with the version.
        if (AsksForHelp(arg)) return HelpText();
        if (AsksForVersion(arg)) return VersionText();
    }
    return std::nullopt;
}

}  // namespace kinji
