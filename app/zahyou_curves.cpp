/*
 * Draws the exact curve and the partial sum by setting the canvas pen, then handing the frame a
 * function, an interval and a sample count. PrepareKinji and PlotKinji pass the memo the same
 * function, sample count and visible range, so samples prepared ahead match those drawn later.
 */
#include "app/zahyou_curves.h"

#include <cstdint>

#include "series/series.h"

namespace kinji {

namespace {

constexpr std::int32_t kSamples = 3000;

}  // namespace

void PlotKansuu(ZahyouFrame& frame, Canvas& canvas) {
    canvas.Pen.Color = clBlue;
    canvas.Pen.Width = 3;
    double a = frame.XMin;
    double b = frame.XMax;
    if (EndsAtOne(KansuuNo)) b = 1.0;
    // Tested last, so its interval replaces the end of 1.0 set above if both tests hold.
    if (OnUnitInterval(KansuuNo)) {
        a = -1.0;
        b = 1.1;
    }
    frame.DrawGraph(KansuuValue, kSamples, a, b);
}

void PlotKinji(ZahyouFrame& frame, Canvas& canvas, TKinjiMemo& memo) {
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 2;
    const double a = frame.XMin;
    const double b = frame.XMax;
    frame.DrawGraph(KinjiValue, memo.Samples(frame, KansuuNo, Kousuu, kSamples, a, b), kSamples, a,
                    b);
}

void PlotKinji(ZahyouFrame& frame, Canvas& canvas) {
    TKinjiMemo memo;
    PlotKinji(frame, canvas, memo);
}

void PrepareKinji(const ZahyouFrame& frame, int kousuu, TKinjiMemo& memo) {
    memo.Samples(frame, KansuuNo, kousuu, kSamples, frame.XMin, frame.XMax);
}

}  // namespace kinji
