#pragma once

#include <QImage>
#include <cstdint>

namespace kinji {

// Draws a one-pixel line from (x0, y0) to (x1, y1), both ends included, into an RGB32 image,
// clipped to it, when the line is level or upright (as grid lines and axes are); returns false,
// drawing nothing, for any other line. A dotted line paints every second pixel counted from
// (x0, y0). Ends may lie anywhere in the 32-bit range: only pixels inside the image are visited.
bool DrawLevelLine(QImage& image, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                   std::int32_t y1, bool dotted, QRgb colour);

}  // namespace kinji
