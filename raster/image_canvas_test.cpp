/*
 * Checks the pixels a bitmap canvas produces for known strokes and fills, by exact colour. The
 * first tests draw one fixed picture each and look up chosen pixels in it; the last two run a
 * shared list of named drawings at ratios 1, 1.5 and 2. There the image is compared with one drawn
 * on a fresh canvas, or with a copy taken before the drawing. Pen, brush and pen position stay set
 * on a canvas between calls, so the helpers set what they need before they draw.
 */
#include "raster/image_canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "graph/test_frame.h"
#include "raster/test_colours.h"

namespace kinji {
namespace {

// The window's graph area on the bitmap canvas.
struct ImageFrame : LayoutFrame<ImageCanvas> {
    ImageFrame() : LayoutFrame(PixelSize{1020, 462}) {}
};

// Grid lines lie 100 pixels apart, counted from the axes at column 510 and row 231: columns 10,
// 110 and so on to 1010, rows 31 to 431. Left of column 10 or above row 31 the remainder is
// negative, which does no harm as only zero counts.
bool OnGrid(int column, int row) { return (column - 10) % 100 == 0 || (row - 31) % 100 == 0; }

TEST(ImageCanvas, GridDotsFallOnTheGridLinesAndAxesAreSolid) {
    ImageFrame frame;
    frame.DrawZahyou();
    const PixelImage& image = frame.canvas.Image();
    ASSERT_EQ(image.Size(), (PixelSize{1020, 462}));
    // Counted because a canvas without any grid would pass the position checks in the loop.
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
                // A blended shade fails here too, as only three exact colours are accepted. ASSERT
                // ends the test at the first such pixel instead of reporting up to 471240 of them.
                ASSERT_EQ(p, kWhite) << column << "," << row;
            }
        }
    }
    for (int row = 0; row < image.Height(); ++row) EXPECT_EQ(image.Pixel(510, row), kBlack);
    for (int column = 0; column < image.Width(); ++column)
        EXPECT_EQ(image.Pixel(column, 231), kBlack);
    // Dotted: along a grid line, drawn and blank pixels alternate.
    int drawn = 0;
    // Column 610 is the first grid line right of the axis. Alternating dots give about 231 of 462
    // rows, well within the limits of 154 and 308; a solid line or a blank one falls outside them.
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
    // In this mode the pen's red must not show: the stroke comes out white over the blue fill.
    canvas.Pen.Mode = PenMode::pmWhite;
    canvas.MoveTo(0, 10);
    canvas.LineTo(49, 10);
    const PixelImage& image = canvas.Image();
    EXPECT_EQ(image.Pixel(25, 10), kWhite);
    // The row just below the stroke keeps the brush colour, so the line is no thicker than it
    // should be on that side.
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
    // Width 3 around column 30 covers columns 29 to 31, so this pixel belongs to the upright
    // stroke. The next one checked lies 3 pixels off the corner both ways, beyond the reach of a
    // cap of radius 1.5.
    EXPECT_EQ(image.Pixel(31, 29), kRed);
    EXPECT_EQ(image.Pixel(33, 33), kWhite);
}

// The strokes are longer than a 32-bit difference can hold: from INT_MIN + 10 to 300 is
// 2147483938, above INT_MAX. Clipping has to work in a wider type for the visible part to land on
// the right pixels.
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

// Leaves the brush at the given colour. ClipRect supplies the bounds, so the fill covers the whole
// canvas whatever its size.
void FillWhole(ImageCanvas& canvas, Rgb colour) {
    canvas.Brush.Color = colour;
    canvas.FillRect(canvas.ClipRect());
}

struct XY {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Replaces the whole pen, so no width or style left by an earlier drawing carries over into this
// stroke.
void Line(ImageCanvas& canvas, TPen pen, XY from, XY to) {
    canvas.Pen = pen;
    canvas.MoveTo(from.x, from.y);
    canvas.LineTo(to.x, to.y);
}

constexpr TPen kDotted{clSilver, 1, PenStyle::psDot};
constexpr TPen kWide{clBlue, 3, PenStyle::psSolid};
constexpr TPen kAxis{clBlack, 1, PenStyle::psSolid};

using Drawing = std::function<void(ImageCanvas&)>;

// Whatever may be drawn on the canvas: lines and fills of every kind, at its edges and beyond.
std::vector<std::pair<std::string, Drawing>> Drawings() {
    // Makes 2999 strokes between rows 50 and 350. The column wraps to 0 at k = 1020 and 2040,
    // where one stroke runs back across the full width.
    const auto curve = [](ImageCanvas& c) {  // more strokes than a fill clears one by one
        c.Pen = kWide;
        c.MoveTo(0, 0);
        for (int k = 1; k < 3000; ++k)
            c.LineTo(k % 1020, static_cast<int>(200 + 150 * std::sin(k)));
    };
    return {
        {"grid lines, at the edges and beyond",
         [](ImageCanvas& c) {
             // Columns -1 and 1020 lie just outside the canvas, 0 and 1019 just inside. The end at
             // row 462 is one past the last row.
             for (const int x : {-1, 0, 7, 510, 1019, 1020}) Line(c, kDotted, {x, 0}, {x, 462});
             for (const int y : {0, 230, 461, 500}) Line(c, kDotted, {0, y}, {1020, y});
         }},
        // Thin solid lines are two device pixels wide at ratio 2, their band laid from the row
        // or column before.
        {"an upright axis",
         [](ImageCanvas& c) {
             Line(c, kAxis, {510, 0}, {510, 462});
         }},
        {"a level axis",
         [](ImageCanvas& c) {
             Line(c, kAxis, {0, 231}, {1020, 231});
         }},
        {"a wide dotted level line",
         [](ImageCanvas& c) {
             Line(c, {clSilver, 2, PenStyle::psDot}, {0, 100}, {1020, 100});
         }},
        {"wide strokes at the corners",
         [](ImageCanvas& c) {
             // A stroke of no length: both ends are the corner pixel.
             Line(c, kWide, {0, 0}, {0, 0});
             Line(c, kWide, {1019, 461}, {1000, 440});
             // Enters through the left edge and leaves through the bottom one, with both ends
             // outside.
             Line(c, kWide, {-5, 300}, {40, 470});
         }},
        {"a slanted thin line and one far off",
         [](ImageCanvas& c) {
             Line(c, {clRed, 1, PenStyle::psSolid}, {3, 5}, {900, 333});
             Line(c, kWide, {505, INT_MIN + 10}, {505, 300});
         }},
        {"fills of part of it",
         [](ImageCanvas& c) {
             c.Brush.Color = clBlue;
             // Only the part from (0, 0) to (20, 30) lies on the canvas; the next fill likewise
             // sticks out at the opposite corner.
             c.FillRect({-10, -10, 20, 30});
             c.FillRect({1000, 400, 1100, 500});
         }},
        {"a fill of most of it",
         [](ImageCanvas& c) {
             c.Brush.Color = clBlue;
             // Covers 400000 of 471240 pixels, about 85 percent, so what was drawn before still
             // shows in the strips at the right and the bottom.
             c.FillRect({0, 0, 1000, 400});
         }},
        {"a whole fill of another colour", [](ImageCanvas& c) { FillWhole(c, clBlue); }},
        {"a curve", curve},
        {"a kept layer put back",
         [](ImageCanvas& c) {
             // The layer holds this stroke and whatever was on the canvas before it. Restoring
             // drops the white fill and the second stroke, and the dotted line then goes on top of
             // the layer.
             Line(c, kWide, {10, 10}, {20, 20});
             c.KeepLayer();
             FillWhole(c, clWhite);
             Line(c, kWide, {30, 10}, {40, 20});
             c.RestoreLayer();
             Line(c, kDotted, {100, 0}, {100, 462});
         }},
    };
}

// After each, a grid line and a curve.
void After(ImageCanvas& c) {
    Line(c, kDotted, {300, 0}, {300, 462});
    Line(c, kWide, {0, 231}, {1019, 231});
}

// A fill of the whole canvas hides all that was drawn before it, whatever that was: the picture
// after it is the one a fresh canvas draws.
TEST(ImageCanvas, AWholeFillHidesAllDrawnBefore) {
    const auto before = Drawings();
    for (const double ratio : {1.0, 1.5, 2.0}) {
        ImageCanvas fresh(PixelSize{1020, 462}, ratio);
        FillWhole(fresh, clWhite);
        After(fresh);
        for (const auto& [name, drawing] : before) {
            // The first white fill gives the drawing something to lie on; the second has to hide
            // both.
            ImageCanvas canvas(PixelSize{1020, 462}, ratio);
            FillWhole(canvas, clWhite);
            drawing(canvas);
            FillWhole(canvas, clWhite);
            After(canvas);
            EXPECT_TRUE(canvas.Image() == fresh.Image()) << name << " at " << ratio;
            // And once more, as a second move of the origin.
            drawing(canvas);
            FillWhole(canvas, clWhite);
            After(canvas);
            EXPECT_TRUE(canvas.Image() == fresh.Image()) << name << " again at " << ratio;
        }
    }
}

// Every pixel a drawing changes lies in the rectangle the canvas says changed, and a short line
// changes a small one: also where a kept layer is put back after the curve drawn over it was
// shown.
TEST(ImageCanvas, ChangedPixelsLieInTheChangedRectangle) {
    // The rectangle's four sides are inclusive and count pixels of the image, not canvas units, so
    // they can be compared with x and y at any ratio.
    const auto inside = [](const PixelImage& before, const PixelImage& after,
                           const ImageCanvas::DeviceRect& changed) {
        for (std::int32_t y = 0; y < after.Height(); ++y) {
            for (std::int32_t x = 0; x < after.Width(); ++x) {
                const bool in = changed.left <= x && x <= changed.right && changed.top <= y &&
                                y <= changed.bottom;
                if (!in && before.Pixel(x, y) != after.Pixel(x, y)) return false;
            }
        }
        return true;
    };
    for (const double ratio : {1.0, 1.5, 2.0}) {
        for (const auto& [name, drawing] : Drawings()) {
            ImageCanvas canvas(PixelSize{1020, 462}, ratio);
            FillWhole(canvas, clWhite);
            After(canvas);
            // Taking the rectangle also resets it, so the next one covers the tested drawing alone
            // and not the fill and strokes that set the scene.
            canvas.TakeChanged();
            const PixelImage before = canvas.Image();
            drawing(canvas);
            EXPECT_TRUE(inside(before, canvas.Image(), canvas.TakeChanged())) << name << ratio;
        }
        ImageCanvas canvas(PixelSize{1020, 462}, ratio);
        FillWhole(canvas, clWhite);
        canvas.KeepLayer();
        // Drawn after the layer was kept, so restoring has to erase it. The changed rectangle must
        // therefore cover these old pixels as well as the new stroke.
        Line(canvas, kWide, {10, 10}, {20, 400});
        canvas.TakeChanged();
        const PixelImage before = canvas.Image();
        canvas.RestoreLayer();
        Line(canvas, kWide, {30, 10}, {40, 20});
        const ImageCanvas::DeviceRect changed = canvas.TakeChanged();
        EXPECT_TRUE(inside(before, canvas.Image(), changed)) << "put back at " << ratio;
        // The erased and the new stroke together span about columns 8 to 42, some 66 pixels at
        // ratio 2. Reporting the whole canvas as changed would fail here.
        EXPECT_LT(changed.right - changed.left, 100) << ratio;
        EXPECT_TRUE(canvas.TakeChanged().Empty());
    }
}

}  // namespace
}  // namespace kinji
