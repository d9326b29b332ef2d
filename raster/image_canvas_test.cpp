#include "raster/image_canvas.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>
#include <QPen>
#include <climits>
#include <cmath>

#include "graph/test_frame.h"
#include "raster/test_colours.h"

namespace kinji {
namespace {

// The window's graph area on the bitmap canvas.
struct ImageFrame : LayoutFrame<ImageCanvas> {
    ImageFrame() : LayoutFrame(QSize(1020, 462)) {}
};

bool OnGrid(int column, int row) { return (column - 10) % 100 == 0 || (row - 31) % 100 == 0; }

TEST(ImageCanvas, GridDotsFallOnTheGridLinesAndAxesAreSolid) {
    ImageFrame frame;
    frame.DrawZahyou();
    const QImage& image = frame.canvas.Image();
    ASSERT_EQ(image.size(), QSize(1020, 462));
    int silver = 0;
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            const QRgb p = image.pixel(column, row);
            if (p == kSilver) {
                ++silver;
                EXPECT_TRUE(OnGrid(column, row)) << column << "," << row;
            } else if (p == kBlack) {
                EXPECT_TRUE(column == 510 || row == 231) << column << "," << row;
            } else {
                ASSERT_EQ(p, kWhite) << column << "," << row;
            }
        }
    }
    for (int row = 0; row < image.height(); ++row) EXPECT_EQ(image.pixel(510, row), kBlack);
    for (int column = 0; column < image.width(); ++column)
        EXPECT_EQ(image.pixel(column, 231), kBlack);
    // Dotted: along a grid line, drawn and blank pixels alternate.
    int drawn = 0;
    for (int row = 0; row < image.height(); ++row) drawn += image.pixel(610, row) == kSilver;
    EXPECT_GT(drawn, 462 / 3);
    EXPECT_LT(drawn, 462 * 2 / 3);
    EXPECT_GT(silver, 10 * 150);
}

TEST(ImageCanvas, WhiteModeDrawsWhiteAndFillUsesTheBrush) {
    ImageCanvas canvas(QSize(50, 50));
    canvas.Brush.Color = clBlue;
    canvas.FillRect({0, 0, 50, 50});
    canvas.Pen.Color = clRed;
    canvas.Pen.Mode = PenMode::pmWhite;
    canvas.MoveTo(0, 10);
    canvas.LineTo(49, 10);
    const QImage& image = canvas.Image();
    EXPECT_EQ(image.pixel(25, 10), kWhite);
    EXPECT_EQ(image.pixel(25, 11), kBlue);
    EXPECT_EQ(image.pixel(49, 49), kBlue);
}

// Round caps: two strokes meeting at an angle leave no notch at the corner.
TEST(ImageCanvas, WideStrokesJoinWithoutGaps) {
    ImageCanvas canvas(QSize(60, 60));
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 3;
    canvas.MoveTo(10, 30);
    canvas.LineTo(30, 30);
    canvas.LineTo(30, 10);
    const QImage& image = canvas.Image();
    for (int k = 10; k <= 30; ++k) {
        EXPECT_EQ(image.pixel(k, 30), kRed) << k;
        EXPECT_EQ(image.pixel(30, k), kRed) << k;
    }
    EXPECT_EQ(image.pixel(31, 29), kRed);
    EXPECT_EQ(image.pixel(33, 33), kWhite);
}

TEST(ImageCanvas, EndsNearTheInt32LimitsAreClippedCorrectly) {
    ImageCanvas canvas(QSize(1020, 462));
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 3;
    // Steep: from far above down to (505, 300); inside the image it runs along column 505.
    canvas.MoveTo(505, INT_MIN + 10);
    canvas.LineTo(505, 300);
    canvas.LineTo(INT_MAX - 10, 300);
    canvas.Pen.Width = 1;
    canvas.Pen.Color = clSilver;
    canvas.Pen.Style = PenStyle::psDot;
    canvas.MoveTo(-2000000000, 50);
    canvas.LineTo(2000000000, 50);
    canvas.MoveTo(700, INT_MAX);
    canvas.LineTo(700, INT_MIN);
    const QImage& image = canvas.Image();
    for (const int row : {0, 100, 250, 299}) EXPECT_EQ(image.pixel(505, row), kRed) << row;
    for (const int column : {506, 600, 1019}) EXPECT_EQ(image.pixel(column, 300), kRed);
    EXPECT_EQ(image.pixel(504, 310), kWhite);
    for (const int line : {0, 1}) {
        int dots = 0;
        for (int k = 0; k < 400; ++k) {
            dots += (line == 0 ? image.pixel(k + 100, 50) : image.pixel(700, k + 30)) == kSilver;
        }
        EXPECT_GT(dots, 100) << line;
        EXPECT_LT(dots, 300) << line;
    }
}

}  // namespace
}  // namespace kinji
