#pragma once

// Test support: the rule of a round-capped stroke, pixel by pixel, as the reference that the
// rasterisers are checked against.

#include <algorithm>

namespace kinji {

// Whether the centre of pixel (px, py) lies closer than width / 2 to the segment a-b.
inline bool Covered(int px, int py, double ax, double ay, double bx, double by, int width) {
    const double cx = px + 0.5;
    const double cy = py + 0.5;
    const double dx = bx - ax;
    const double dy = by - ay;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 == 0 ? 0 : std::clamp(((cx - ax) * dx + (cy - ay) * dy) / l2, 0.0, 1.0);
    const double ex = cx - (ax + t * dx);
    const double ey = cy - (ay + t * dy);
    const double r = width / 2.0;
    return ex * ex + ey * ey < r * r;
}

}  // namespace kinji
