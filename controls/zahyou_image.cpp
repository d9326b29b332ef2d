#include "controls/zahyou_image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace kinji {

namespace {

// Copies the bitmap pixel for pixel, with the painter working in device pixels: at a fractional
// ratio Qt would otherwise take the scaling path, which costs several times a copy.
void DrawDevicePixels(QPainter& painter, const QImage& image) {
    const double ratio = image.devicePixelRatio();
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    // The same pixels with ratio 1, not copied.
    const QImage pixels(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                        image.format());
    painter.drawImage(0, 0, pixels);
    painter.restore();
}

}  // namespace

ZahyouImage::ZahyouImage(QWidget* parent, QRect geometry) : QWidget(parent) {
    setGeometry(geometry);
    // The paint event covers the whole area itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setEnabled(false);
}

ZahyouImage::~ZahyouImage() = default;

ImageCanvas& ZahyouImage::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<ImageCanvas>(size(), devicePixelRatioF());
    return *canvas_;
}

// The bitmap at the top-left corner, at the area's present ratio; any part of the area beyond it
// shows the window background.
void ZahyouImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QRegion background = event->region();
    if (canvas_) {
        const double ratio = devicePixelRatioF();
        if (canvas_->Ratio() != ratio) canvas_->SetRatio(ratio);
        DrawDevicePixels(painter, canvas_->Image());
        const TRect clip = canvas_->ClipRect();
        background -= QRect(clip.Left, clip.Top, clip.Right - clip.Left, clip.Bottom - clip.Top);
    }
    for (const QRect& r : background) painter.fillRect(r, palette().color(QPalette::Window));
}

void ZahyouImage::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) OnMouseMove(event->position().toPoint());
}

void ZahyouImage::mousePressEvent(QMouseEvent*) {
    if (OnMouseDown) OnMouseDown();
}

}  // namespace kinji
