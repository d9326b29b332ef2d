/*
 * Holds one waiting text and shows it from a zero timer, either straight away or after the
 * window's next activation, which an event filter on the window catches.
 */
#include "controls/announcer.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace kinji {

Announcer::Announcer(QWidget* parent) : QLabel(parent) {
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::Say(const QString& text) {
    waiting_ = text;
    QTimer::singleShot(0, this, [this] {
        // A box that a later action opened meanwhile is active, or about to be.
        if (window()->isActiveWindow() && QApplication::activeModalWidget() == nullptr) {
            SayNow();
        } else {
            window()->installEventFilter(this);
        }
    });
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::WindowActivate) {
        window()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { SayNow(); });
    }
    return QLabel::eventFilter(watched, event);
}

void Announcer::SayNow() {
    // Two calls of Say in a row leave two timers but one text: the first timer shows the later
    // text, the second finds nothing waiting.
    if (waiting_.isNull()) return;
    hide();
    setText(waiting_);
    waiting_ = QString();
    show();
}

}  // namespace kinji
