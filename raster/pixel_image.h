#pragma once

// The graph area's pixels without a toolkit: 32-bit pixels, row after row, in the order the face
// shows them as they are: 0xffRRGGBB as Qt's RGB32 images, or the bytes R, G, B, 255 as a
// browser's canvas takes them.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "graph/canvas.h"

namespace kinji {

using Argb = std::uint32_t;

enum class PixelOrder { Argb, Rgba };

constexpr Argb ArgbOf(Rgb c) {
    return 0xff000000u | static_cast<Argb>(c.r) << 16 | static_cast<Argb>(c.g) << 8 | c.b;
}

// A colour's pixel in the order; Rgba is the bytes R, G, B, 255 in memory.
constexpr Argb PixelOf(Rgb c, PixelOrder order) {
    static_assert(std::endian::native == std::endian::little);
    if (order == PixelOrder::Argb) return ArgbOf(c);
    return 0xff000000u | static_cast<Argb>(c.b) << 16 | static_cast<Argb>(c.g) << 8 | c.r;
}

struct PixelSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

class PixelImage {
  public:
    PixelImage() = default;
    PixelImage(PixelSize size, Argb colour)
        : size_(size), pixels_(static_cast<std::size_t>(size.width) * size.height, colour) {}

    PixelSize Size() const { return size_; }
    std::int32_t Width() const { return size_.width; }
    std::int32_t Height() const { return size_.height; }
    bool IsNull() const { return pixels_.empty(); }
    const Argb* Data() const { return pixels_.data(); }
    Argb* Row(std::int64_t y) { return pixels_.data() + y * size_.width; }
    const Argb* Row(std::int64_t y) const { return pixels_.data() + y * size_.width; }
    Argb Pixel(std::int64_t x, std::int64_t y) const { return Row(y)[x]; }
    void Fill(Argb colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

    // Scaled to another size, each pixel taking the one under its centre.
    PixelImage Scaled(PixelSize size) const;

    friend bool operator==(const PixelImage&, const PixelImage&) = default;

  private:
    PixelSize size_;
    std::vector<Argb> pixels_;
};

// The pixel rows of an image, for rasterisers that set pixels directly: taken once per drawing
// operation instead of asking the image for its size and rows again and again.
struct PixelBuffer {
    Argb* bits = nullptr;
    std::int64_t stride = 0;  // in pixels
    std::int64_t width = 0;
    std::int64_t height = 0;

    static PixelBuffer Of(PixelImage& image) {
        return {image.Row(0), image.Width(), image.Width(), image.Height()};
    }
    Argb* Row(std::int64_t y) const { return bits + y * stride; }
};

}  // namespace kinji
