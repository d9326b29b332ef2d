#pragma once

#include <QImage>
#include <cstdint>

namespace kinji {

// The pixel rows of an RGB32 image, for rasterisers that set pixels directly: taken once per
// drawing operation instead of asking the image for its size and rows again and again.
struct PixelBuffer {
    uchar* bits = nullptr;
    qsizetype stride = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;

    // The image's pixels, made its own first if it shares them with a copy.
    static PixelBuffer Of(QImage& image) {
        return {image.bits(), image.bytesPerLine(), image.width(), image.height()};
    }
    QRgb* Row(std::int64_t y) const { return reinterpret_cast<QRgb*>(bits + y * stride); }
};

}  // namespace kinji
