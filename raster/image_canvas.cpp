#include "raster/image_canvas.h"

#include <QColor>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>

#include "raster/level_line.h"
#include "raster/round_stroke.h"

namespace kinji {

namespace {

// Device positions are kept within this distance: far beyond any bitmap, so a far end stays far.
constexpr double kFar = 0x1p40;
// How far a scaled size may exceed a whole number of pixels and still count as that number.
constexpr double kSizeSlack = 1e-6;

QRgb ToQRgb(Rgb c) { return qRgb(c.r, c.g, c.b); }

Rgb PenColor(const TPen& pen) { return pen.Mode == PenMode::pmWhite ? clWhite : pen.Color; }

// To the nearest whole number, ties to even, for |v| <= 2^51: adding and removing 1.5 * 2^52
// leaves no fraction bits, and the addition itself rounds to nearest-even. No libm call.
double RoundToEven(double v) {
    constexpr double kShift = 0x1.8p52;
    return (v + kShift) - kShift;
}

double ValidRatio(double ratio) { return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0; }

bool Covers(const TRect& r, const TRect& area) {
    return r.Left <= area.Left && r.Top <= area.Top && r.Right >= area.Right &&
           r.Bottom >= area.Bottom;
}

bool FitsInt(std::int64_t v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

}  // namespace

ImageCanvas::ImageCanvas(QSize size, double ratio)
    : size_(size), ratio_(ValidRatio(ratio)), image_(BlankImage()) {}

void ImageCanvas::SetRatio(double ratio) {
    ratio = ValidRatio(ratio);
    if (ratio == ratio_) return;
    ratio_ = ratio;
    image_ = BlankImage();
    for (const Step& step : steps_) Apply(step);
}

TRect ImageCanvas::ClipRect() const { return {0, 0, size_.width(), size_.height()}; }

void ImageCanvas::FillRect(const TRect& rect) {
    if (Covers(rect, ClipRect())) {
        // Nothing drawn before shows any more: the picture starts here, at the pen position.
        steps_.clear();
        steps_.push_back({Step::Kind::Move, {}, {}, {}, position_});
    }
    Record({Step::Kind::Fill, {}, Brush.Color, rect, {}});
}

void ImageCanvas::MoveTo(std::int32_t x, std::int32_t y) { MoveToExact(x, y, {x * 1.0, y * 1.0}); }

void ImageCanvas::LineTo(std::int32_t x, std::int32_t y) { LineToExact(x, y, {x * 1.0, y * 1.0}); }

void ImageCanvas::MoveToExact(std::int32_t x, std::int32_t y, ExactPosition exact) {
    Record({Step::Kind::Move, {}, {}, {}, {x, y, exact}});
}

void ImageCanvas::LineToExact(std::int32_t x, std::int32_t y, ExactPosition exact) {
    Record({Step::Kind::Line, Pen, {}, {}, {x, y, exact}});
}

void ImageCanvas::Record(const Step& step) {
    steps_.push_back(step);
    Apply(step);
}

void ImageCanvas::Apply(const Step& step) {
    switch (step.kind) {
        case Step::Kind::Fill:
            Fill(step.rect, step.brush);
            return;
        case Step::Kind::Move:
            position_ = step.point;
            devicePosition_ = ToDevice(step.point);
            return;
        case Step::Kind::Line: {
            const DevicePoint to = ToDevice(step.point);
            Stroke(devicePosition_, to, step.pen);
            position_ = step.point;
            devicePosition_ = to;
            return;
        }
    }
}

void ImageCanvas::Fill(const TRect& rect, Rgb colour) {
    if (Covers(rect, ClipRect())) {
        image_.fill(ToQRgb(colour));
        return;
    }
    const auto clamped = [](std::int64_t v, int size) {
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, size));
    };
    const int left = clamped(ToDevice(rect.Left, rect.Left), image_.width());
    const int right = clamped(ToDevice(rect.Right, rect.Right), image_.width());
    const int top = clamped(ToDevice(rect.Top, rect.Top), image_.height());
    const int bottom = clamped(ToDevice(rect.Bottom, rect.Bottom), image_.height());
    for (int y = top; y < bottom; ++y) {
        QRgb* const line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + left, line + std::max(left, right), ToQRgb(colour));
    }
}

void ImageCanvas::Stroke(DevicePoint from, DevicePoint to, const TPen& pen) {
    const QRgb colour = ToQRgb(PenColor(pen));
    const bool dotted = pen.Style == PenStyle::psDot;
    if (pen.Width <= 1) {
        // A dotted thin line stays one device pixel wide: a fine dotted line at any ratio.
        const int width = dotted ? 1 : DeviceWidth(1);
        if (DrawLevelLine(image_, from.x, from.y, to.x, to.y, dotted, colour, width)) return;
    } else if (!dotted) {
        DrawRoundStroke(image_, from.x, from.y, to.x, to.y, DeviceWidth(pen.Width), colour);
        return;
    }
    StrokeWithPainter(from, to, pen);
}

void ImageCanvas::StrokeWithPainter(DevicePoint from, DevicePoint to, const TPen& pen) {
    const bool dotted = pen.Style == PenStyle::psDot;
    // Width 0 is QPainter's one-pixel pen; a dotted thin line stays one device pixel wide.
    const int width = pen.Width <= 0 ? 0 : dotted && pen.Width == 1 ? 1 : DeviceWidth(pen.Width);
    QPen qpen(QColor(ToQRgb(PenColor(pen))), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (dotted) qpen.setDashPattern({1.0, 1.0});
    // At ratio 1 the painter works in device pixels.
    image_.setDevicePixelRatio(1);
    {
        QPainter painter(&image_);
        painter.setPen(qpen);
        if (FitsInt(from.x) && FitsInt(from.y) && FitsInt(to.x) && FitsInt(to.y)) {
            painter.drawLine(QLine(static_cast<int>(from.x), static_cast<int>(from.y),
                                   static_cast<int>(to.x), static_cast<int>(to.y)));
        } else {
            painter.drawLine(QLineF(static_cast<double>(from.x), static_cast<double>(from.y),
                                    static_cast<double>(to.x), static_cast<double>(to.y)));
        }
    }
    image_.setDevicePixelRatio(ratio_);
}

ImageCanvas::DevicePoint ImageCanvas::ToDevice(const Point& p) const {
    return {ToDevice(p.x, p.exact.x), ToDevice(p.y, p.exact.y)};
}

// At ratio 1 the device pixel is the caller's pixel, rounded as the caller rounded it.
std::int64_t ImageCanvas::ToDevice(std::int32_t pixel, double exact) const {
    if (ratio_ == 1) return pixel;
    const double scaled = std::isnan(exact) ? pixel * ratio_ : exact * ratio_;
    return static_cast<std::int64_t>(RoundToEven(std::clamp(scaled, -kFar, kFar)));
}

int ImageCanvas::DeviceWidth(std::int32_t width) const {
    if (ratio_ == 1) return width;
    constexpr double kWidest = std::numeric_limits<int>::max();
    return static_cast<int>(std::max<long>(1, std::lround(std::min(width * ratio_, kWidest))));
}

QImage ImageCanvas::BlankImage() const {
    const auto device = [this](int logical) {
        return static_cast<int>(std::ceil(logical * ratio_ - kSizeSlack));
    };
    QImage image(QSize(device(size_.width()), device(size_.height())), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio_);
    image.fill(Qt::white);
    return image;
}

}  // namespace kinji
