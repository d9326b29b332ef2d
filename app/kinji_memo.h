#pragma once

// The partial sum's values at the samples of its curve, kept for the last function, degree and
// interval asked for. Working them out is most of a press of 描く; a press that draws the same
// curve again, or one whose values were worked out ahead while the window waited, only strokes
// them.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kinji {

class TKinjiMemo {
  public:
    // The values of partial sum `kousuu` of function `kansuu` at GraphSamples(count, a, b), in
    // order, up to the first one that fails.
    std::span<const double> Values(int kansuu, int kousuu, std::int32_t count, double a, double b);

  private:
    struct TKey {
        int kansuu = 0;
        int kousuu = 0;
        std::int32_t count = 0;
        double a = 0;
        double b = 0;
        bool operator==(const TKey&) const = default;
    };
    std::optional<TKey> key_;
    std::vector<double> values_;
};

}  // namespace kinji
