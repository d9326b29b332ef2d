#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graph/canvas.h"

namespace kinji {

// A curve source: the value at x of the curve that DrawGraph plots.
using RealFunc = double (*)(double);

// The samples that DrawGraph takes after a, one by one: count equal steps toward b, each added to
// the one before in the extended format.
class TGraphSampler {
  public:
    TGraphSampler(std::int32_t count, double a, double b);
    double Next();

  private:
    double x_;
    double step_;
};

// All of them, in order.
std::vector<double> GraphSamples(std::int32_t count, double a, double b);

// The coordinate frame of the graph area: origin, grid unit and visible grid range; it maps
// world points (units, y up) to pixels (y down), draws the grid and plots curves.
// The window derives from it and supplies the canvas, the area's size and the graduation text.
class ZahyouFrame {
  public:
    std::int32_t GentenX = 0;
    std::int32_t GentenY = 0;
    std::int32_t Memori = 0;
    std::int32_t XMin = 0;
    std::int32_t XMax = 0;
    std::int32_t YMin = 0;
    std::int32_t YMax = 0;

    void CalcRange();
    void MoveToXY(double x, double y);
    void LineToXY(double x, double y);
    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawZahyou();
    // DrawZahyou's steps before it draws, the ones that may fail: Memori from the graduation text,
    // then CalcRange.
    void ReadMemori();
    // A point's pixel and the exact position it was rounded from.
    struct Pixel {
        std::int32_t column;
        std::int32_t row;
        ExactPosition exact;
        friend constexpr bool operator==(const Pixel&, const Pixel&) = default;
    };
    // What is known in advance of a curve's samples after a (GraphSamples): xs empty or all
    // count of them, their values up to the first one not known, and the pixels of those values
    // in this frame up to the first one not known (no more pixels than values). The rest is
    // worked out as the curve is drawn.
    struct TKnownSamples {
        std::span<const double> xs = {};
        std::span<const double> ys = {};
        std::span<const Pixel> pixels = {};
    };
    // The pixels of the points (xs[k], ys[k]) in this frame, up to the first one whose rounding
    // fails, which fails again where it is when the curve is drawn.
    std::vector<Pixel> PixelsOf(std::span<const double> xs, std::span<const double> ys) const;
    // The values of y that DrawGraph joins to the sample before, strictly between the two: the
    // band of twice the visible rows. Beyond it the pen is lifted.
    struct TPenBand {
        std::int32_t Low;
        std::int32_t High;
        bool Holds(double y) const { return Low < y && y < High; }
    };
    TPenBand PenBand() const;
    // The curve is a template argument, so that each sample is a direct call: in WebKit's first
    // tier an exception that leaves a function called through a pointer passes the nearest
    // handler by, and a failing sample would skip the command's own.
    template <RealFunc F>
    void DrawGraph(std::int32_t count, double a, double b) {
        DrawGraph<F>({}, count, a, b);
    }
    template <RealFunc F>
    void DrawGraph(const TKnownSamples& known, std::int32_t count, double a, double b);

  protected:
    ZahyouFrame() = default;
    ~ZahyouFrame() = default;

    virtual Canvas& ZahyouCanvas() = 0;
    virtual std::int32_t ZahyouWidth() const = 0;
    virtual std::int32_t ZahyouHeight() const = 0;
    virtual std::string MemoriText() const = 0;

  private:
    Pixel ToPixel(double x, double y) const;
};

// Samples F from a toward b in count equal steps. A sample strictly inside the band of twice
// the visible rows is joined to the one before; any other lifts the pen, so poles and
// sentinels leave gaps instead of long strokes. The pen moves sample by sample, so a failure
// leaves what it did before: a value, then its pixel, fails where it would fail were nothing
// known. Nothing here needs destroying when a sample fails.
template <RealFunc F>
void ZahyouFrame::DrawGraph(const TKnownSamples& known, std::int32_t count, double a, double b) {
    MoveToXY(a, F(a));
    if (count <= 0) return;
    TGraphSampler sampler(count, a, b);
    const TPenBand band = PenBand();
    Canvas& canvas = ZahyouCanvas();
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
        const double x = known.xs.empty() ? sampler.Next() : known.xs[k];
        const double y = k < known.ys.size() ? known.ys[k] : F(x);
        const Pixel p = k < known.pixels.size() ? known.pixels[k] : ToPixel(x, y);
        if (band.Holds(y)) {
            canvas.LineToExact(p.column, p.row, p.exact);
        } else {
            canvas.MoveToExact(p.column, p.row, p.exact);
        }
    }
}

}  // namespace kinji
