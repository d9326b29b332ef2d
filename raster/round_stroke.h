#pragma once

#include <cstdint>

#include "raster/pixel_image.h"

namespace kinji {

// Draws a stroke of the given width with round caps from (x0, y0) to (x1, y1) into an RGB32
// image, clipped to it. A pixel is painted when its centre lies closer than width / 2 to the
// segment; the segment runs through pixel centres for odd widths and pixel corners for even
// ones, so that a level stroke is exactly `width` pixels thick. Ends may lie anywhere in the
// range of +-2^40: only the rows inside the image are visited.
void DrawRoundStroke(PixelImage& image, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                     std::int64_t y1, int width, Pixel32 colour);
void DrawRoundStroke(const PixelBuffer& pixels, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                     std::int64_t y1, int width, Pixel32 colour);

}  // namespace kinji
