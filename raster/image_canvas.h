#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>

#include "graph/canvas.h"

namespace kinji {

// The canvas of the graph area: a persistent bitmap of a fixed size. Solid wide strokes (the
// curves) are drawn directly with round caps, so that a curve of separate strokes looks
// continuous, and level or upright thin lines (grid and axes) are drawn directly too: QPainter
// spends most of a command building the caps of thousands of short segments and dashing long
// dotted lines. Fills and any other line go to QPainter.
class ImageCanvas : public Canvas {
  public:
    explicit ImageCanvas(QSize size);
    ~ImageCanvas() override;
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    const QImage& Image() const { return image_; }

    TRect ClipRect() const override;
    void FillRect(const TRect& rect) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;

  private:
    // Draws the stroke to `to` without QPainter where the canvas can; false where it cannot.
    bool DrawDirectly(QPoint to);

    QImage image_;
    QPainter painter_;
    QPoint position_;
    TPen painterPen_;
};

}  // namespace kinji
