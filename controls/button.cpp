#include "controls/button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace kinji {

Button::Button(QWidget* parent, QRect geometry, const QString& caption)
    : QPushButton(caption, parent) {
    setAutoDefault(true);
    setAutoFillBackground(true);
    caption_.setCacheEnabled(true);
    setGeometry(geometry);
}

void Button::paintEvent(QPaintEvent* event) {
    // The caption is drawn here as the Fusion style draws it, Qt's style on this desktop; another
    // style (-style Windows) shifts, etches or frames it in its own way and draws it itself.
    if (style()->name().compare(u"fusion", Qt::CaseInsensitive) != 0) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    if (text().isEmpty()) return;

    if (caption_.text() != text() || caption_.font() != font()) LayOutCaption();
    // Centred in the contents as QPainter::drawText centres a line, to the fraction of a pixel.
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QTextLine line = caption_.lineAt(0);
    const double left = contents.left() + (contents.width() - line.horizontalAdvance()) / 2;
    const double top = contents.top() + (contents.height() - line.ascent() - line.descent()) / 2;
    painter.setPen(option.palette.color(QPalette::ButtonText));
    line.draw(&painter, QPointF(left, top));
}

void Button::LayOutCaption() {
    caption_.setText(text());
    caption_.setFont(font());
    caption_.beginLayout();
    caption_.createLine();
    caption_.endLayout();
}

}  // namespace kinji
