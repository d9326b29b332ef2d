/*
 * Reduces a curve's samples to at most one row per column, with the same pen band that DrawGraph
 * uses to choose between a stroke and a move.
 */
#include "graph/curve_trace.h"

#include <algorithm>

namespace kinji {

TCurveTrace TraceCurve(const ZahyouFrame& frame, std::int32_t width, std::span<const double> ys,
                       std::span<const ZahyouFrame::Pixel> pixels) {
    TCurveTrace trace;
    trace.Rows.assign(static_cast<std::size_t>(width > 0 ? width : 0), std::nullopt);
    const ZahyouFrame::TPenBand band = frame.PenBand();
    for (std::size_t k = 0; k < std::min(pixels.size(), ys.size()); ++k) {
        const ZahyouFrame::Pixel& p = pixels[k];
        if (!band.Holds(ys[k]) || p.column < 0 || p.column >= width) continue;
        auto& row = trace.Rows[static_cast<std::size_t>(p.column)];
        // Samples arrive in drawing order, so a later one in the same column leaves the first row
        // standing.
        if (!row) row = p.row;
    }
    return trace;
}

}  // namespace kinji
