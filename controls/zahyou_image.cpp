#include "controls/zahyou_image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace kinji {

namespace {

// The bitmap's pixels as an RGB32 image with ratio 1, not copied.
QImage DevicePixels(const PixelImage& image) {
    return QImage(reinterpret_cast<const uchar*>(image.Data()), image.Width(), image.Height(),
                  image.Width() * static_cast<int>(sizeof(Pixel32)), QImage::Format_RGB32);
}

// Copies the bitmap pixel for pixel, with the painter working in device pixels: at a fractional
// ratio Qt would otherwise take the scaling path, which costs several times a copy.
void DrawDevicePixels(QPainter& painter, const ImageCanvas& canvas) {
    const double ratio = canvas.Ratio();
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(0, 0, DevicePixels(canvas.Image()));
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
    if (!canvas_) {
        canvas_ = std::make_unique<ImageCanvas>(PixelSize{width(), height()}, devicePixelRatioF());
    }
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
        DrawDevicePixels(painter, *canvas_);
        const TRect clip = canvas_->ClipRect();
        background -= QRect(clip.Left, clip.Top, clip.Right - clip.Left, clip.Bottom - clip.Top);
    }
    for (const QRect& r : background) painter.fillRect(r, palette().color(QPalette::Window));
}

QImage ImageOf(const ImageCanvas& canvas) {
    QImage image = DevicePixels(canvas.Image());
    image.setDevicePixelRatio(canvas.Ratio());
    return image;
}

void ZahyouImage::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) OnMouseMove(event->position().toPoint());
}

void ZahyouImage::mousePressEvent(QMouseEvent*) {
    if (OnMouseDown) OnMouseDown();
}

}  // namespace kinji
