#pragma once

// The partial sum's samples, kept for the last function, degree and interval asked for: their
// values, and their pixels in the last frame asked for. Working them out is most of a press of
// 描く; a press that draws the same curve again, or one whose samples were worked out ahead while
// the window waited, only strokes them.

#include <cstdint>
#include <optional>
#include <vector>

#include "graph/zahyou_frame.h"

namespace kinji {

class TKinjiMemo {
  public:
    // The samples GraphSamples(count, a, b) of partial sum `kousuu` of function `kansuu` as the
    // frame draws them: their values, in order, up to the first one that fails, and the pixels
    // of those in the frame up to the first whose rounding fails.
    ZahyouFrame::TKnownSamples Samples(const ZahyouFrame& frame, int kansuu, int kousuu,
                                       std::int32_t count, double a, double b);

  private:
    struct TKey {
        int kansuu = 0;
        int kousuu = 0;
        std::int32_t count = 0;
        double a = 0;
        double b = 0;
        bool operator==(const TKey&) const = default;
    };
    // What a point's pixel depends on.
    struct TFrameKey {
        std::int32_t memori = 0;
        std::int32_t gentenX = 0;
        std::int32_t gentenY = 0;
        bool operator==(const TFrameKey&) const = default;
    };
    std::optional<TKey> key_;
    std::vector<double> xs_;
    std::vector<double> values_;
    std::optional<TFrameKey> frameKey_;  // of pixels_, for these values
    std::vector<ZahyouFrame::Pixel> pixels_;

    void KeepValues(int kansuu, int kousuu, std::int32_t count, double a, double b);
};

}  // namespace kinji
