/*
 * Passes a new scale to the canvas and hands over, once each, the changed area and the gathered
 * failures.
 */
#include "web/web_face.h"

#include <utility>

namespace kinji {

void WebFace::SetRatio(double ratio) {
    if (ratio == canvas_.Ratio()) return;
    canvas_.SetRatio(ratio);
}

std::array<std::int32_t, 4> WebFace::TakeChanged() {
    const ImageCanvas::DeviceRect r = canvas_.TakeChanged();
    if (r.Empty()) return {};
    // Right and bottom are inclusive: columns 5 to 7 give a width of 3.
    return {static_cast<std::int32_t>(r.left), static_cast<std::int32_t>(r.top),
            static_cast<std::int32_t>(r.right - r.left + 1),
            static_cast<std::int32_t>(r.bottom - r.top + 1)};
}

std::vector<std::string> WebFace::TakeFailures() { return std::exchange(failures_, {}); }

}  // namespace kinji
