#pragma once

#include <cstdint>

#include "raster/pixel_image.h"

namespace kinji {

// Draws a line `width` pixels thick from (x0, y0) to (x1, y1), both ends included, into an RGB32
// image, clipped to it, when the line is level or upright (as grid lines and axes are); returns
// false, drawing nothing, for any other line. Across the line it covers the pixels from
// width / 2 (rounded down) before the line's own to width - 1 after that one, as a round stroke
// of the same width does: centred on the line's pixels for odd widths, on their top-left
// corners for even ones. A dotted line paints every second pixel counted from (x0, y0). Ends may
// lie anywhere in the range of +-2^40: only pixels inside the image are visited.
bool DrawLevelLine(const PixelBuffer& pixels, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                   std::int64_t y1, bool dotted, Pixel32 colour, int width = 1);

inline bool DrawLevelLine(PixelImage& image, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                          std::int64_t y1, bool dotted, Pixel32 colour, int width = 1) {
    return DrawLevelLine(PixelBuffer::Of(image), x0, y0, x1, y1, dotted, colour, width);
}

}  // namespace kinji
