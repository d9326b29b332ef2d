#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPen>
#include <cmath>
#include <string>
#include <vector>

#include "app/zahyou_curves.h"
#include "graph/test_frame.h"
#include "raster/image_canvas.h"
#include "raster/round_pen.h"
#include "raster/round_stroke.h"
#include "series/series.h"

namespace kinji {
namespace {

// The frame of the window's graph area at its layout size, drawing on the bitmap canvas at a
// device pixel ratio.
struct BenchFrame : LayoutFrame<ImageCanvas> {
    explicit BenchFrame(std::string memori, double ratio = 1)
        : LayoutFrame(PixelSize{1020, 462}, ratio) {
        memoriText = std::move(memori);
    }
};

// The picture of a press of the Draw button at index 50 with the start-up function 1/(1-x):
// grid, the function in blue and its partial sum in red.
void DrawPressPicture(BenchFrame& frame) {
    frame.DrawZahyou();
    PlotKansuu(frame, frame.canvas);
    PlotKinji(frame, frame.canvas);
}

// The press's picture on the canvas alone, at a ratio of range(0) / 100.
void PressPictureAt(benchmark::State& state) {
    MakeKeisuu();
    KansuuNo = 1;
    Kousuu = KousuuMax;
    BenchFrame frame("100", state.range(0) / 100.0);
    for (auto _ : state) {
        DrawPressPicture(frame);
        benchmark::DoNotOptimize(frame.canvas.Image().Data());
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
        benchmark::DoNotOptimize(frame.canvas.Image().Data());
    }
}
BENCHMARK(RedrawThereAndBack)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

// The strokes of the press's two curves in device pixels at a ratio, placed as the canvas places
// them, for comparing ways of rasterising them.
struct DeviceStroke {
    std::int64_t x0, y0, x1, y1;
    int width;
    QRgb colour;
};

std::vector<DeviceStroke> PressStrokes(double ratio) {
    MakeKeisuu();
    KansuuNo = 1;
    Kousuu = KousuuMax;
    TestFrame frame;
    frame.DrawZahyou();
    frame.canvas.ops.clear();
    PlotKansuu(frame, frame.canvas);
    PlotKinji(frame, frame.canvas);
    const auto device = [ratio](double exact) {
        return static_cast<std::int64_t>(std::nearbyint(exact * ratio));
    };
    std::vector<DeviceStroke> strokes;
    std::int64_t x = 0, y = 0;
    for (const CanvasOp& op : frame.canvas.ops) {
        const std::int64_t toX = device(op.exact.x), toY = device(op.exact.y);
        if (op.kind == CanvasOp::Line) {
            const int width = static_cast<int>(std::lround(op.pen.Width * ratio));
            strokes.push_back(
                {x, y, toX, toY, width, op.pen.Width == 3 ? 0xff0000ffu : 0xffff0000u});
        }
        x = toX;
        y = toY;
    }
    return strokes;
}

PixelImage DeviceImage(double ratio) {
    return PixelImage(
        {static_cast<int>(std::ceil(1020 * ratio)), static_cast<int>(std::ceil(462 * ratio))},
        ArgbOf(clWhite));
}

// The same size as a Qt image, for QPainter.
QImage QtDeviceImage(double ratio) {
    QImage image(static_cast<int>(std::ceil(1020 * ratio)),
                 static_cast<int>(std::ceil(462 * ratio)), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The 6,000 curve strokes of a press at ratio range(0) / 100 with the canvas's pens.
void CurveStrokesWithPens(benchmark::State& state) {
    const double ratio = state.range(0) / 100.0;
    const std::vector<DeviceStroke> strokes = PressStrokes(ratio);
    PixelImage image = DeviceImage(ratio);
    RoundPen wide(static_cast<int>(std::lround(3 * ratio)));
    RoundPen narrow(static_cast<int>(std::lround(2 * ratio)));
    for (auto _ : state) {
        for (const DeviceStroke& s : strokes) {
            RoundPen& pen = s.width == wide.Width() ? wide : narrow;
            pen.Draw(PixelBuffer::Of(image), s.x0, s.y0, s.x1, s.y1, s.colour);
        }
        benchmark::DoNotOptimize(image.Data());
    }
}
BENCHMARK(CurveStrokesWithPens)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same strokes, each row of each stroke solved anew (DrawRoundStroke, the same pixels).
void CurveStrokesSolved(benchmark::State& state) {
    const double ratio = state.range(0) / 100.0;
    const std::vector<DeviceStroke> strokes = PressStrokes(ratio);
    PixelImage image = DeviceImage(ratio);
    for (auto _ : state) {
        for (const DeviceStroke& s : strokes) {
            DrawRoundStroke(image, s.x0, s.y0, s.x1, s.y1, s.width, s.colour);
        }
        benchmark::DoNotOptimize(image.Data());
    }
}
BENCHMARK(CurveStrokesSolved)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same strokes by QPainter: a line with round caps each, aliased, in device pixels.
void CurveStrokesWithQPainter(benchmark::State& state) {
    const double ratio = state.range(0) / 100.0;
    const std::vector<DeviceStroke> strokes = PressStrokes(ratio);
    QImage image = QtDeviceImage(ratio);
    QPainter painter(&image);
    for (auto _ : state) {
        int width = 0;
        for (const DeviceStroke& s : strokes) {
            if (s.width != width) {
                width = s.width;
                painter.setPen(QPen(QColor(s.colour), width, Qt::SolidLine, Qt::RoundCap));
            }
            painter.drawLine(QLineF(s.x0, s.y0, s.x1, s.y1));
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(CurveStrokesWithQPainter)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void DrawZahyouAt(benchmark::State& state) {
    BenchFrame frame(std::to_string(state.range(0)));
    for (auto _ : state) {
        frame.DrawZahyou();
        benchmark::DoNotOptimize(frame.canvas.Image().Data());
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
    for (auto _ : state) {
        PlotKinji(frame, frame.canvas);
        benchmark::DoNotOptimize(frame.canvas.Image().Data());
    }
}
BENCHMARK(DrawGraphKinji50)->Arg(1)->Arg(5);

// Setting every pixel of the bitmap white: the floor of a command that redraws the grid over a
// curve (over the grid alone, a fill sets only the pixels drawn since). Before each, untimed, a
// fill of most of it, so that the canvas cannot know it white.
void FillOnly(benchmark::State& state) {
    ImageCanvas canvas(PixelSize{1020, 462});
    for (auto _ : state) {
        state.PauseTiming();
        canvas.Brush.Color = clBlack;
        canvas.FillRect({0, 0, 1000, 400});
        canvas.Brush.Color = clWhite;
        state.ResumeTiming();
        canvas.FillRect(canvas.ClipRect());
        benchmark::DoNotOptimize(canvas.Image().Data());
    }
}
BENCHMARK(FillOnly);

}  // namespace
}  // namespace kinji
