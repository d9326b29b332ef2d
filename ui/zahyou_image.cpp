/*
 * Shows the picture of a canvas that is made on first use, and hands pointer moves and presses to
 * callbacks where these are set; the widget starts disabled.
 */
#include "ui/zahyou_image.h"

#include <QMouseEvent>
#include <QPainter>

namespace kinji {

ZahyouImage::ZahyouImage(QWidget* parent, QRect geometry) : QWidget(parent) {
    setGeometry(geometry);
    setMouseTracking(true);
    setEnabled(false);
}

ZahyouImage::~ZahyouImage() = default;

ImageCanvas& ZahyouImage::Canvas() {
    // Made once, at the size the widget has at the first call.
    if (!canvas_) canvas_ = std::make_unique<ImageCanvas>(size());
    return *canvas_;
}

void ZahyouImage::paintEvent(QPaintEvent*) {
    if (!canvas_) return;
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_->Image());
}

void ZahyouImage::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) OnMouseMove(event->position().toPoint());
}

void ZahyouImage::mousePressEvent(QMouseEvent*) {
    if (OnMouseDown) OnMouseDown();
}

}  // namespace kinji
