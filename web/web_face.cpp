#include "web/web_face.h"

#include <utility>

namespace kinji {

void WebFace::SetRatio(double ratio) {
    if (ratio == canvas_.Ratio()) return;
    canvas_.SetRatio(ratio);
    ++pictures_;
}

std::vector<std::string> WebFace::TakeFailures() { return std::exchange(failures_, {}); }

}  // namespace kinji
