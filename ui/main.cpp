#include <QApplication>
#include <cstdio>

#include "ui/command_line.h"
#include "ui/form_main.h"

int main(int argc, char* argv[]) {
    if (const auto reply = kinji::CommandLineReply({argv, static_cast<std::size_t>(argc)})) {
        return std::fputs(reply->c_str(), stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    }
    QApplication app(argc, argv);
    kinji::TFormMain form;
    form.ShowCentred();
    return QApplication::exec();
}
