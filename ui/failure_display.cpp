#include "ui/failure_display.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

#include "base/failure.h"

namespace kinji {

namespace {

// The error box: stop icon, one OK button, titled with the program file's name.
void ShowErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

FailureDisplay& CurrentDisplay() {
    static FailureDisplay display = ShowErrorBox;
    return display;
}

}  // namespace

QString FailureBoxText(const std::string& message) {
    QString text = QString::fromStdString(message);
    if (!text.isEmpty() && text.back() > QChar(u'.')) text += u'.';
    return text;
}

FailureDisplay SetFailureDisplay(FailureDisplay display) {
    return std::exchange(CurrentDisplay(), std::move(display));
}

void RunCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const Failure& failure) {
        CurrentDisplay()(FailureBoxText(failure.Message()));
    }
}

}  // namespace kinji
