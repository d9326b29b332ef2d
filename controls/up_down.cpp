/*
 * Turns arrow clicks and the field's Up and Down keys into calls of Step, which passes +1 or -1 to
 * the program's OnStep. No position is stored here: the program changes the field's text, and that
 * change in turn announces the new value to a screen reader.
 */
#include "controls/up_down.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QToolButton>

#include "controls/accessible.h"

namespace kinji {

UpDown::UpDown(QWidget* parent, QRect geometry, QLineEdit* associate, int repeatDelay,
               int repeatInterval)
    : QWidget(parent),
      associate_(associate),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    setGeometry(geometry);
    const int half = geometry.height() / 2;
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAccessibleName(QStringLiteral("増やす"));
    down_->setAccessibleName(QStringLiteral("減らす"));
    up_->setGeometry(0, 0, geometry.width(), half);
    // The lower arrow takes the odd pixel: a height of 25 gives 12 and 13.
    down_->setGeometry(0, half, geometry.width(), geometry.height() - half);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(repeatDelay);
        b->setAutoRepeatInterval(repeatInterval);
        // A click on an arrow leaves the input focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    // The field shows the position: a new text is a new value to a screen reader.
    connect(associate_, &QLineEdit::textChanged, this, [this] {
        // Building the event asks the program for its value through OnValue, which is wasted work
        // when nothing listens.
        if (!QAccessible::isActive()) return;
        QAccessibleValueChangeEvent event(associate_, Value().Position);
        QAccessible::updateAccessibility(&event);
    });
    associate_->installEventFilter(this);
    MakeSpinButton(associate_, this);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == associate_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // The key stops here; the field does not see it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kinji
