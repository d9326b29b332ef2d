#include "raster/image_canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "graph/test_frame.h"
#include "raster/test_colours.h"

namespace kinji {
namespace {

// The window's graph area on the bitmap canvas.
struct ImageFrame : LayoutFrame<ImageCanvas> {
    ImageFrame() : LayoutFrame(PixelSize{1020, 462}) {}
};

bool OnGrid(int column, int row) { return (column - 10) % 100 == 0 || (row - 31) % 100 == 0; }

TEST(ImageCanvas, GridDotsFallOnTheGridLinesAndAxesAreSolid) {
    ImageFrame frame;
    frame.DrawZahyou();
    const PixelImage& image = frame.canvas.Image();
    ASSERT_EQ(image.Size(), (PixelSize{1020, 462}));
    int silver = 0;
    for (int row = 0; row < image.Height(); ++row) {
        for (int column = 0; column < image.Width(); ++column) {
            const Pixel32 p = image.Pixel(column, row);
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
    for (int row = 0; row < image.Height(); ++row) EXPECT_EQ(image.Pixel(510, row), kBlack);
    for (int column = 0; column < image.Width(); ++column)
        EXPECT_EQ(image.Pixel(column, 231), kBlack);
    // Dotted: along a grid line, drawn and blank pixels alternate.
    int drawn = 0;
    for (int row = 0; row < image.Height(); ++row) drawn += image.Pixel(610, row) == kSilver;
    EXPECT_GT(drawn, 462 / 3);
    EXPECT_LT(drawn, 462 * 2 / 3);
    EXPECT_GT(silver, 10 * 150);
}

TEST(ImageCanvas, WhiteModeDrawsWhiteAndFillUsesTheBrush) {
    ImageCanvas canvas(PixelSize{50, 50});
    canvas.Brush.Color = clBlue;
    canvas.FillRect({0, 0, 50, 50});
    canvas.Pen.Color = clRed;
    canvas.Pen.Mode = PenMode::pmWhite;
    canvas.MoveTo(0, 10);
    canvas.LineTo(49, 10);
    const PixelImage& image = canvas.Image();
    EXPECT_EQ(image.Pixel(25, 10), kWhite);
    EXPECT_EQ(image.Pixel(25, 11), kBlue);
    EXPECT_EQ(image.Pixel(49, 49), kBlue);
}

// Round caps: two strokes meeting at an angle leave no notch at the corner.
TEST(ImageCanvas, WideStrokesJoinWithoutGaps) {
    ImageCanvas canvas(PixelSize{60, 60});
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 3;
    canvas.MoveTo(10, 30);
    canvas.LineTo(30, 30);
    canvas.LineTo(30, 10);
    const PixelImage& image = canvas.Image();
    for (int k = 10; k <= 30; ++k) {
        EXPECT_EQ(image.Pixel(k, 30), kRed) << k;
        EXPECT_EQ(image.Pixel(30, k), kRed) << k;
    }
    EXPECT_EQ(image.Pixel(31, 29), kRed);
    EXPECT_EQ(image.Pixel(33, 33), kWhite);
}

TEST(ImageCanvas, EndsNearTheInt32LimitsAreClippedCorrectly) {
    ImageCanvas canvas(PixelSize{1020, 462});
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
    const PixelImage& image = canvas.Image();
    for (const int row : {0, 100, 250, 299}) EXPECT_EQ(image.Pixel(505, row), kRed) << row;
    for (const int column : {506, 600, 1019}) EXPECT_EQ(image.Pixel(column, 300), kRed);
    EXPECT_EQ(image.Pixel(504, 310), kWhite);
    for (const int line : {0, 1}) {
        int dots = 0;
        for (int k = 0; k < 400; ++k) {
            dots += (line == 0 ? image.Pixel(k + 100, 50) : image.Pixel(700, k + 30)) == kSilver;
        }
        EXPECT_GT(dots, 100) << line;
        EXPECT_LT(dots, 300) << line;
    }
}

}  // namespace
}  // namespace kinji
