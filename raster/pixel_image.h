#pragma once

// The graph area's pixels without a toolkit: 32-bit pixels, row after row, in the order the face
// shows them as they are: 0xffRRGGBB as Qt's RGB32 images, or the bytes R, G, B, 255 as a
// browser's canvas takes them.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graph/canvas.h"

namespace kinji {

// A pixel as the image holds it, in one of two orders.
using Pixel32 = std::uint32_t;

// Rgb32: 0xffRRGGBB in a 32-bit word, as Qt's RGB32 images; RgbaBytes: the bytes R, G, B, 255 in
// memory, as a browser's canvas takes them.
enum class PixelOrder { Rgb32, RgbaBytes };

constexpr Pixel32 ArgbOf(Rgb c) {
    return 0xff000000u | static_cast<Pixel32>(c.r) << 16 | static_cast<Pixel32>(c.g) << 8 | c.b;
}

// A colour's pixel in the order.
constexpr Pixel32 PixelOf(Rgb c, PixelOrder order) {
    static_assert(std::endian::native == std::endian::little);
    if (order == PixelOrder::Rgb32) return ArgbOf(c);
    return 0xff000000u | static_cast<Pixel32>(c.b) << 16 | static_cast<Pixel32>(c.g) << 8 | c.r;
}

struct PixelSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

class PixelImage {
  public:
    PixelImage() = default;
    PixelImage(PixelSize size, Pixel32 colour)
        : size_(size), pixels_(static_cast<std::size_t>(size.width) * size.height, colour) {}

    PixelSize Size() const { return size_; }
    std::int32_t Width() const { return size_.width; }
    std::int32_t Height() const { return size_.height; }
    bool IsNull() const { return pixels_.empty(); }
    const Pixel32* Data() const { return pixels_.data(); }
    Pixel32* Row(std::int64_t y) { return pixels_.data() + y * size_.width; }
    const Pixel32* Row(std::int64_t y) const { return pixels_.data() + y * size_.width; }
    Pixel32 Pixel(std::int64_t x, std::int64_t y) const { return Row(y)[x]; }
    // A colour of four equal bytes (white, the picture's ground) is set byte by byte, which is
    // quicker under WebAssembly, where the word-by-word loop is not turned into one.
    void Fill(Pixel32 colour) {
        if (colour == (colour & 0xff) * 0x01010101u) {
            std::memset(pixels_.data(), static_cast<int>(colour & 0xff), pixels_.size() * 4);
        } else {
            std::fill(pixels_.begin(), pixels_.end(), colour);
        }
    }

    // Scaled to another size, each pixel taking the one under its centre.
    PixelImage Scaled(PixelSize size) const;

    friend bool operator==(const PixelImage&, const PixelImage&) = default;

  private:
    PixelSize size_;
    std::vector<Pixel32> pixels_;
};

// The pixel rows of an image, for rasterisers that set pixels directly: taken once per drawing
// operation instead of asking the image for its size and rows again and again.
struct PixelBuffer {
    Pixel32* bits = nullptr;
    std::int64_t stride = 0;  // in pixels
    std::int64_t width = 0;
    std::int64_t height = 0;

    static PixelBuffer Of(PixelImage& image) {
        return {image.Row(0), image.Width(), image.Width(), image.Height()};
    }
    Pixel32* Row(std::int64_t y) const { return bits + y * stride; }
};

}  // namespace kinji
