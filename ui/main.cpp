#include <QApplication>

#include "ui/form_main.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    kinji::TFormMain form;
    form.ShowCentred();
    return QApplication::exec();
}
