#pragma once

#include <cstdint>
#include <vector>

#include "raster/pixel_image.h"

namespace kinji {

// A pen of one width that draws strokes exactly as DrawRoundStroke does, but faster for the
// short strokes that make up a curve: the pixels of a stroke depend only on its width and on the
// step from its start to its end, so for each short step the pen works them out once, as a list
// of row spans, and afterwards only fills those rows. Longer strokes and very wide pens go to
// DrawRoundStroke.
class RoundPen {
  public:
    explicit RoundPen(int width);

    int Width() const { return width_; }
    void Draw(const PixelBuffer& pixels, std::int64_t x0, std::int64_t y0, std::int64_t x1,
              std::int64_t y1, Pixel32 colour);

  private:
    // The pixels of one row of a stroke, from its start: columns first..last of row `row`.
    struct Span {
        std::int32_t row;
        std::int32_t first;
        std::int32_t last;
    };
    struct Shape {
        bool known = false;
        std::vector<Span> spans;
        // The box around the spans.
        std::int32_t top = 0, bottom = 0, left = 0, right = 0;
    };

    const Shape& ShapeOf(int dx, int dy);
    Shape Compute(int dx, int dy) const;
    bool Covers(int column, int row, int dx, int dy) const;

    int width_;
    std::vector<Shape> shapes_;  // by step; worked out at its first use
};

}  // namespace kinji
