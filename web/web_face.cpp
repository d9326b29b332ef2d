#include "web/web_face.h"

#include <utility>

namespace kinji {

void WebFace::SetRatio(double ratio) {
    if (ratio == canvas_.Ratio()) return;
    canvas_.SetRatio(ratio);
    ++pictures_;
}

const std::vector<std::uint8_t>& WebFace::Rgba() {
    const PixelImage& image = canvas_.Image();
    const std::size_t count = static_cast<std::size_t>(image.Width()) * image.Height();
    rgba_.resize(count * 4);
    const Argb* pixel = image.Data();
    for (std::size_t k = 0; k < count; ++k) {
        rgba_[4 * k] = static_cast<std::uint8_t>(pixel[k] >> 16);
        rgba_[4 * k + 1] = static_cast<std::uint8_t>(pixel[k] >> 8);
        rgba_[4 * k + 2] = static_cast<std::uint8_t>(pixel[k]);
        rgba_[4 * k + 3] = 0xff;
    }
    return rgba_;
}

std::vector<std::string> WebFace::TakeFailures() { return std::exchange(failures_, {}); }

}  // namespace kinji
