/*
 * Works out a partial sum's samples in two stages, each behind its own key: values are redone when
 * the function, degree, count or interval changes, pixels also when only the graduation or origin
 * does.
 */
#include "app/kinji_memo.h"

#include "series/series.h"

namespace kinji {

void TKinjiMemo::KeepValues(int kansuu, int kousuu, std::int32_t count, double a, double b) {
    const TKey key{kansuu, kousuu, count, a, b};
    if (key_ != key) {
        xs_ = GraphSamples(count, a, b);
        values_.resize(xs_.size());
        values_.resize(KinjiValuesOf(kansuu, kousuu, xs_, values_));
        key_ = key;
        // New values make the old pixels stale even where the frame is unchanged.
        frameKey_.reset();
    }
}

ZahyouFrame::TKnownSamples TKinjiMemo::Samples(const ZahyouFrame& frame, int kansuu, int kousuu,
                                               std::int32_t count, double a, double b) {
    KeepValues(kansuu, kousuu, count, a, b);
    const TFrameKey frameKey{frame.Memori, frame.GentenX, frame.GentenY};
    if (frameKey_ != frameKey) {
        pixels_ = frame.PixelsOf(xs_, values_);
        frameKey_ = frameKey;
    }
    return {xs_, values_, pixels_};
}

}  // namespace kinji
