#include "raster/round_stroke.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kinji {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// An open interval; empty when lo >= hi.
struct Span {
    double lo = kInfinity;
    double hi = -kInfinity;

    void Join(double l, double h) {
        if (l >= h) return;
        lo = std::min(lo, l);
        hi = std::max(hi, h);
    }
};

// The stroke's geometry, computed once; each row then costs a few multiplications, plus a
// square root on the rows of the round ends.
class Capsule {
  public:
    Capsule(double ax, double ay, double bx, double by, double r)
        : ax_(ax), ay_(ay), bx_(bx), by_(by), r_(r), dx_(bx - ax), dy_(by - ay) {
        // Sums, products and square roots round the same on every processor; std::hypot does not.
        lengthSquared_ = dx_ * dx_ + dy_ * dy_;
        length_ = std::sqrt(lengthSquared_);
        halfBand_ = r_ * length_;
        inverseLengthSquared_ = lengthSquared_ > 0 ? 1 / lengthSquared_ : 0.0;
    }

    double Top() const { return std::min(ay_, by_) - r_; }
    double Bottom() const { return std::max(ay_, by_) + r_; }
    double Left() const { return std::min(ax_, bx_) - r_; }
    double Right() const { return std::max(ax_, bx_) + r_; }

    // Whether the point lies closer than r to the segment.
    bool Covers(double x, double y) const {
        const double ux = x - ax_;
        const double uy = y - ay_;
        const double t = std::clamp((ux * dx_ + uy * dy_) * inverseLengthSquared_, 0.0, 1.0);
        const double ex = ux - t * dx_;
        const double ey = uy - t * dy_;
        return ex * ex + ey * ey < r_ * r_;
    }

    // Where the row y lies closer than r to the segment.
    Span Row(double y) const {
        Span span;
        JoinEnd(span, ax_, ay_, y);
        JoinEnd(span, bx_, by_, y);
        if (length_ > 0) JoinBody(span, y);
        return span;
    }

  private:
    void JoinEnd(Span& span, double cx, double cy, double y) const {
        const double d = y - cy;
        const double h2 = r_ * r_ - d * d;
        if (h2 <= 0) return;
        const double h = std::sqrt(h2);
        span.Join(cx - h, cx + h);
    }

    // The body: within r of the line (|dx * (y - ay) - dy * u| < r * length) and between the
    // perpendiculars at the ends (0 < dx * u + dy * (y - ay) < length^2), with u = x - ax.
    void JoinBody(Span& span, double y) const {
        double lo = -kInfinity;
        double hi = kInfinity;
        const double across = dx_ * (y - ay_);
        if (!Narrow(lo, hi, -dy_, across, -halfBand_, halfBand_)) return;
        if (!Narrow(lo, hi, dx_, dy_ * (y - ay_), 0.0, lengthSquared_)) return;
        span.Join(ax_ + lo, ax_ + hi);
    }

    // Narrows [lo, hi] to the u where low < k * u + m < high; false when nothing is left.
    static bool Narrow(double& lo, double& hi, double k, double m, double low, double high) {
        if (k == 0) return low < m && m < high;
        double a = (low - m) / k;
        double b = (high - m) / k;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
        return lo < hi;
    }

    double ax_, ay_, bx_, by_, r_, dx_, dy_;
    double length_, halfBand_, lengthSquared_, inverseLengthSquared_;
};

// A short stroke covers a few dozen pixels: testing each is cheaper than solving each row.
constexpr double kSmallBox = 64;

}  // namespace

void DrawRoundStroke(PixelImage& image, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                     std::int64_t y1, int width, Pixel32 colour) {
    DrawRoundStroke(PixelBuffer::Of(image), x0, y0, x1, y1, width, colour);
}

void DrawRoundStroke(const PixelBuffer& pixels, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                     std::int64_t y1, int width, Pixel32 colour) {
    const double offset = width % 2 == 1 ? 0.5 : 0.0;
    const Capsule capsule(x0 + offset, y0 + offset, x1 + offset, y1 + offset, width / 2.0);
    // The rows and columns the stroke can reach, clipped to the image.
    const double top = std::max(capsule.Top(), 0.0);
    const double bottom = std::min(capsule.Bottom(), static_cast<double>(pixels.height));
    const double left = std::max(capsule.Left(), 0.0);
    const double right = std::min(capsule.Right(), static_cast<double>(pixels.width));
    if (top >= bottom || left >= right) return;

    const bool small = (right - left + 1) * (bottom - top + 1) <= kSmallBox;
    for (int row = static_cast<int>(top); row < bottom; ++row) {
        Pixel32* const line = pixels.Row(row);
        if (small) {
            for (int column = static_cast<int>(left); column < right; ++column) {
                if (capsule.Covers(column + 0.5, row + 0.5)) line[column] = colour;
            }
            continue;
        }
        // Columns whose centres lie strictly inside the row's span.
        const Span span = capsule.Row(row + 0.5);
        const double first = std::max(std::floor(span.lo - 0.5) + 1, 0.0);
        const double last =
            std::min(std::ceil(span.hi - 0.5) - 1, static_cast<double>(pixels.width - 1));
        if (first <= last) {
            std::fill(line + static_cast<int>(first), line + static_cast<int>(last) + 1, colour);
        }
    }
}

}  // namespace kinji
