#pragma once

// Where a curve lies in each column of the graph area, as the picture draws it: the row of the
// first of its samples in that column that DrawGraph joins to the one before (with the pen
// down), or none where no such sample falls. What the window says and plays of a curve is read
// from it, so that it says what the screen shows.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "graph/zahyou_frame.h"

namespace kinji {

struct TCurveTrace {
    // One for each column of the graph area, from its left.
    std::vector<std::optional<std::int32_t>> Rows;
};

// The curve of the samples (xs[k], ys[k]) as DrawGraph draws them in this frame, over width
// columns; the samples after one whose pixel cannot be rounded are not drawn either.
TCurveTrace TraceCurve(const ZahyouFrame& frame, std::int32_t width, std::span<const double> xs,
                       std::span<const double> ys);

}  // namespace kinji
