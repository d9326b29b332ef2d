#include "graph/zahyou_frame.h"

#include <algorithm>
#include <array>

#include "base/checked.h"
#include "base/extended.h"
#include "base/failure.h"
#include "base/str_to_int.h"

namespace kinji {

void ZahyouFrame::CalcRange() {
    const std::int32_t w = ZahyouWidth();
    const std::int32_t h = ZahyouHeight();
    XMin = CheckedSub(CheckedNeg(CheckedDiv(GentenX, Memori)), 1);
    XMax = CheckedAdd(CheckedDiv(CheckedSub(w, GentenX), Memori), 1);
    YMin = CheckedSub(CheckedDiv(CheckedSub(GentenY, h), Memori), 1);
    YMax = CheckedAdd(CheckedDiv(GentenY, Memori), 1);
}

// The row is rounded (and may fail) before the column. The fields are read before either is
// rounded: read after the rounding's stores to the stack, each read waited for them when the
// frame lay on the stack a little above (docs/performance.md, "Figures behind the code's
// comments").
// gentenY - memori * y is computed as -memori * y + gentenY, which rounds the same: negating is
// exact, and rounding to nearest is symmetric.
ZahyouFrame::Pixel ZahyouFrame::ToPixel(double x, double y) const {
    const double memori = Memori;
    const double gentenX = GentenX;
    const double gentenY = GentenY;
    const Extended exactRow = MulAdd(-memori, Extended(y), gentenY);
    const Extended exactColumn = MulAdd(memori, Extended(x), gentenX);
    const std::int32_t row = RoundToPixel(exactRow);
    const std::int32_t column = RoundToPixel(exactColumn);
    return {column, row, {static_cast<double>(exactColumn), static_cast<double>(exactRow)}};
}

void ZahyouFrame::MoveToXY(double x, double y) {
    const Pixel p = ToPixel(x, y);
    ZahyouCanvas().MoveToExact(p.column, p.row, p.exact);
}

void ZahyouFrame::LineToXY(double x, double y) {
    const Pixel p = ToPixel(x, y);
    ZahyouCanvas().LineToExact(p.column, p.row, p.exact);
}

void ZahyouFrame::DrawLine(double x1, double y1, double x2, double y2) {
    MoveToXY(x1, y1);
    LineToXY(x2, y2);
}

void ZahyouFrame::ReadMemori() {
    Memori = StrToInt(MemoriText());
    CalcRange();
}

void ZahyouFrame::DrawZahyou() {
    ReadMemori();

    Canvas& canvas = ZahyouCanvas();
    canvas.Pen.Mode = PenMode::pmWhite;
    canvas.Brush.Color = clWhite;
    canvas.FillRect(canvas.ClipRect());

    canvas.Pen.Mode = PenMode::pmCopy;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = PenStyle::psDot;
    canvas.Pen.Color = clSilver;
    // 64-bit counters: a bound may be the largest int32.
    for (std::int64_t i = XMin; i <= XMax; ++i) DrawLine(i, YMin, i, YMax);
    for (std::int64_t j = YMin; j <= YMax; ++j) DrawLine(XMin, j, XMax, j);

    canvas.Pen.Style = PenStyle::psSolid;
    canvas.Pen.Color = clBlack;
    DrawLine(0, YMin, 0, YMax);
    DrawLine(XMin, 0, XMax, 0);
}

TGraphSampler::TGraphSampler(std::int32_t count, double a, double b)
    : x_(a), step_(count <= 0 ? 0.0 : static_cast<double>((Extended(b) - a) / count)) {}

double TGraphSampler::Next() {
    x_ = static_cast<double>(Extended(x_) + step_);
    return x_;
}

std::vector<double> GraphSamples(std::int32_t count, double a, double b) {
    std::vector<double> xs;
    TGraphSampler sampler(count, a, b);
    for (std::int32_t k = 0; k < count; ++k) xs.push_back(sampler.Next());
    return xs;
}

std::vector<ZahyouFrame::Pixel> ZahyouFrame::PixelsOf(std::span<const double> xs,
                                                      std::span<const double> ys) const {
    std::vector<Pixel> pixels;
    const std::size_t n = std::min(xs.size(), ys.size());
    pixels.reserve(n);
    try {
        for (std::size_t k = 0; k < n; ++k) pixels.push_back(ToPixel(xs[k], ys[k]));
    } catch (const Failure&) {
        // The pixels end before the sample that fails.
    }
    return pixels;
}

ZahyouFrame::TPenBand ZahyouFrame::PenBand() const {
    return {CheckedMul(2, YMin), CheckedMul(2, YMax)};
}

}  // namespace kinji
