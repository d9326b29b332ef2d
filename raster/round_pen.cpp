#include "raster/round_pen.h"

#include <algorithm>
#include <cstdlib>

#include "raster/round_stroke.h"

namespace kinji {

namespace {

// Steps up to this far each way have their pixels kept: a curve of 3000 samples over the graph
// area moves a few device pixels per sample except near a pole.
constexpr int kReach = 16;
constexpr int kSide = 2 * kReach + 1;
// Wider pens go to DrawRoundStroke: their shapes would be large and seldom reused.
constexpr int kWidest = 32;

}  // namespace

RoundPen::RoundPen(int width) : width_(width), shapes_(width <= kWidest ? kSide * kSide : 0) {}

void RoundPen::Draw(const PixelBuffer& pixels, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                    std::int64_t y1, Pixel32 colour) {
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    if (shapes_.empty() || std::max(std::abs(dx), std::abs(dy)) > kReach) {
        DrawRoundStroke(pixels, x0, y0, x1, y1, width_, colour);
        return;
    }
    const Shape& shape = ShapeOf(static_cast<int>(dx), static_cast<int>(dy));
    const bool inside = x0 + shape.left >= 0 && x0 + shape.right < pixels.width &&
                        y0 + shape.top >= 0 && y0 + shape.bottom < pixels.height;
    if (inside) {
        Pixel32* const start = pixels.Row(y0) + x0;
        for (const Span& span : shape.spans) {
            Pixel32* const line = start + span.row * pixels.stride;
            std::fill(line + span.first, line + span.last + 1, colour);
        }
        return;
    }
    for (const Span& span : shape.spans) {
        const std::int64_t y = y0 + span.row;
        if (y < 0 || y >= pixels.height) continue;
        const std::int64_t first = std::max<std::int64_t>(x0 + span.first, 0);
        const std::int64_t last = std::min<std::int64_t>(x0 + span.last, pixels.width - 1);
        if (first <= last) std::fill(pixels.Row(y) + first, pixels.Row(y) + last + 1, colour);
    }
}

const RoundPen::Shape& RoundPen::ShapeOf(int dx, int dy) {
    Shape& shape = shapes_[(dy + kReach) * kSide + dx + kReach];
    if (!shape.known) shape = Compute(dx, dy);
    return shape;
}

// Every row the stroke can reach, each scanned for its first and last pixel: the stroke is
// convex, so the pixels of a row between those two are all covered.
RoundPen::Shape RoundPen::Compute(int dx, int dy) const {
    Shape shape;
    shape.known = true;
    const int reach = width_ / 2 + 1;
    const int left = std::min(0, dx) - reach;
    const int right = std::max(0, dx) + reach;
    for (int row = std::min(0, dy) - reach; row <= std::max(0, dy) + reach; ++row) {
        int column = left;
        while (column <= right && !Covers(column, row, dx, dy)) ++column;
        if (column > right) continue;
        int last = right;
        while (!Covers(last, row, dx, dy)) --last;
        if (shape.spans.empty()) {
            shape.top = row;
            shape.left = column;
            shape.right = last;
        }
        shape.bottom = row;
        shape.left = std::min(shape.left, column);
        shape.right = std::max(shape.right, last);
        shape.spans.push_back({row, column, last});
    }
    return shape;
}

// The rule of DrawRoundStroke in whole numbers, for the pixel at (column, row) from the start of
// the stroke (dx, dy): its centre lies closer than width / 2 to the segment, which runs through
// pixel centres for odd widths and pixel corners for even ones. Lengths are doubled, so that the
// centre's offset from the segment's start, (u, v), is whole.
bool RoundPen::Covers(int column, int row, int dx, int dy) const {
    const std::int64_t corner = width_ % 2 == 0 ? 1 : 0;
    const std::int64_t u = 2 * column + corner;
    const std::int64_t v = 2 * row + corner;
    const std::int64_t a = 2 * dx;
    const std::int64_t b = 2 * dy;
    const std::int64_t reach = std::int64_t{width_} * width_;
    const std::int64_t along = u * a + v * b;
    const std::int64_t length = a * a + b * b;
    if (along <= 0) return u * u + v * v < reach;
    if (along >= length) return (u - a) * (u - a) + (v - b) * (v - b) < reach;
    const std::int64_t across = u * b - v * a;
    return across * across < reach * length;
}

}  // namespace kinji
