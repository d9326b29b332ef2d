#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

#include "graph/canvas.h"

namespace kinji {

// The canvas of the graph area: a persistent bitmap of a fixed size in logical pixels, held in
// device pixels at a device pixel ratio (1 on an unscaled screen, 2 at 200 %, 1.5 at 150 %).
//
// Callers draw in logical pixels; ink lands on device pixels. A point lands on the device pixel
// nearest to its exact position times the ratio (rounding ties to even), so at ratio 1 on the
// very pixel the caller gave. A pen `w` pixels wide is about w times the ratio device pixels wide,
// except that a dotted one-pixel line stays one device pixel wide with every second device pixel
// set. A fill covers the device pixels nearest to its corners.
//
// Solid wide strokes (the curves) are drawn directly with round caps, so that a curve of separate
// strokes looks continuous, and level or upright thin lines (grid and axes) are drawn directly
// too: QPainter spends most of a command building the caps of thousands of short segments and
// dashing long dotted lines. Any other line goes to QPainter.
//
// The canvas keeps what was drawn since the last fill of the whole canvas (a few thousand steps
// at most, as every picture starts with such a fill), so that it can draw the same picture again
// at another ratio.
class ImageCanvas : public Canvas {
  public:
    ImageCanvas(QSize size, double ratio = 1);
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    // The bitmap in device pixels, with its device pixel ratio set.
    const QImage& Image() const { return image_; }
    double Ratio() const { return ratio_; }
    // Draws the picture again at another ratio: the blank canvas, or the last fill of the whole
    // canvas, and everything drawn after it.
    void SetRatio(double ratio);

    TRect ClipRect() const override;
    void FillRect(const TRect& rect) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void MoveToExact(std::int32_t x, std::int32_t y, ExactPosition exact) override;
    void LineToExact(std::int32_t x, std::int32_t y, ExactPosition exact) override;

  private:
    // A point as the caller gave it.
    struct Point {
        std::int32_t x = 0;
        std::int32_t y = 0;
        ExactPosition exact;
    };
    struct DevicePoint {
        std::int64_t x = 0;
        std::int64_t y = 0;
    };
    // One drawing operation, with the pen or brush colour it used.
    struct Step {
        enum class Kind : std::uint8_t { Fill, Move, Line };
        Kind kind = Kind::Move;
        TPen pen;     // Line
        Rgb brush;    // Fill
        TRect rect;   // Fill
        Point point;  // Move, Line
    };

    void Record(const Step& step);
    void Apply(const Step& step);
    void Fill(const TRect& rect, Rgb colour);
    void Stroke(DevicePoint from, DevicePoint to, const TPen& pen);
    void StrokeWithPainter(DevicePoint from, DevicePoint to, const TPen& pen);
    DevicePoint ToDevice(const Point& p) const;
    std::int64_t ToDevice(std::int32_t pixel, double exact) const;
    int DeviceWidth(std::int32_t width) const;
    QImage BlankImage() const;

    QSize size_;
    double ratio_;
    QImage image_;
    std::vector<Step> steps_;
    Point position_;
    DevicePoint devicePosition_;
};

}  // namespace kinji
