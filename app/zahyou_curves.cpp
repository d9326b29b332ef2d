/*
 * Draws the exact curve and the partial sum, and hands out the partial sum's samples for tracing.
 * The function comes from the global KansuuNo, so that and the frame's range must be set first.
 * Drawing, tracing and preparing ask the memo for samples with the same count and interval, so for
 * one degree and frame the first call does the work for the rest.
 */
#include "app/zahyou_curves.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "series/series.h"

namespace kinji {

namespace {

constexpr std::int32_t kSamples = 3000;

// The interval the exact curve is drawn over.
std::pair<double, double> KansuuInterval(const ZahyouFrame& frame) {
    if (OnUnitInterval(KansuuNo)) return {-1.0, 1.1};
    return {frame.XMin, EndsAtOne(KansuuNo) ? 1.0 : frame.XMax};
}

}  // namespace

TDrawnSamples PlotKansuu(ZahyouFrame& frame, Canvas& canvas) {
    canvas.Pen.Color = clBlue;
    canvas.Pen.Width = 3;
    const auto [a, b] = KansuuInterval(frame);
    const std::vector<double> xs = GraphSamples(kSamples, a, b);
    TDrawnSamples drawn;
    drawn.ys.reserve(xs.size());
    try {
        for (const double x : xs) drawn.ys.push_back(KansuuValue(x));
    } catch (const Failure&) {
        // DrawGraph reaches the value that fails and fails there.
    }
    // After a failure ys is shorter than xs and holds just the values before it.
    drawn.pixels = frame.PixelsOf(xs, drawn.ys);
    frame.DrawGraph<KansuuValue>({xs, drawn.ys, drawn.pixels}, kSamples, a, b);
    return drawn;
}

TCurveTrace KinjiTrace(const ZahyouFrame& frame, std::int32_t width, TKinjiMemo& memo) {
    const ZahyouFrame::TKnownSamples known =
        memo.Samples(frame, KansuuNo, Kousuu, kSamples, frame.XMin, frame.XMax);
    return TraceCurve(frame, width, known.ys, known.pixels);
}

void PlotKinji(ZahyouFrame& frame, Canvas& canvas, TKinjiMemo& memo) {
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 2;
    const double a = frame.XMin;
    const double b = frame.XMax;
    frame.DrawGraph<KinjiValue>(memo.Samples(frame, KansuuNo, Kousuu, kSamples, a, b), kSamples, a,
                                b);
}

void PlotKinji(ZahyouFrame& frame, Canvas& canvas) {
    // This memo lives for one call, so no samples carry over to the next drawing.
    TKinjiMemo memo;
    PlotKinji(frame, canvas, memo);
}

void PrepareKinji(const ZahyouFrame& frame, int kousuu, TKinjiMemo& memo) {
    // The result is dropped because the call is made for what the memo keeps.
    memo.Samples(frame, KansuuNo, kousuu, kSamples, frame.XMin, frame.XMax);
}

}  // namespace kinji
