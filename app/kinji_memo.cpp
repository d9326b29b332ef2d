#include "app/kinji_memo.h"

#include "graph/zahyou_frame.h"
#include "series/series.h"

namespace kinji {

std::span<const double> TKinjiMemo::Values(int kansuu, int kousuu, std::int32_t count, double a,
                                           double b) {
    const TKey key{kansuu, kousuu, count, a, b};
    if (key_ != key) {
        const std::vector<double> xs = GraphSamples(count, a, b);
        values_.resize(xs.size());
        values_.resize(KinjiValuesOf(kansuu, kousuu, xs, values_));
        key_ = key;
    }
    return values_;
}

}  // namespace kinji
