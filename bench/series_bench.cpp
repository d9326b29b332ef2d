#include <benchmark/benchmark.h>

#include <vector>

#include "series/series.h"

namespace kinji {
namespace {

// One sample of a curve: x sweeps the default frame's range as the plotter's does.
template <double (*F)(double)>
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

// The plotter's 3000 samples of the partial sum, taken many at a time as the window takes them;
// compare with 3000 times KinjiValueAt50.
void KinjiValuesAt50(benchmark::State& state) {
    MakeKeisuu();
    KansuuNo = static_cast<std::uint8_t>(state.range(0));
    Kousuu = KousuuMax;
    std::vector<double> xs;
    for (int k = 0; k <= 3000; ++k) xs.push_back(-6.0 + 12.0 * k / 3000);
    std::vector<double> ys(xs.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(KinjiValues(xs, ys));
        benchmark::ClobberMemory();
    }
}
void KansuuValueSample(benchmark::State& state) { Sample<KansuuValue>(state); }

// The floor of one partial sum: the latency of 51 dependent extended multiply-adds kept in a
// register, without the rounding to double after each step that the partial sums do. Each
// chain starts from the end of the one before, so that chains cannot overlap.
void DependentMulAdd51(benchmark::State& state) {
    MakeKeisuu();
    const double* c = Keisuu.data() + 4 * KeisuuColumns;
    long double r = 0.0L;
    for (auto _ : state) {
        const long double t = r * 0.0L + 0.5L;
        r = 0.0L;
        for (int i = KousuuMax; i >= 0; --i) r = r * t + c[i];
        benchmark::DoNotOptimize(r);
    }
}

BENCHMARK(KinjiValueAt50)->DenseRange(1, 8);
BENCHMARK(KinjiValuesAt50)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(DependentMulAdd51);
BENCHMARK(KansuuValueSample)->DenseRange(1, 8);

}  // namespace
}  // namespace kinji
