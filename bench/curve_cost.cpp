// The cost of one curve as a press of "描く" computes it: 3,001 partial sums at degree 50, many at
// a time, and the exact curve's 3,001 values, for 1/(1 − x) and the five transcendental functions.
// Plain C++ with a steady clock, so that it runs wherever the Qt-free libraries run (natively,
// under qemu and under node); the median of many repetitions is printed in microseconds per curve.

#include <cstdio>
#include <vector>

#include "bench/median_time.h"
#include "series/series.h"

namespace kinji {
namespace {

constexpr int kSamples = 3001;
constexpr int kRepetitions = 101;

}  // namespace
}  // namespace kinji

int main() {
    using namespace kinji;
    MakeKeisuu();
    std::vector<double> xs;
    for (int k = 0; k < kSamples; ++k) xs.push_back(-6.0 + 12.0 * k / (kSamples - 1));
    std::vector<double> ys(xs.size());
    volatile double sink = 0;
    for (const int no : {1, 3, 4, 5, 6, 7}) {
        KansuuNo = static_cast<std::uint8_t>(no);
        Kousuu = KousuuMax;
        const double kinji = MedianTime<std::micro>(kRepetitions, [&] {
            KinjiValues(xs, ys);
            sink = ys[0];
        });
        const double kansuu = MedianTime<std::micro>(kRepetitions, [&] {
            for (std::size_t k = 0; k < xs.size(); ++k) ys[k] = KansuuValue(xs[k]);
            sink = ys[0];
        });
        std::printf(
            "function %d: partial sum at degree 50 %.0f us per curve (%.0f ns a point), exact "
            "curve "
            "%.0f us\n",
            no, kinji, kinji * 1000.0 / kSamples, kansuu);
    }
    return sink == 12345.0 ? 1 : 0;
}
