#include "graph/zahyou_frame.h"

#include <algorithm>
#include <array>

#include "base/checked.h"
#include "base/extended.h"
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
// frame lay on the stack a little above (four times the cost of the whole conversion).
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

// Samples f from a toward b in count equal steps. A sample strictly inside the band of twice
// the visible rows is joined to the one before; any other lifts the pen, so poles and
// sentinels leave gaps instead of long strokes. With `many`, the samples' values are taken a
// block at a time; the pen still moves sample by sample, so a failure leaves what it did before.
void ZahyouFrame::DrawGraph(RealFunc f, RealsFunc many, std::int32_t count, double a, double b) {
    double x = a;
    MoveToXY(x, f(x));
    if (count <= 0) return;

    const double step = static_cast<double>((Extended(b) - a) / count);
    const std::int32_t low = CheckedMul(2, YMin);
    const std::int32_t high = CheckedMul(2, YMax);
    constexpr std::int64_t kBlock = 64;
    std::array<double, kBlock> xs{};
    std::array<double, kBlock> ys{};
    for (std::int64_t k = 0; k < count; k += kBlock) {
        const auto n = static_cast<std::size_t>(std::min(kBlock, count - k));
        for (std::size_t j = 0; j < n; ++j) {
            x = static_cast<double>(Extended(x) + step);
            xs[j] = x;
        }
        std::size_t j = 0;
        while (j < n) {
            const std::size_t done =
                many ? many(std::span(xs).first(n).subspan(j), std::span(ys).first(n).subspan(j))
                     : 0;
            for (const std::size_t end = std::min(j + done, n); j < end; ++j) {
                PlotSample(xs[j], ys[j], low, high);
            }
            if (j < n) {
                PlotSample(xs[j], f(xs[j]), low, high);
                ++j;
            }
        }
    }
}

void ZahyouFrame::PlotSample(double x, double y, double low, double high) {
    if (low < y && y < high) {
        LineToXY(x, y);
    } else {
        MoveToXY(x, y);
    }
}

}  // namespace kinji
