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

    // The row in a column; none beyond the columns traced (an area grown since it was drawn).
    std::optional<std::int32_t> RowAt(std::int64_t column) const {
        if (column < 0 || column >= static_cast<std::int64_t>(Rows.size())) return std::nullopt;
        return Rows[static_cast<std::size_t>(column)];
    }
};

// The curve of samples of values ys and pixels `pixels` in this frame (PixelsOf) as DrawGraph
// draws them, over width columns: as many samples as there are pixels.
TCurveTrace TraceCurve(const ZahyouFrame& frame, std::int32_t width, std::span<const double> ys,
                       std::span<const ZahyouFrame::Pixel> pixels);

}  // namespace kinji
