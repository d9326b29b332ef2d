/*
 * Paints a bevelled box with its caption on top and keeps its children aligned inside the bevel. A
 * resize realigns the children through AlignChildren, while SetCaption changes the text, schedules
 * a repaint and tells a screen reader.
 */
#include "controls/panel.h"

#include <QAccessible>
#include <QPainter>

#include "controls/align.h"

namespace kinji {

Panel::Panel(QWidget* parent, QRect geometry, const QString& caption, Qt::Alignment alignment)
    : QFrame(parent), caption_(caption), alignment_(alignment) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    caption_.setTextFormat(Qt::PlainText);
    setGeometry(geometry);
}

void Panel::SetCaption(const QString& caption) {
    caption_.setText(caption);
    update();
    // A screen reader names the panel by its caption.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void Panel::AlignChildren() { AlignControls(this, contentsRect()); }

void Panel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    AlignChildren();
}

void Panel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.text().isEmpty()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setFont(font());
    // Laying text out is the costly part, so it is redone only when the font differs from the one
    // last used.
    if (captionFont_ != font()) {
        captionFont_ = font();
        caption_.prepare(QTransform(), captionFont_);
    }
    const QRect inside = contentsRect();
    const QSizeF size = caption_.size();
    // Without AlignLeft the caption is centred: inside a width of 98 from 1, a 40 wide text starts
    // at 30, and a 120 wide one at -10, cut at both ends.
    const double x = alignment_ & Qt::AlignLeft
                         ? inside.left()
                         : inside.left() + (inside.width() - size.width()) / 2;
    const double y = inside.top() + (inside.height() - size.height()) / 2;
    painter.drawStaticText(QPointF(x, y), caption_);
}

}  // namespace kinji
