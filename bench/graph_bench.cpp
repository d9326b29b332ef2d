#include <benchmark/benchmark.h>

#include <string>

#include "graph/test_frame.h"
#include "raster/image_canvas.h"
#include "series/series.h"

namespace kinji {
namespace {

// The frame of the window's graph area at its layout size, drawing on the bitmap canvas.
struct BenchFrame : LayoutFrame<ImageCanvas> {
    explicit BenchFrame(std::string memori) : LayoutFrame(QSize(1020, 462)) {
        memoriText = std::move(memori);
    }
};

void DrawZahyouAt(benchmark::State& state) {
    BenchFrame frame(std::to_string(state.range(0)));
    for (auto _ : state) {
        frame.DrawZahyou();
        benchmark::DoNotOptimize(frame.canvas.Image().constBits());
    }
}
BENCHMARK(DrawZahyouAt)->Arg(100)->Arg(1);

// One red curve of the partial sum at index 50 over the default frame (function 5: no freeze).
void DrawGraphKinji50(benchmark::State& state) {
    MakeKeisuu();
    KansuuNo = static_cast<std::uint8_t>(state.range(0));
    Kousuu = KousuuMax;
    BenchFrame frame("100");
    frame.DrawZahyou();
    frame.canvas.Pen.Color = clRed;
    frame.canvas.Pen.Width = 2;
    for (auto _ : state) {
        frame.DrawGraph(KinjiValue, 3000, frame.XMin, frame.XMax);
        benchmark::DoNotOptimize(frame.canvas.Image().constBits());
    }
}
BENCHMARK(DrawGraphKinji50)->Arg(1)->Arg(5);

// Clearing the bitmap alone: the floor of any command that redraws the grid.
void FillOnly(benchmark::State& state) {
    ImageCanvas canvas(QSize(1020, 462));
    for (auto _ : state) {
        canvas.FillRect(canvas.ClipRect());
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK(FillOnly);

}  // namespace
}  // namespace kinji
