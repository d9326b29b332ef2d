#include "controls/panel.h"

#include <QPainter>
#include <QPalette>

#include "controls/align.h"

namespace kinji {

Panel::Panel(QWidget* parent, QRect geometry, const QString& caption, Qt::Alignment alignment)
    : QWidget(parent), caption_(caption), alignment_(alignment) {
    caption_.setTextFormat(Qt::PlainText);
    setGeometry(geometry);
}

void Panel::SetCaption(const QString& caption) {
    caption_.setText(caption);
    update();
}

QRect Panel::InsideBevel() const { return rect().adjusted(1, 1, -1, -1); }

void Panel::AlignChildren() { AlignControls(this, InsideBevel()); }

void Panel::resizeEvent(QResizeEvent*) { AlignChildren(); }

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& p = palette();
    painter.fillRect(rect(), p.color(QPalette::Button));
    const QRect r = rect();
    painter.setPen(p.color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(p.color(QPalette::Dark));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    if (caption_.text().isEmpty()) return;
    painter.setPen(p.color(QPalette::ButtonText));
    painter.setFont(font());
    if (captionFont_ != font()) {
        captionFont_ = font();
        caption_.prepare(QTransform(), captionFont_);
    }
    const QRect inside = InsideBevel();
    const QSizeF size = caption_.size();
    const double x = alignment_ & Qt::AlignLeft
                         ? inside.left()
                         : inside.left() + (inside.width() - size.width()) / 2;
    const double y = inside.top() + (inside.height() - size.height()) / 2;
    painter.drawStaticText(QPointF(x, y), caption_);
}

}  // namespace kinji
