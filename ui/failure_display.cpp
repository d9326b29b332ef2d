#include "ui/failure_display.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

#include "base/failure.h"

namespace kinji {

namespace {

// The error box: stop icon, one OK button, titled with the program file's name. The message may
// hold the user's own text, so it is never read as markup.
void ShowErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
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

void RunCommand(const std::function<void()>& command, const std::function<void()>& showDone) {
    try {
        command();
    } catch (const Failure& failure) {
        if (showDone) showDone();
        CurrentDisplay()(FailureBoxText(failure.Message()));
    }
}

}  // namespace kinji
