#include "ui/failure_display.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>
#include <utility>

namespace kinji {

namespace {

QMessageBox* MakeErrorBox(QWidget* parent) {
    auto* box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(), {},
                                QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    return box;
}

FailureDisplay& CurrentDisplay() {
    static FailureDisplay display;
    return display;
}

}  // namespace

// The window keeps one box and shows it again for every failure: a new box asks the style for its
// icons again, and each new icon stays in Qt's pixmap cache (about 1.5 kB a box).
void ShowErrorBox(QWidget* window, const QString& text) {
    std::unique_ptr<QMessageBox> unowned;
    auto* box = window != nullptr
                    ? window->findChild<QMessageBox*>(QString(), Qt::FindDirectChildrenOnly)
                    : nullptr;
    if (box == nullptr) {
        box = MakeErrorBox(window);
        if (window == nullptr) unowned.reset(box);
    }
    box->setText(text);
    box->exec();
    // The window the box belonged to asks to be active again at once: a drop-down that the same
    // press opens as the box closes would otherwise keep the window manager from activating it,
    // and what the window then tells would wait for it.
    if (window != nullptr) window->activateWindow();
}

FailureDisplay SetFailureDisplay(FailureDisplay display) {
    return std::exchange(CurrentDisplay(), std::move(display));
}

void ShowFailureText(QWidget* window, const QString& text) {
    if (CurrentDisplay()) {
        CurrentDisplay()(text);
    } else {
        ShowErrorBox(window, text);
    }
}

}  // namespace kinji
