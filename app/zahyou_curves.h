#pragma once

// The curves of the window's picture as its commands draw them: the pens, the number of samples
// and the interval of each. Whatever draws the window's picture elsewhere (the cross-processor
// sweep, tests, benchmarks) draws it with these, so that it checks the picture the window shows.

#include "app/kinji_memo.h"
#include "graph/canvas.h"
#include "graph/curve_trace.h"
#include "graph/zahyou_frame.h"

namespace kinji {

// The exact curve of function KansuuNo in blue, 3 pixels wide: over the visible range, but from
// -1 to 1.1 for the function on the unit interval and up to 1 for those that end at one.
void PlotKansuu(ZahyouFrame& frame, Canvas& canvas);

// The partial sum of index Kousuu of function KansuuNo in red, 2 pixels wide, over the visible
// range; its samples taken from the memo, which works out what it does not hold.
void PlotKinji(ZahyouFrame& frame, Canvas& canvas, TKinjiMemo& memo);
void PlotKinji(ZahyouFrame& frame, Canvas& canvas);

// Where each curve lies in the picture's columns (TraceCurve), from the samples the plots draw, as
// far as they are known or can be worked out (the partial sum's in the memo).
TCurveTrace KansuuTrace(const ZahyouFrame& frame, std::int32_t width);
TCurveTrace KinjiTrace(const ZahyouFrame& frame, std::int32_t width, TKinjiMemo& memo);

// Works out ahead the samples of the partial sum of index kousuu that PlotKinji would draw on the
// frame as it is now.
void PrepareKinji(const ZahyouFrame& frame, int kousuu, TKinjiMemo& memo);

}  // namespace kinji
