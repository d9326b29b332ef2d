#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <vector>

#include "graph/canvas.h"

namespace kinji {

// The canvas of the graph area: a persistent bitmap of a fixed size, painted with QPainter.
// Consecutive strokes with the same pen are gathered into one polyline before QPainter sees
// them: a curve of 3000 separate wide segments would build 6000 round caps; the polyline has
// the same pixels (round joins cover what the caps covered) at a fraction of the cost.
class ImageCanvas : public Canvas {
  public:
    explicit ImageCanvas(QSize size);
    ~ImageCanvas() override;
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    // The bitmap with every stroke drawn so far.
    const QImage& Image();

    TRect ClipRect() const override;
    void FillRect(const TRect& rect) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;

  private:
    void Flush();

    QImage image_;
    QPainter painter_;
    QPoint position_;
    std::vector<QPoint> polyline_;
    TPen polylinePen_;
};

}  // namespace kinji
