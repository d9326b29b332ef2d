/*
 * Paints filled rectangles and strokes into an image through one QPainter, which stays open on it
 * from constructor to destructor; LineTo hands the pen to the painter only when it differs from
 * the last one used.
 */
#include "ui/image_canvas.h"

#include <QColor>
#include <QPen>
#include <QRect>

namespace kinji {

namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

QPen ToQPen(const TPen& pen) {
    const Rgb color = pen.Mode == PenMode::pmWhite ? clWhite : pen.Color;
    QPen q(ToQColor(color), pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Dash lengths count in pen widths, so at width 2 the pattern repeats every 4 pixels.
    if (pen.Style == PenStyle::psDot) q.setDashPattern({1.0, 1.0});
    return q;
}

}  // namespace

ImageCanvas::ImageCanvas(QSize size) : image_(size, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    painter_.begin(&image_);
    painter_.setPen(ToQPen(painterPen_));
}

ImageCanvas::~ImageCanvas() { painter_.end(); }

TRect ImageCanvas::ClipRect() const { return {0, 0, image_.width(), image_.height()}; }

void ImageCanvas::FillRect(const TRect& rect) {
    // QRect includes both corner points while Right and Bottom lie outside: Left 0 and Right 10
    // fill columns 0 to 9.
    painter_.fillRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)),
                      ToQColor(Brush.Color));
}

void ImageCanvas::MoveTo(std::int32_t x, std::int32_t y) { position_ = QPoint(x, y); }

void ImageCanvas::LineTo(std::int32_t x, std::int32_t y) {
    if (!(Pen == painterPen_)) {
        painterPen_ = Pen;
        painter_.setPen(ToQPen(Pen));
    }
    const QPoint to(x, y);
    painter_.drawLine(position_, to);
    position_ = to;
}

}  // namespace kinji
