/*
 * A line edit that calls OnExit, if set, after losing the focus, except when its window is
 * deactivated or a popup opens.
 */
#include "controls/edit.h"

#include <QFocusEvent>

namespace kinji {

Edit::Edit(QWidget* parent, QRect geometry, const QString& text) : QLineEdit(text, parent) {
    setGeometry(geometry);
}

void Edit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    if (OnExit) OnExit();
}

}  // namespace kinji
