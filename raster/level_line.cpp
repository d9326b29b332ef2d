/*
 * Paints level and upright lines by direct pixel writes. The line is split into parallel rows or
 * columns, one for each pixel of its thickness, and a shared helper paints each as a run. Both
 * directions are clipped before their loops start, so far-off ends cost no time.
 */
#include "raster/level_line.h"

#include <algorithm>

namespace kinji {

namespace {

// Paints the pixels from..to (inclusive, either order) of one row or column that lie in
// 0..size-1; pixel(k) addresses position k of it. With dotted, only those an even distance
// from `from`.
template <typename Pixel>
void DrawRun(std::int64_t from, std::int64_t to, std::int64_t size, bool dotted, Pixel32 colour,
             Pixel pixel) {
    const std::int64_t first = std::max<std::int64_t>(std::min(from, to), 0);
    const std::int64_t last = std::min<std::int64_t>(std::max(from, to), size - 1);
    std::int64_t k = first;
    // Clipping can move the start off the dot pattern: from = -5 gives k = 0, an odd distance, so
    // painting begins at 1. The remainder is -1 when `from` lies beyond k, hence the test against
    // zero.
    if (dotted && (k - from) % 2 != 0) ++k;
    for (const std::int64_t step = dotted ? 2 : 1; k <= last; k += step) {
        *pixel(static_cast<int>(k)) = colour;
    }
}

}  // namespace

bool DrawLevelLine(const PixelBuffer& pixels, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                   std::int64_t y1, bool dotted, Pixel32 colour, int width) {
    // A single point passes and is drawn as level.
    if (x0 != x1 && y0 != y1) return false;
    const std::int64_t before = std::max(width, 1) / 2;
    const std::int64_t thickness = std::max(width, 1);
    if (y0 == y1) {
        const std::int64_t first = std::max<std::int64_t>(y0 - before, 0);
        // Unlike a run's ends, `last` is exclusive here: y0 = 10 with width 3 gives rows 9 to 11.
        const std::int64_t last = std::min<std::int64_t>(y0 - before + thickness, pixels.height);
        for (std::int64_t y = first; y < last; ++y) {
            Pixel32* const line = pixels.Row(y);
            DrawRun(x0, x1, pixels.width, dotted, colour, [line](int x) { return line + x; });
        }
    } else {
        const std::int64_t first = std::max<std::int64_t>(x0 - before, 0);
        const std::int64_t last = std::min<std::int64_t>(x0 - before + thickness, pixels.width);
        for (std::int64_t x = first; x < last; ++x) {
            DrawRun(y0, y1, pixels.height, dotted, colour,
                    [&pixels, x](int y) { return pixels.Row(y) + x; });
        }
    }
    return true;
}

}  // namespace kinji
