/*
 * Compares painted pixels with a rule worked out for each position, so stray pixels are caught as
 * well as gaps. Lines are drawn on small white images, and wide ones are also measured against a
 * round stroke of equal width.
 */
#include "raster/level_line.h"

#include <gtest/gtest.h>

#include <climits>

#include "raster/round_stroke.h"
#include "raster/test_colours.h"

namespace kinji {
namespace {

struct Point {
    int x;
    int y;
};

Pixel32 Pixel(const PixelImage& image, Point p) { return image.Pixel(p.x, p.y); }

PixelImage Blank() {
    PixelImage image(PixelSize{30, 20}, kWhite);
    return image;
}

TEST(DrawLevelLine, SolidAndDottedRunsWithBothEnds) {
    PixelImage image = Blank();
    ASSERT_TRUE(DrawLevelLine(image, 3, 4, 10, 4, false, kBlack));
    // Drawn upwards from row 15, so dots fall on 15, 13 and so on to 3. The end at row 2 stays
    // blank, being 13 away from the start.
    ASSERT_TRUE(DrawLevelLine(image, 20, 15, 20, 2, true, kBlack));
    for (int x = 0; x < 30; ++x) EXPECT_EQ(image.Pixel(x, 4) == kBlack, x >= 3 && x <= 10) << x;
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(image.Pixel(20, y) == kBlack, y >= 2 && y <= 15 && (15 - y) % 2 == 0) << y;
    }
}

TEST(DrawLevelLine, DotsCountFromTheStartEvenFarOutside) {
    PixelImage image = Blank();
    // Starts 2^31 pixels away: dots fall on odd rows (2147483647 - y even).
    ASSERT_TRUE(DrawLevelLine(image, 4, INT_MAX, 4, INT_MIN, true, kBlack));
    // INT_MIN is even, so the dots fall on even columns.
    ASSERT_TRUE(DrawLevelLine(image, INT_MIN, 7, INT_MAX, 7, true, kBlack));
    for (int y = 0; y < 20; ++y) {
        // Pixel (4, 7) belongs to both lines, so each loop leaves it out.
        if (y != 7) {
            EXPECT_EQ(image.Pixel(4, y) == kBlack, y % 2 == 1) << y;
        }
    }
    for (int x = 0; x < 30; ++x) {
        if (x != 4) {
            EXPECT_EQ(image.Pixel(x, 7) == kBlack, x % 2 == 0) << x;
        }
    }
}

TEST(DrawLevelLine, OutsideOrSlantedDrawsNothing) {
    PixelImage image = Blank();
    // The result tells whether the line is level or upright, not whether it painted anything:
    // these three miss the 30 by 20 image and still return true.
    EXPECT_TRUE(DrawLevelLine(image, -5, 30, 40, 30, false, kBlack));
    EXPECT_TRUE(DrawLevelLine(image, 30, -5, 30, 40, false, kBlack));
    EXPECT_TRUE(DrawLevelLine(image, 40, 3, 35, 3, false, kBlack));
    EXPECT_FALSE(DrawLevelLine(image, 0, 0, 5, 5, false, kBlack));
    EXPECT_EQ(image, Blank());
}

// A wide level or upright line covers, across itself, the rows (or columns) that a round stroke of
// the same width covers in its middle, and along itself exactly its ends and what lies between.
TEST(DrawLevelLine, WideLinesLieAcrossAsRoundStrokesOfTheirWidth) {
    for (const int width : {1, 2, 3, 4, 5, 6}) {
        for (const bool upright : {false, true}) {
            const auto at = [upright](int along, int across) {
                return upright ? Point{across, along} : Point{along, across};
            };
            // Square, unlike Blank(), so that swapping along and across stays inside the image.
            PixelImage line(PixelSize{30, 30}, kWhite);
            PixelImage stroke = line;
            const Point a = at(4, 9);
            const Point b = at(24, 9);
            ASSERT_TRUE(DrawLevelLine(line, a.x, a.y, b.x, b.y, false, kBlack, width));
            DrawRoundStroke(stroke, a.x, a.y, b.x, b.y, width, kBlack);
            for (int along = 0; along < 30; ++along) {
                for (int across = 0; across < 30; ++across) {
                    // The stroke is sampled at 14, midway between the ends 4 and 24, where its
                    // round caps do not reach even at width 6.
                    const bool expected =
                        along >= 4 && along <= 24 && Pixel(stroke, at(14, across)) == kBlack;
                    ASSERT_EQ(Pixel(line, at(along, across)) == kBlack, expected)
                        << width << (upright ? " upright " : " level ") << along << "," << across;
                }
            }
        }
    }
}

TEST(DrawLevelLine, WideDottedLinesDotEveryRowAlike) {
    PixelImage image = Blank();
    ASSERT_TRUE(DrawLevelLine(image, 2, 10, 27, 10, true, kBlack, 3));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            // The dots of all three rows start at x = 2, so they line up in columns rather than as
            // a chequerboard. The last is at 26, and the end at 27 stays blank.
            const bool expected = y >= 9 && y <= 11 && x >= 2 && x <= 27 && x % 2 == 0;
            EXPECT_EQ(image.Pixel(x, y) == kBlack, expected) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace kinji
