#include "raster/image_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "raster/level_line.h"

namespace kinji {

namespace {

// Device positions are kept within this distance: far beyond any bitmap, so a far end stays far.
constexpr double kFar = 0x1p40;
// How far a scaled size may exceed a whole number of pixels and still count as that number.
constexpr double kSizeSlack = 1e-6;
// The most steps kept (2 MB); a picture of the program takes about 6,000.
constexpr std::size_t kMostSteps = 1 << 16;
// The most rectangles a whole fill clears one by one instead of setting every pixel.
constexpr std::size_t kMostDrawnRects = 1024;

Rgb PenColor(const TPen& pen) { return pen.Mode == PenMode::pmWhite ? clWhite : pen.Color; }

// To the nearest whole number, ties to even, for |v| <= 2^51: adding and removing 1.5 * 2^52
// leaves no fraction bits, and the addition itself rounds to nearest-even. No libm call.
double RoundToEven(double v) {
    constexpr double kShift = 0x1.8p52;
    return (v + kShift) - kShift;
}

double ValidRatio(double ratio) { return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0; }

bool Covers(const TRect& r, const TRect& area) {
    return r.Left <= area.Left && r.Top <= area.Top && r.Right >= area.Right &&
           r.Bottom >= area.Bottom;
}

}  // namespace

ImageCanvas::ImageCanvas(PixelSize size, double ratio, PixelOrder order)
    : size_(size),
      ratio_(ValidRatio(ratio)),
      order_(order),
      image_(BlankImage()),
      pixels_(PixelBuffer::Of(image_)),
      changed_{0, 0, image_.Width() - 1, image_.Height() - 1} {}

ImageCanvas::~ImageCanvas() = default;

void ImageCanvas::SetRatio(double ratio) {
    ratio = ValidRatio(ratio);
    if (ratio == ratio_) return;
    ratio_ = ratio;
    layer_ = Layer();
    dirty_.clear();
    Replay();
}

void ImageCanvas::KeepLayer() {
    layer_ = {image_, record_, position_, devicePosition_, Pen, Brush};
    dirty_.assign(static_cast<std::size_t>(image_.Height()), DirtyRow());
}

// Only the pixels drawn since are copied back; the steps into the vectors already there, which
// keep their storage.
bool ImageCanvas::RestoreLayer() {
    if (layer_.image.IsNull()) return false;
    sinceFill_.known = false;
    for (std::size_t y = 0; y < dirty_.size(); ++y) {
        const DirtyRow row = std::exchange(dirty_[y], DirtyRow());
        if (row.last < row.first) continue;
        const auto at = static_cast<std::int64_t>(y);
        MarkChanged({row.first, at, row.last, at});
        std::copy(layer_.image.Row(at) + row.first, layer_.image.Row(at) + row.last + 1,
                  image_.Row(at) + row.first);
    }
    record_ = layer_.record;
    position_ = layer_.position;
    devicePosition_ = layer_.devicePosition;
    Pen = layer_.pen;
    Brush = layer_.brush;
    return true;
}

TRect ImageCanvas::ClipRect() const { return {0, 0, size_.width, size_.height}; }

void ImageCanvas::FillRect(const TRect& rect) {
    // Nothing drawn before a fill of the whole canvas shows any more.
    if (Covers(rect, ClipRect())) {
        Restart(false);
    } else {
        MakeRoom();
    }
    record_.fills.push_back({rect, Brush.Color});
    record_.steps.push_back(
        {Step::Kind::Fill, static_cast<std::uint32_t>(record_.fills.size() - 1), {}});
    FillDevice(record_.fills.back());
}

void ImageCanvas::MoveTo(std::int32_t x, std::int32_t y) { MoveToExact(x, y, {x * 1.0, y * 1.0}); }

void ImageCanvas::LineTo(std::int32_t x, std::int32_t y) { LineToExact(x, y, {x * 1.0, y * 1.0}); }

void ImageCanvas::MoveToExact(std::int32_t x, std::int32_t y, ExactPosition exact) {
    const Point point{x, y, exact};
    MakeRoom();
    record_.steps.push_back({Step::Kind::Move, 0, point});
    MoveDevice(point);
}

// Called for every sample of a curve: the pen is listed and worked out only when it changes.
void ImageCanvas::LineToExact(std::int32_t x, std::int32_t y, ExactPosition exact) {
    const Point point{x, y, exact};
    MakeRoom();
    std::vector<TPen>& pens = record_.pens;
    if (pens.empty() || !(pens.back() == Pen)) pens.push_back(Pen);
    record_.steps.push_back({Step::Kind::Line, static_cast<std::uint32_t>(pens.size() - 1), point});
    Use(Pen);
    LineDevice(point);
}

// Before a step is added: past the most steps kept, the bitmap as it is becomes the base.
void ImageCanvas::MakeRoom() {
    if (record_.steps.size() >= kMostSteps) Restart(true);
}

// Starts the list of steps afresh at the pen position, keeping the bitmap as it is now as the
// base of the picture or leaving the blank canvas as its base.
void ImageCanvas::Restart(bool keepBitmap) {
    record_.base = keepBitmap ? image_ : PixelImage();
    record_.steps.clear();
    record_.pens.clear();
    record_.fills.clear();
    record_.steps.push_back({Step::Kind::Move, 0, position_});
}

void ImageCanvas::Replay() {
    image_ = record_.base.IsNull() ? BlankImage() : record_.base.Scaled(DeviceSize());
    pixels_ = PixelBuffer::Of(image_);
    sinceFill_.known = false;
    changed_ = {0, 0, image_.Width() - 1, image_.Height() - 1};
    for (const Step& step : record_.steps) {
        switch (step.kind) {
            case Step::Kind::Fill:
                FillDevice(record_.fills[step.index]);
                break;
            case Step::Kind::Move:
                MoveDevice(step.point);
                break;
            case Step::Kind::Line:
                Use(record_.pens[step.index]);
                LineDevice(step.point);
                break;
        }
    }
}

void ImageCanvas::Use(const TPen& pen) {
    if (ink_.pen == pen && ink_.ratio == ratio_) return;
    Mix(pen);
}

void ImageCanvas::Mix(const TPen& pen) {
    ink_.pen = pen;
    ink_.ratio = ratio_;
    ink_.colour = PixelOf(PenColor(pen), order_);
    ink_.dotted = pen.Style == PenStyle::psDot;
    ink_.thin = pen.Width <= 1;
    // A dotted thin line stays one device pixel wide: a fine dotted line at any ratio.
    ink_.width = pen.Width <= 0 ? 0 : ink_.dotted && ink_.thin ? 1 : DeviceWidth(pen.Width);
    ink_.round = !ink_.thin && !ink_.dotted ? &PenOfWidth(ink_.width) : nullptr;
}

void ImageCanvas::MoveDevice(const Point& point) {
    position_ = point;
    devicePosition_ = ToDevice(point);
}

// The device pixels a step may set, clipped to the bitmap: for the face's copy, for the next
// whole fill, and in a kept layer's rows, so that putting it back finds them.
void ImageCanvas::MarkDrawn(std::int64_t left, std::int64_t top, std::int64_t right,
                            std::int64_t bottom) {
    left = std::max<std::int64_t>(left, 0);
    right = std::min<std::int64_t>(right, image_.Width() - 1);
    top = std::max<std::int64_t>(top, 0);
    bottom = std::min<std::int64_t>(bottom, image_.Height() - 1);
    if (left > right || top > bottom) return;
    MarkChanged({left, top, right, bottom});
    if (sinceFill_.known) {
        sinceFill_.area += (right - left + 1) * (bottom - top + 1);
        const std::int64_t wholeArea = std::int64_t{image_.Width()} * image_.Height();
        if (sinceFill_.area > wholeArea / 4 || sinceFill_.rects.size() >= kMostDrawnRects) {
            sinceFill_.known = false;
        } else {
            sinceFill_.rects.push_back({left, top, right, bottom});
        }
    }
    for (std::int64_t y = top; y <= bottom && !dirty_.empty(); ++y) {
        DirtyRow& row = dirty_[static_cast<std::size_t>(y)];
        if (row.last < row.first) {
            row = {left, right};
        } else {
            row = {std::min(row.first, left), std::max(row.last, right)};
        }
    }
}

void ImageCanvas::LineDevice(const Point& point) {
    const DevicePoint from = devicePosition_;
    const DevicePoint to = ToDevice(point);
    position_ = point;
    devicePosition_ = to;
    // A round pen reaches a little beyond its width around the ends. Any other line is marked
    // with the band DrawLevelLine lays across a level or upright one, on every side: a slanted
    // one, one device pixel wide, stays within its ends.
    const std::int64_t thickness = std::max(ink_.width, 1);
    const std::int64_t before = ink_.round ? thickness + 1 : thickness / 2;
    const std::int64_t after = ink_.round ? thickness + 1 : thickness - 1 - before;
    MarkDrawn(std::min(from.x, to.x) - before, std::min(from.y, to.y) - before,
              std::max(from.x, to.x) + after, std::max(from.y, to.y) + after);
    if (ink_.round) {
        ink_.round->Draw(pixels_, from.x, from.y, to.x, to.y, ink_.colour);
    } else if (!DrawLevelLine(pixels_, from.x, from.y, to.x, to.y, ink_.dotted, ink_.colour,
                              std::max(ink_.width, 1))) {
        StrokeThin(from, to);
    }
}

void ImageCanvas::FillDevice(const Fill& fill) {
    const Pixel32 colour = PixelOf(fill.colour, order_);
    if (Covers(fill.rect, ClipRect())) {
        FillWhole(colour);
        return;
    }
    const auto device = [this](std::int32_t v, int size) {
        return static_cast<int>(std::clamp<std::int64_t>(ToDevice(v, v), 0, size));
    };
    const int left = device(fill.rect.Left, image_.Width());
    const int right = device(fill.rect.Right, image_.Width());
    const int top = device(fill.rect.Top, image_.Height());
    const int bottom = device(fill.rect.Bottom, image_.Height());
    MarkDrawn(left, top, right - 1, bottom - 1);
    SetPixels({left, top, right - 1, bottom - 1}, colour);
}

void ImageCanvas::SetPixels(const DeviceRect& rect, Pixel32 colour) {
    if (rect.Empty()) return;
    for (std::int64_t y = rect.top; y <= rect.bottom; ++y) {
        std::fill(image_.Row(y) + rect.left, image_.Row(y) + rect.right + 1, colour);
    }
}

void ImageCanvas::MarkChanged(const DeviceRect& rect) {
    if (changed_.Empty()) {
        changed_ = rect;
        return;
    }
    changed_ = {std::min(changed_.left, rect.left), std::min(changed_.top, rect.top),
                std::max(changed_.right, rect.right), std::max(changed_.bottom, rect.bottom)};
}

void ImageCanvas::FillWhole(Pixel32 colour) {
    const bool onlyDrawn = sinceFill_.known && sinceFill_.colour == colour;
    sinceFill_.known = false;
    MarkDrawn(0, 0, image_.Width() - 1, image_.Height() - 1);
    if (onlyDrawn) {
        for (const DeviceRect& r : sinceFill_.rects) SetPixels(r, colour);
    } else {
        image_.Fill(colour);
    }
    sinceFill_.known = true;
    sinceFill_.colour = colour;
    sinceFill_.area = 0;
    sinceFill_.rects.clear();
}

// A slanted line one device pixel wide, one pixel per step along its longer axis (every second
// one when dotted), only the steps inside the bitmap visited.
void ImageCanvas::StrokeThin(DevicePoint from, DevicePoint to) {
    const std::int64_t dx = to.x - from.x;
    const std::int64_t dy = to.y - from.y;
    const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
    const bool alongX = std::abs(dx) >= std::abs(dy);
    // The steps whose position along the longer axis lies inside the bitmap.
    const std::int64_t start = alongX ? from.x : from.y;
    const std::int64_t size = alongX ? image_.Width() : image_.Height();
    const std::int64_t direction = (alongX ? dx : dy) < 0 ? -1 : 1;
    std::int64_t first =
        std::clamp<std::int64_t>(direction > 0 ? -start : start - (size - 1), 0, steps);
    const std::int64_t last =
        std::clamp<std::int64_t>(direction > 0 ? size - 1 - start : start, -1, steps);
    if (ink_.dotted && first % 2 != 0) ++first;
    for (std::int64_t k = first; k <= last; k += ink_.dotted ? 2 : 1) {
        const double t = steps == 0 ? 0.0 : static_cast<double>(k) / static_cast<double>(steps);
        const std::int64_t x = from.x + std::llround(t * static_cast<double>(dx));
        const std::int64_t y = from.y + std::llround(t * static_cast<double>(dy));
        if (x >= 0 && y >= 0 && x < image_.Width() && y < image_.Height())
            image_.Row(y)[x] = ink_.colour;
    }
}

ImageCanvas::DevicePoint ImageCanvas::ToDevice(const Point& p) const {
    if (ratio_ == 1) return {p.x, p.y};
    return {ToDevice(p.x, p.exact.x), ToDevice(p.y, p.exact.y)};
}

// At ratio 1 the device pixel is the caller's pixel, rounded as the caller rounded it.
std::int64_t ImageCanvas::ToDevice(std::int32_t pixel, double exact) const {
    if (ratio_ == 1) return pixel;
    const double scaled = std::isnan(exact) ? pixel * ratio_ : exact * ratio_;
    return static_cast<std::int64_t>(RoundToEven(std::clamp(scaled, -kFar, kFar)));
}

int ImageCanvas::DeviceWidth(std::int32_t width) const {
    if (ratio_ == 1) return width;
    constexpr double kWidest = std::numeric_limits<int>::max();
    return static_cast<int>(std::max<long>(1, std::lround(std::min(width * ratio_, kWidest))));
}

// A picture uses two or three widths at a time; a pen keeps what it has worked out.
RoundPen& ImageCanvas::PenOfWidth(int width) {
    constexpr std::size_t kKept = 4;
    const auto found =
        std::find_if(pens_.begin(), pens_.end(),
                     [width](const std::unique_ptr<RoundPen>& p) { return p->Width() == width; });
    if (found != pens_.end()) return **found;
    if (pens_.size() == kKept) pens_.erase(pens_.begin());
    return *pens_.emplace_back(std::make_unique<RoundPen>(width));
}

PixelSize ImageCanvas::DeviceSize() const {
    const auto device = [this](std::int32_t logical) {
        return static_cast<std::int32_t>(std::ceil(logical * ratio_ - kSizeSlack));
    };
    return {device(size_.width), device(size_.height)};
}

PixelImage ImageCanvas::BlankImage() const {
    return PixelImage(DeviceSize(), PixelOf(clWhite, order_));
}

}  // namespace kinji
