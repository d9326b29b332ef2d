// The cost of the hearing mode's sound as H makes it: the samples of a sweep at the middle speed
// (4 seconds of sound) over the start-up frame's picture of eˣ and its partial sum, and of one
// point. Plain C++ with a steady clock, so that it runs wherever the Qt-free libraries run
// (natively, under qemu and under node); the median of many repetitions is printed in
// milliseconds, with the share of the sound's own length that making it takes.

#include <cstdio>
#include <vector>

#include "app/zahyou_curves.h"
#include "app/zahyou_sound.h"
#include "bench/median_time.h"
#include "graph/test_frame.h"
#include "series/series.h"

namespace kinji {
namespace {

constexpr int kRepetitions = 21;

}  // namespace
}  // namespace kinji

int main() {
    using namespace kinji;
    MakeKeisuu();
    KansuuNo = 3;
    std::size_t sink = 0;
    for (const int n : {1, 50}) {
        Kousuu = static_cast<std::uint8_t>(n);
        TestFrame frame;
        frame.ReadMemori();
        TKinjiMemo memo;
        const TDrawnSamples drawn = PlotKansuu(frame, frame.canvas);
        const TCurveTrace kansuu = TraceCurve(frame, frame.width, drawn.ys, drawn.pixels);
        const TCurveTrace kinji = KinjiTrace(frame, frame.width, memo);
        const TSoundPicture picture =
            SoundPictureOf(frame, &kansuu, &kinji, frame.width, frame.height);
        const double sweep = MedianTime<std::milli>(
            kRepetitions, [&] { sink += SweepSound(picture, MiddleSweep, UsualVolume).size(); });
        const double point = MedianTime<std::milli>(
            kRepetitions, [&] { sink += PointSound(picture, 560, UsualVolume).size(); });
        std::printf(
            "e^x at n = %d: a sweep's samples %.2f ms (%.2f %% of its 4 s), a point's %.3f ms "
            "(%.2f %% of its 0.3 s)\n",
            n, sweep, sweep / 40.0, point, point / 3.0);
    }
    return sink == 1 ? 1 : 0;
}
