// The memo's samples are those of the curve and frame asked for, whatever changed since: the
// pixels are worked out again when the origin or the graduation moves them, also where the grid's
// range and so the values stay the same, and when the values change in the same frame.

#include "app/kinji_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/test_frame.h"
#include "series/series.h"

namespace kinji {
namespace {

TEST(KinjiMemo, SamplesFollowTheFrame) {
    MakeKeisuu();
    TestFrame frame;
    frame.ReadMemori();
    TKinjiMemo memo;
    struct TFrameCase {
        std::string what;
        std::int32_t gentenX;
        std::int32_t gentenY;
        std::string memori;
        int kousuu = 20;
    };
    // Each keeps the grid's range from -6 to 6 across.
    const std::vector<TFrameCase> frames = {
        {"the start", 510, 231, "100"},
        {"the origin along its row", 520, 231, "100"},
        {"the origin up its column", 520, 211, "100"},
        {"the origin back along its row", 510, 211, "100"},
        {"the graduation", 510, 211, "101"},
        {"all back", 510, 231, "100"},
        {"another degree", 510, 231, "100", 25},
    };
    for (const TFrameCase& c : frames) {
        frame.GentenX = c.gentenX;
        frame.GentenY = c.gentenY;
        frame.memoriText = c.memori;
        frame.ReadMemori();
        ASSERT_EQ(frame.XMin, -6) << c.what;
        ASSERT_EQ(frame.XMax, 6) << c.what;
        const ZahyouFrame::TKnownSamples samples =
            memo.Samples(frame, 1, c.kousuu, 3000, frame.XMin, frame.XMax);
        const std::vector<double> xs = GraphSamples(3000, frame.XMin, frame.XMax);
        std::vector<double> ys(xs.size());
        ys.resize(KinjiValuesOf(1, c.kousuu, xs, ys));
        const std::vector<ZahyouFrame::Pixel> pixels = frame.PixelsOf(xs, ys);
        EXPECT_EQ(std::vector(samples.xs.begin(), samples.xs.end()), xs) << c.what;
        EXPECT_EQ(std::vector(samples.ys.begin(), samples.ys.end()), ys) << c.what;
        EXPECT_EQ(std::vector(samples.pixels.begin(), samples.pixels.end()), pixels) << c.what;
    }
}

}  // namespace
}  // namespace kinji
