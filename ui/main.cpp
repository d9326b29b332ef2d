#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "ui/command_line.h"
#include "ui/display_check.h"
#include "ui/form_main_window.h"

int main(int argc, char* argv[]) {
    const std::span<const char* const> args(argv, static_cast<std::size_t>(argc));
    if (const auto reply = kinji::CommandLineReply(args)) {
        return std::fputs(reply->c_str(), stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    }
    // Qt would abort without a display: say so and stop before it is asked for a window.
    if (const auto missing = kinji::MissingDisplayMessage(args, std::getenv)) {
        std::fputs(missing->c_str(), stderr);
        return 1;
    }
    kinji::ExitOnFatalMessages(true);
    QApplication app(argc, argv);
    kinji::ExitOnFatalMessages(false);
    // Names the desktop entry, so that a Wayland desktop shows the window with its icon; an X11
    // desktop takes the icon from the window.
    QGuiApplication::setDesktopFileName(QStringLiteral(KINJI_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/" KINJI_APP_ID ".png")));
    kinji::FormMainWindow form;
    form.ShowCentred();
    return QApplication::exec();
}
