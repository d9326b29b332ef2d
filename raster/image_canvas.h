#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "graph/canvas.h"
#include "raster/pixel_image.h"
#include "raster/round_pen.h"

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
// too. Any other line (the program draws none) is drawn one device pixel wide, stepping along
// its longer axis.
//
// The canvas keeps the steps drawn since the last fill of the whole canvas, so that it can draw
// the same picture again at another ratio. Every picture of the program starts with such a fill,
// so that is a few thousand steps; should a caller draw far more without one, the canvas keeps
// the bitmap as it was instead of the oldest steps, and a change of ratio scales that part.
//
// A kept layer is a copy of all that: the bitmap, the steps, the pen, the brush and the pen
// position. Putting it back copies the pixels drawn since, row by row, instead of drawing the
// picture again, which a press of 描く notices (the grid and the exact curve are most of a press
// but the partial sum, and a copy of the whole bitmap would cost as much as painting it); a change
// of ratio drops it.
class ImageCanvas : public Canvas {
  public:
    explicit ImageCanvas(PixelSize size, double ratio = 1, PixelOrder order = PixelOrder::Rgb32);
    ~ImageCanvas() override;
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    // The bitmap in device pixels.
    const PixelImage& Image() const { return image_; }
    // A rectangle of device pixels, its right and bottom included; empty when nothing.
    struct DeviceRect {
        std::int64_t left = 0;
        std::int64_t top = 0;
        std::int64_t right = -1;
        std::int64_t bottom = -1;
        bool Empty() const { return left > right || top > bottom; }
    };
    // The device pixels that may have changed since the last call: a face that copies the bitmap
    // to the screen copies only them (a press changes the columns of the partial sum's curve).
    DeviceRect TakeChanged() { return std::exchange(changed_, DeviceRect()); }
    DeviceRect Changed() const { return changed_; }
    double Ratio() const { return ratio_; }
    // Draws the picture again at another ratio: the blank canvas, or the last fill of the whole
    // canvas, and every step after it.
    void SetRatio(double ratio);

    TRect ClipRect() const override;
    void FillRect(const TRect& rect) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void MoveToExact(std::int32_t x, std::int32_t y, ExactPosition exact) override;
    void LineToExact(std::int32_t x, std::int32_t y, ExactPosition exact) override;
    void KeepLayer() override;
    bool RestoreLayer() override;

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
    // One drawing operation. A line's pen and a fill's rectangle and colour are kept beside the
    // steps (a pen once for the lines drawn with it in a row).
    struct Step {
        enum class Kind : std::uint8_t { Fill, Move, Line };
        Kind kind = Kind::Move;
        std::uint32_t index = 0;  // Line: in Record::pens; Fill: in Record::fills
        Point point;              // Move, Line
    };
    struct Fill {
        TRect rect;
        Rgb colour;
    };
    // What draws the picture again: the bitmap before the first step (null for the blank
    // canvas), the steps, and the pens and fills they name.
    struct Record {
        PixelImage base;
        std::vector<Step> steps;
        std::vector<TPen> pens;
        std::vector<Fill> fills;
    };
    // What drawing with a pen at the present ratio takes, worked out when either changes.
    struct Ink {
        TPen pen;
        double ratio = 0;  // none yet
        Pixel32 colour = 0;
        bool thin = false;
        bool dotted = false;
        int width = 0;              // device pixels
        RoundPen* round = nullptr;  // for solid wide pens
    };

    void MakeRoom();
    void Restart(bool keepBitmap);
    void Replay();
    void Use(const TPen& pen);
    void Mix(const TPen& pen);
    void MoveDevice(const Point& point);
    void LineDevice(const Point& point);
    void FillDevice(const Fill& fill);
    void StrokeThin(DevicePoint from, DevicePoint to);
    DevicePoint ToDevice(const Point& p) const;
    std::int64_t ToDevice(std::int32_t pixel, double exact) const;
    int DeviceWidth(std::int32_t width) const;
    RoundPen& PenOfWidth(int width);
    PixelSize DeviceSize() const;
    PixelImage BlankImage() const;

    PixelSize size_;
    double ratio_;
    PixelOrder order_;
    PixelImage image_;
    PixelBuffer pixels_;  // of image_
    Record record_;
    Point position_;
    DevicePoint devicePosition_;
    Ink ink_;
    std::vector<std::unique_ptr<RoundPen>> pens_;  // the last few widths used

    // What a kept layer holds; its image is null when none is kept.
    struct Layer {
        PixelImage image;
        Record record;
        Point position;
        DevicePoint devicePosition;
        TPen pen;
        TBrush brush;
    };
    Layer layer_;
    // The device pixels drawn since the layer was kept or put back: in each row, the columns from
    // first to last.
    struct DirtyRow {
        std::int64_t first = 0;
        std::int64_t last = -1;
    };
    std::vector<DirtyRow> dirty_;

    // The device pixels drawn since the canvas was last filled whole, while they are a few
    // rectangles of a small part of it: filling it whole with the same colour again then sets only
    // those. A move of the origin is such a fill and a few dozen grid lines, and under
    // WebAssembly the fill of every pixel was a fifth of it. Not known after a kept layer is put
    // back or the picture is drawn again at another ratio.
    struct DrawnSinceFill {
        bool known = false;
        Pixel32 colour = 0;
        std::int64_t area = 0;
        std::vector<DeviceRect> rects;
    };
    DrawnSinceFill sinceFill_;
    DeviceRect changed_;
    void MarkChanged(const DeviceRect& rect);
    void MarkDrawn(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    void FillWhole(Pixel32 colour);
    // Sets the device pixels of the rectangle, already within the bitmap.
    void SetPixels(const DeviceRect& rect, Pixel32 colour);
};

}  // namespace kinji
