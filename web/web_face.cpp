/*
 * Hands the canvas's bitmap out with its changed part, and changes its ratio.
 */
#include "web/web_face.h"

namespace kinji {

TPictureRecord WebFace::Picture() const {
    const PixelImage& image = canvas_.Image();
    const ImageCanvas::DeviceRect r = canvas_.Changed();
    TPictureRecord record{.Pixels = reinterpret_cast<const std::uint8_t*>(image.Data()),
                          .Width = image.Width(),
                          .Height = image.Height(),
                          .Ratio = canvas_.Ratio(),
                          .Changed = {}};
    // The right and bottom edges are inclusive: columns 3 to 5 give a width of 5 - 3 + 1 = 3. An
    // empty part stays four zeros.
    if (!r.Empty()) {
        record.Changed = {static_cast<std::int32_t>(r.left), static_cast<std::int32_t>(r.top),
                          static_cast<std::int32_t>(r.right - r.left + 1),
                          static_cast<std::int32_t>(r.bottom - r.top + 1)};
    }
    return record;
}

TPictureRecord WebFace::TakePicture() {
    // Read before TakeChanged, which leaves the changed part empty.
    const TPictureRecord record = Picture();
    canvas_.TakeChanged();
    return record;
}

void WebFace::SetRatio(double ratio) {
    if (TakesRatio(ratio) && ratio != canvas_.Ratio()) canvas_.SetRatio(ratio);
}

}  // namespace kinji
