// Memory that error boxes leave behind in the real window: the program's own box for a rejected
// graduation, shown and painted, then closed as a user closes it, many times over. Prints the
// resident set after the first box and after the rest, and the growth per box.
// Usage: error_box_memory [boxes]   (under Xvfb, or with QT_QPA_PLATFORM=offscreen)

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "ui/form_main_window.h"
#include "ui/resident_set.h"

namespace {

// Closes the open error box once it is on screen; looks again until there is one.
void CloseBoxWhenShown() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box != nullptr && box->isVisible() && QTest::qWaitForWindowExposed(box)) {
            box->accept();
            return;
        }
    }
    QTimer::singleShot(1, CloseBoxWhenShown);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int boxes = argc > 1 ? std::atoi(argv[1]) : 1000;
    kinji::FormMainWindow form;
    form.ShowCentred();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    form.EditOne->setText(QStringLiteral("abc"));
    const auto showBox = [&form] {
        QTimer::singleShot(0, CloseBoxWhenShown);
        form.Form.ButtonOneClick();
    };
    showBox();  // the first box loads what every later box shares
    const long first = kinji::ResidentSetKb();
    for (int i = 0; i < boxes; ++i) showBox();
    const long last = kinji::ResidentSetKb();
    std::printf("error boxes: RSS %ld kB after the first, %ld kB after %d more: %.2f kB per box\n",
                first, last, boxes, static_cast<double>(last - first) / boxes);
    return 0;
}
