#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "ui/failure_display.h"
#include "ui/form_main_window.h"

namespace kinji {
namespace {

// The Draw command at index 50 (the degree control stays at 50) on the offscreen window,
// including the repaint of the graph area.
void DrawCommand(benchmark::State& state) {
    FormMainWindow form;
    form.show();
    form.Form.UpDownKousuu.SetPosition(50);
    for (auto _ : state) {
        form.Form.ButtonByougaClick();
        form.ImageZahyou->repaint();
    }
}
BENCHMARK(DrawCommand)->Unit(benchmark::kMicrosecond);

// The Draw command at index 49 and 50 in turn, so that every press works its curve out: the
// window keeps the values of the last curve only.
void DrawCommandStepping(benchmark::State& state) {
    FormMainWindow form;
    form.show();
    int index = 49;
    for (auto _ : state) {
        form.Form.UpDownKousuu.SetPosition(index);
        form.Form.ButtonByougaClick();
        form.ImageZahyou->repaint();
        index = 99 - index;
    }
}
BENCHMARK(DrawCommandStepping)->Unit(benchmark::kMicrosecond);

// One pointer move while the origin follows the pointer: the grid is redrawn and repainted.
void PointerMoveRedraw(benchmark::State& state) {
    FormMainWindow form;
    form.show();
    form.Form.ButtonGentenClick();
    int x = 100;
    for (auto _ : state) {
        QTest::mouseMove(form.ImageZahyou, QPoint(x, 200));
        form.ImageZahyou->repaint();
        x = x == 900 ? 100 : x + 1;
    }
}
BENCHMARK(PointerMoveRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kinji

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kinji::SetFailureDisplay([](const QString& text) { qFatal("%s", qPrintable(text)); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
