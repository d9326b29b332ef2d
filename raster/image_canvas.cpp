#include "raster/image_canvas.h"

#include <QColor>
#include <QPen>
#include <QRect>

#include "raster/level_line.h"
#include "raster/round_stroke.h"

namespace kinji {

namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

Rgb PenColor(const TPen& pen) { return pen.Mode == PenMode::pmWhite ? clWhite : pen.Color; }

QPen ToQPen(const TPen& pen) {
    QPen q(ToQColor(PenColor(pen)), pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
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
    painter_.fillRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)),
                      ToQColor(Brush.Color));
}

void ImageCanvas::MoveTo(std::int32_t x, std::int32_t y) { position_ = QPoint(x, y); }

void ImageCanvas::LineTo(std::int32_t x, std::int32_t y) {
    const QPoint to(x, y);
    if (!DrawDirectly(to)) {
        if (!(Pen == painterPen_)) {
            painterPen_ = Pen;
            painter_.setPen(ToQPen(Pen));
        }
        painter_.drawLine(position_, to);
    }
    position_ = to;
}

bool ImageCanvas::DrawDirectly(QPoint to) {
    const Rgb c = PenColor(Pen);
    const QRgb colour = qRgb(c.r, c.g, c.b);
    const bool dotted = Pen.Style == PenStyle::psDot;
    if (Pen.Width <= 1)
        return DrawLevelLine(image_, position_.x(), position_.y(), to.x(), to.y(), dotted, colour);
    if (dotted) return false;
    DrawRoundStroke(image_, position_.x(), position_.y(), to.x(), to.y(), Pen.Width, colour);
    return true;
}

}  // namespace kinji
