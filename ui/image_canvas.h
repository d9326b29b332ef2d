#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>

#include "graph/canvas.h"

namespace kinji {

// The canvas of the graph area: a persistent bitmap of a fixed size, painted with QPainter.
// Wide pens have round caps, so that a curve of separate strokes looks continuous.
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
    QImage image_;
    QPainter painter_;
    QPoint position_;
    TPen painterPen_;
};

}  // namespace kinji
