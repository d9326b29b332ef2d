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
    void DrawGraph(RealFunc f, std::int32_t count, double a, double b) {
        DrawGraph(f, {}, count, a, b);
    }
    // With the values of the samples after a (GraphSamples) known in advance, as far as they are
    // known: the others, from the first one not known, are f's.
    void DrawGraph(RealFunc f, std::span<const double> known, std::int32_t count, double a,
                   double b);

  protected:
    ZahyouFrame() = default;
    ~ZahyouFrame() = default;

    virtual Canvas& ZahyouCanvas() = 0;
    virtual std::int32_t ZahyouWidth() const = 0;
    virtual std::int32_t ZahyouHeight() const = 0;
    virtual std::string MemoriText() const = 0;

  private:
    // A point's pixel and the exact position it was rounded from.
    struct Pixel {
        std::int32_t column;
        std::int32_t row;
        ExactPosition exact;
    };
    Pixel ToPixel(double x, double y) const;
    void PlotSample(double x, double y, double low, double high);
};

}  // namespace kinji
