#include <benchmark/benchmark.h>

#include <string>

#include "graph/test_frame.h"
#include "raster/image_canvas.h"
#include "series/series.h"

namespace kinji {
namespace {

// The frame of the window's graph area at its layout size, drawing on the bitmap canvas at a
// device pixel ratio.
struct BenchFrame : LayoutFrame<ImageCanvas> {
    explicit BenchFrame(std::string memori, double ratio = 1)
        : LayoutFrame(QSize(1020, 462), ratio) {
        memoriText = std::move(memori);
    }
};

// The picture of a press of the Draw button at index 50 with the start-up function 1/(1-x):
// grid, the function in blue and its partial sum in red.
void DrawPressPicture(BenchFrame& frame) {
    frame.DrawZahyou();
    frame.canvas.Pen.Color = clBlue;
    frame.canvas.Pen.Width = 3;
    frame.DrawGraph(KansuuValue, 3000, frame.XMin, frame.XMax);
    frame.canvas.Pen.Color = clRed;
    frame.canvas.Pen.Width = 2;
    frame.DrawGraph(KinjiValue, 3000, frame.XMin, frame.XMax);
}

// The press's picture on the canvas alone, at a ratio of range(0) / 100.
void PressPictureAt(benchmark::State& state) {
    MakeKeisuu();
    KansuuNo = 1;
    Kousuu = KousuuMax;
    BenchFrame frame("100", state.range(0) / 100.0);
    for (auto _ : state) {
        DrawPressPicture(frame);
        benchmark::DoNotOptimize(frame.canvas.Image().constBits());
    }
}
BENCHMARK(PressPictureAt)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

// Drawing the press's picture again at ratio range(0) / 100 and back, as when the window moves
// to a screen of that ratio and back again: two changes per iteration, from and to ratio 1 (from
// and to ratio 2 when range(0) is 100).
void RedrawThereAndBack(benchmark::State& state) {
    MakeKeisuu();
    KansuuNo = 1;
    Kousuu = KousuuMax;
    const double ratio = state.range(0) / 100.0;
    const double other = ratio == 1 ? 2 : 1;
    BenchFrame frame("100", other);
    DrawPressPicture(frame);
    for (auto _ : state) {
        frame.canvas.SetRatio(ratio);
        frame.canvas.SetRatio(other);
        benchmark::DoNotOptimize(frame.canvas.Image().constBits());
    }
}
BENCHMARK(RedrawThereAndBack)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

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
