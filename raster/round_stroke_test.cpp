/*
 * Checks both ways of drawing a stroke, DrawRoundStroke and RoundPen, against the pixel rule in
 * Covered. Random strokes from fixed seeds are drawn on a white image and compared over the whole
 * image, so stray pixels count as well as missing ones. Separate tests send the ends far outside
 * the image, where only clipping keeps the drawing within its rows.
 */
#include "raster/round_stroke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include "raster/round_pen.h"
#include "raster/stroke_reference.h"
#include "raster/test_colours.h"

namespace kinji {
namespace {

TEST(DrawRoundStroke, PaintsExactlyThePixelsCloseToTheSegment) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-10, 70);
    int mismatches = 0;
    for (int n = 0; n < 400; ++n) {
        const int width = 2 + n % 3;
        // Long strokes, short ones as a curve's samples make, and single points.
        const int x0 = coordinate(random), y0 = coordinate(random);
        const int reach = n % 3 == 0 ? 80 : 2;
        std::uniform_int_distribution<int> near(-reach, reach);
        const int x1 = n % 10 == 0 ? x0 : x0 + near(random), y1 = y0 + near(random);
        PixelImage image(PixelSize{60, 50}, kWhite);
        DrawRoundStroke(image, x0, y0, x1, y1, width, kRed);
        // Covered takes the segment as it is, so the half-pixel shift that DrawRoundStroke makes
        // for odd widths has to be made here too.
        const double o = width % 2 == 1 ? 0.5 : 0.0;
        for (int py = 0; py < image.Height(); ++py) {
            for (int px = 0; px < image.Width(); ++px) {
                const bool expected = Covered(px, py, x0 + o, y0 + o, x1 + o, y1 + o, width);
                mismatches += expected != (image.Pixel(px, py) == kRed);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(DrawRoundStroke, LevelStrokesAreWidthPixelsThick) {
    for (const int width : {2, 3, 4}) {
        PixelImage image(PixelSize{40, 40}, kWhite);
        DrawRoundStroke(image, 5, 20, 35, 20, width, kRed);
        int thickness = 0;
        // Column 20 is far from the round ends at 5 and 35, so only the body counts. For width 3
        // the segment runs at 20.5 and rows 19 to 21 have centres within 1.5 of it.
        for (int row = 0; row < 40; ++row) thickness += image.Pixel(20, row) == kRed;
        EXPECT_EQ(thickness, width);
    }
}

TEST(DrawRoundStroke, FarEndsAreClipped) {
    PixelImage image(PixelSize{100, 80}, kWhite);
    DrawRoundStroke(image, 50, INT_MIN, 50, 40, 3, kRed);
    // This diagonal meets the image only at its top left corner, well away from the pixels checked
    // below.
    DrawRoundStroke(image, INT_MIN, INT_MAX, INT_MAX, INT_MIN, 3, kRed);
    DrawRoundStroke(image, INT_MAX, 10, INT_MAX - 5, 10, 3, kRed);
    for (int row = 0; row <= 40; ++row) EXPECT_EQ(image.Pixel(50, row), kRed) << row;
    // The segment ends at 40.5 with radius 1.5, so the centre of row 42, at 42.5, is out of reach.
    EXPECT_EQ(image.Pixel(50, 42), kWhite);
    EXPECT_EQ(image.Pixel(99, 10), kWhite);
}

// The pen draws every stroke as DrawRoundStroke's rule says, whether it works out the stroke's
// pixels once and reuses them (short steps, at any position, clipped or not) or hands the stroke
// to DrawRoundStroke (long steps).
TEST(RoundPen, PaintsExactlyThePixelsCloseToTheSegment) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coordinate(-10, 70);
    for (const int width : {1, 2, 3, 4, 5, 6, 9}) {
        // One pen serves all strokes of a width, so that later strokes reuse the shapes stored by
        // earlier ones.
        RoundPen pen(width);
        int mismatches = 0;
        for (int n = 0; n < 150; ++n) {
            // Steps up to 20 each way: most are kept as shapes, the longest are not.
            const int reach = n % 5 == 0 ? 20 : 3;
            std::uniform_int_distribution<int> near(-reach, reach);
            const int x0 = coordinate(random), y0 = coordinate(random);
            const int x1 = x0 + near(random), y1 = y0 + near(random);
            PixelImage image(PixelSize{60, 50}, kWhite);
            pen.Draw(PixelBuffer::Of(image), x0, y0, x1, y1, kRed);
            const double o = width % 2 == 1 ? 0.5 : 0.0;
            for (int py = 0; py < image.Height(); ++py) {
                for (int px = 0; px < image.Width(); ++px) {
                    const bool expected = Covered(px, py, x0 + o, y0 + o, x1 + o, y1 + o, width);
                    mismatches += expected != (image.Pixel(px, py) == kRed);
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << "width " << width;
    }
}

TEST(RoundPen, FarEndsAreClipped) {
    PixelImage image(PixelSize{100, 80}, kWhite);
    RoundPen pen(4);
    const std::int64_t far = std::int64_t{1} << 40;
    pen.Draw(PixelBuffer::Of(image), 50, -far, 50, 40, kRed);
    // The step of -5 is short enough for a kept shape, so this goes through the pen's own
    // clipping, while the stroke before it is handed to DrawRoundStroke.
    pen.Draw(PixelBuffer::Of(image), far, 10, far - 5, 10, kRed);
    for (int row = 0; row < 40; ++row) {
        EXPECT_EQ(image.Pixel(49, row), kRed) << row;
        EXPECT_EQ(image.Pixel(50, row), kRed) << row;
        // Width 4 reaches 2 either side of x = 50, which covers columns 48 to 51; the centre of
        // column 52 is 2.5 away.
        EXPECT_EQ(image.Pixel(52, row), kWhite) << row;
    }
    EXPECT_EQ(image.Pixel(50, 42), kWhite);
    EXPECT_EQ(image.Pixel(99, 10), kWhite);
}

}  // namespace
}  // namespace kinji
