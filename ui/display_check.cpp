/*
 * Tells from the environment and the arguments whether a display or platform is named, and can
 * make Qt's fatal messages end the program with status 1. Each switch on needs a switch off before
 * the next, since a second one would store ExitOnFatal as the handler it forwards to.
 */
#include "ui/display_check.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kinji {

namespace {

bool IsSet(const Environment& environment, const char* name) {
    const char* value = environment(name);
    // A variable set to an empty text counts as not set.
    return value != nullptr && *value != '\0';
}

bool ChoosesPlatform(std::span<const char* const> args) {
    // Skips the program name; the guard keeps subspan within an empty list.
    for (const char* const arg : args.subspan(args.empty() ? 0 : 1)) {
        if (std::string_view(arg) == "-platform") return true;
    }
    return false;
}

QtMessageHandler& PreviousHandler() {
    static QtMessageHandler previous = nullptr;
    return previous;
}

void ExitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        PreviousHandler()(type, context, message);
        return;
    }
    std::fprintf(stderr, "kinji: %s\n", qPrintable(message));
    // _Exit runs no exit handlers and need not flush streams, so the message is flushed first.
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

std::optional<std::string> MissingDisplayMessage(std::span<const char* const> args,
                                                 const Environment& environment) {
    if (IsSet(environment, "DISPLAY") || IsSet(environment, "WAYLAND_DISPLAY") ||
        IsSet(environment, "QT_QPA_PLATFORM") || ChoosesPlatform(args)) {
        return std::nullopt;
    }
    return "kinji: needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY is set\n";
}

void ExitOnFatalMessages(bool on) {
    if (on) {
        PreviousHandler() = qInstallMessageHandler(ExitOnFatal);
    } else {
        qInstallMessageHandler(PreviousHandler());
    }
}

}  // namespace kinji
