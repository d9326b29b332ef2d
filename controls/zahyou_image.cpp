#include "controls/zahyou_image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace kinji {

ZahyouImage::ZahyouImage(QWidget* parent, QRect geometry) : QWidget(parent) {
    setGeometry(geometry);
    // The paint event covers the whole area itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setEnabled(false);
}

ZahyouImage::~ZahyouImage() = default;

ImageCanvas& ZahyouImage::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<ImageCanvas>(size());
    return *canvas_;
}

// The bitmap at the top-left corner; any part of the area beyond it shows the window background.
void ZahyouImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QRegion background = event->region();
    if (canvas_) {
        const QImage& image = canvas_->Image();
        painter.drawImage(0, 0, image);
        background -= QRect(QPoint(0, 0), image.size());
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
