#pragma once

// The curves of the window's picture as its commands draw them: the pens, the number of samples
// and the interval of each. Whatever draws the window's picture elsewhere (the cross-processor
// sweep, tests, benchmarks) draws it with these, so that it checks the picture the window shows.

#include <cstdint>
#include <vector>

#include "app/kinji_memo.h"
#include "graph/canvas.h"
#include "graph/curve_trace.h"
#include "graph/zahyou_frame.h"

namespace kinji {

// A curve's samples as it was drawn: their values up to the first that fails, and their pixels
// up to the first whose rounding fails.
struct TDrawnSamples {
    std::vector<double> ys;
    std::vector<ZahyouFrame::Pixel> pixels;
};

// The exact curve of function KansuuNo in blue, 3 pixels wide: over the visible range, but from
// -1 to 1.1 for the function on the unit interval and up to 1 for those that end at one. Its
// values and pixels are worked out before it is stroked, and kept, so that what the window says
// of the curve is read from them.
TDrawnSamples PlotKansuu(ZahyouFrame& frame, Canvas& canvas);

// The partial sum of index Kousuu of function KansuuNo in red, 2 pixels wide, over the visible
// range; its samples taken from the memo, which works out what it does not hold.
void PlotKinji(ZahyouFrame& frame, Canvas& canvas, TKinjiMemo& memo);
void PlotKinji(ZahyouFrame& frame, Canvas& canvas);

// Where the partial sum that PlotKinji draws lies in the picture's columns (TraceCurve), from its
// samples in the memo.
TCurveTrace KinjiTrace(const ZahyouFrame& frame, std::int32_t width, TKinjiMemo& memo);

// Works out ahead the samples of the partial sum of index kousuu that PlotKinji would draw on the
// frame as it is now.
void PrepareKinji(const ZahyouFrame& frame, int kousuu, TKinjiMemo& memo);

}  // namespace kinji
