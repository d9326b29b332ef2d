#include "ui/failure_display.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>
#include <utility>

#include "base/failure.h"
#include "ui/form_main.h"

namespace kinji {

namespace {

QMessageBox* MakeErrorBox(QWidget* parent) {
    auto* box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(), {},
                                QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    return box;
}

FailureDisplay& CurrentDisplay() {
    static FailureDisplay display = ShowErrorBox;
    return display;
}

}  // namespace

// The main window keeps one box and shows it again for every failure: a new box asks the style for
// its icons again, and each new icon stays in Qt's pixmap cache (about 1.5 kB a box).
void ShowErrorBox(const QString& text) {
    std::unique_ptr<QMessageBox> unowned;
    auto* box = FormMain != nullptr
                    ? FormMain->findChild<QMessageBox*>(QString(), Qt::FindDirectChildrenOnly)
                    : nullptr;
    if (box == nullptr) {
        box = MakeErrorBox(FormMain);
        if (FormMain == nullptr) unowned.reset(box);
    }
    box->setText(text);
    box->exec();
}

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
