#include <benchmark/benchmark.h>

#include "series/series.h"

namespace kinji {
namespace {

// One sample of a curve: x sweeps the default frame's range as the plotter's does.
template <RealFunc F>
void Sample(benchmark::State& state) {
    MakeKeisuu();
    KansuuNo = static_cast<std::uint8_t>(state.range(0));
    Kousuu = KousuuMax;
    double x = -6.0;
    const double step = 12.0 / 3000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(F(x));
        x += step;
        if (x > 6.0) x = -6.0;
    }
}

void KinjiValueAt50(benchmark::State& state) { Sample<KinjiValue>(state); }
void KansuuValueSample(benchmark::State& state) { Sample<KansuuValue>(state); }

BENCHMARK(KinjiValueAt50)->DenseRange(1, 8);
BENCHMARK(KansuuValueSample)->DenseRange(1, 8);

}  // namespace
}  // namespace kinji
