/*
 * Resizes an image by nearest-pixel sampling in whole numbers.
 */
#include "raster/pixel_image.h"

namespace kinji {

PixelImage PixelImage::Scaled(PixelSize size) const {
    PixelImage scaled(size, 0);
    if (IsNull()) return scaled;
    for (std::int64_t y = 0; y < size.height; ++y) {
        // Halving a height of 4 takes rows 1 and 3: (2 * 0 + 1) * 4 / 4 and (2 * 1 + 1) * 4 / 4.
        const std::int64_t from = (2 * y + 1) * size_.height / (2 * std::int64_t{size.height});
        const Pixel32* source = Row(from);
        Pixel32* target = scaled.Row(y);
        for (std::int64_t x = 0; x < size.width; ++x) {
            target[x] = source[(2 * x + 1) * size_.width / (2 * std::int64_t{size.width})];
        }
    }
    return scaled;
}

}  // namespace kinji
