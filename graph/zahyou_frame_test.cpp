/*
 * Checks how a frame turns graph coordinates into canvas pixels, with a canvas that lists each
 * call. DrawZahyou reads the graduation text into Memori, works out the visible range from the
 * origin and area size, then draws grid and axes. MoveToXY and LineToXY place a point at GentenX +
 * Memori * x and GentenY - Memori * y and round it. Tests that call them without DrawZahyou set
 * Memori themselves, since nothing else there reads the text.
 */
#include "graph/zahyou_frame.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "base/expect_failure.h"
#include "graph/test_frame.h"

namespace kinji {
namespace {

struct Range {
    std::int32_t xMin, xMax, yMin, yMax;
    friend bool operator==(const Range&, const Range&) = default;
};

Range RangeOf(const ZahyouFrame& f) { return {f.XMin, f.XMax, f.YMin, f.YMax}; }

// Each bound is a truncated division widened by one graduation: XMin = -(GentenX / Memori) - 1 and
// XMax = (width - GentenX) / Memori + 1. With "100", 510 and 1020 that gives -5 - 1 = -6 and 5 + 1
// = 6. The y bounds use GentenY and the height 462 the same way. With -100 the quotients change
// sign, so XMin = 5 - 1 = 4 exceeds XMax = -4 and the range is empty.
TEST(CalcRange, FollowsOriginGraduationAndAreaSize) {
    struct Case {
        std::string memori;
        std::int32_t gentenX, gentenY, width;
        Range expected;
    };
    const Case cases[] = {
        {"100", 510, 231, 1020, {-6, 6, -3, 3}},  {"1", 510, 231, 1020, {-511, 511, -232, 232}},
        {"100", 0, 231, 1020, {-1, 11, -3, 3}},   {"-100", 510, 231, 1020, {4, -4, 1, -1}},
        {"100", 510, 231, 2000, {-6, 15, -3, 3}}, {"100", -250, 900, 1020, {1, 13, 3, 10}},
    };
    for (const Case& c : cases) {
        TestFrame frame;
        frame.memoriText = c.memori;
        frame.GentenX = c.gentenX;
        frame.GentenY = c.gentenY;
        frame.width = c.width;
        frame.DrawZahyou();
        EXPECT_EQ(RangeOf(frame), c.expected) << c.memori << " " << c.gentenX << " " << c.width;
    }
}

TEST(DrawZahyou, RejectedGraduationChangesNothing) {
    struct Case {
        std::string text;
        std::string message;
        std::int32_t memoriAfter;
    };
    // "0" is a valid integer, so it is stored in Memori before the division fails. Text that does
    // not parse leaves the earlier 100, and full-width digits count as such text.
    const Case cases[] = {
        {"0", std::string(MsgZeroDivide), 0},
        {"abc", NotIntegerMessage("abc"), 100},
        {"", NotIntegerMessage(""), 100},
        {"１００", NotIntegerMessage("１００"), 100},
    };
    for (const Case& c : cases) {
        TestFrame frame;
        // A good draw first gives the range known values, so a partial update by the rejected draw
        // would show.
        frame.DrawZahyou();
        const Range before = RangeOf(frame);
        // Emptied so that the last check proves the failure comes before even the background fill.
        frame.canvas.ops.clear();
        frame.memoriText = c.text;
        EXPECT_TRUE(FailsWith([&] { frame.DrawZahyou(); }, c.message)) << c.text;
        EXPECT_EQ(frame.Memori, c.memoriAfter);
        EXPECT_EQ(RangeOf(frame), before);
        EXPECT_TRUE(frame.canvas.ops.empty());
    }
}

// INT_MIN has no positive int32 counterpart, so width - INT_MIN does not fit. GentenX goes back to
// 0 for the second half, which leaves GentenY as the cause of that failure.
TEST(CalcRange, OverflowFails) {
    TestFrame frame;
    frame.GentenX = INT_MIN;
    frame.memoriText = "1";
    EXPECT_TRUE(FailsWith([&] { frame.DrawZahyou(); }, MsgIntOverflow));
    frame.GentenX = 0;
    frame.memoriText = "-1";
    frame.GentenY = INT_MIN;
    EXPECT_TRUE(FailsWith([&] { frame.DrawZahyou(); }, MsgIntOverflow));
}

// Both neighbours of a tie are tried: 510.5 goes down to 510 and 511.5 up to 512, while y gives
// 230.5 to 230 and 231.5 to 232. Rounding halves away from zero would fail here.
TEST(MoveToXY, RoundsHalfwayPointsToEven) {
    TestFrame frame;
    frame.Memori = 1;
    frame.MoveToXY(0.5, 0.5);
    frame.MoveToXY(1.5, -0.5);
    frame.Memori = 100;
    frame.MoveToXY(0.005, 0.015);
    ASSERT_EQ(frame.canvas.ops.size(), 3u);
    EXPECT_EQ(frame.canvas.ops[0].x, 510);
    EXPECT_EQ(frame.canvas.ops[0].y, 230);
    EXPECT_EQ(frame.canvas.ops[1].x, 512);
    EXPECT_EQ(frame.canvas.ops[1].y, 232);
    EXPECT_EQ(frame.canvas.ops[2].x, 510);
    EXPECT_EQ(frame.canvas.ops[2].y, 230);
}

// The canvas gets the pixel and the position it was rounded from, in the same units.
TEST(MoveToXY, HandsTheCanvasTheExactPositionWithThePixel) {
    struct Case {
        std::int32_t memori;
        double x, y;
        std::int32_t column, row;
        double exactColumn, exactRow;
    };
    // In the first row x is 510 + 12.3 = 522.3, pixel 522, and y is 231 + 4.56 = 235.56, pixel
    // 236. The last row rounds up to exactly INT_MAX, the largest column that fits.
    const Case cases[] = {
        {100, 0.123, -0.0456, 522, 236, 522.3, 235.56},
        {1, 0.5, 0.5, 510, 230, 510.5, 230.5},
        {100, -2.0, 1.0, 310, 131, 310.0, 131.0},
        {3, 1.0 / 3, 2.0 / 3, 511, 229, 511.0, 229.0},
        {1, 2147483136.75, 0.0, INT_MAX, 231, 2147483646.75, 231.0},
    };
    for (const Case& c : cases) {
        TestFrame frame;
        frame.Memori = c.memori;
        frame.MoveToXY(c.x, c.y);
        frame.LineToXY(c.x, c.y);
        ASSERT_EQ(frame.canvas.ops.size(), 2u);
        for (const CanvasOp& op : frame.canvas.ops) {
            EXPECT_EQ(op.x, c.column) << c.x;
            EXPECT_EQ(op.y, c.row) << c.y;
            EXPECT_NEAR(op.exact.x, c.exactColumn, 1e-9 * std::abs(c.exactColumn)) << c.x;
            EXPECT_NEAR(op.exact.y, c.exactRow, 1e-9 * std::abs(c.exactRow)) << c.y;
        }
    }
}

// A canvas that knows only pixels draws the frame's points at their pixels.
TEST(MoveToXY, APixelOnlyCanvasGetsThePixels) {
    // It leaves MoveToExact and LineToExact to the base class, so the expected calls appear only
    // if those pass the pixel on to MoveTo and LineTo.
    struct PixelOnlyCanvas : Canvas {
        std::vector<std::string> calls;
        TRect ClipRect() const override { return {0, 0, 1020, 462}; }
        void FillRect(const TRect&) override {}
        void MoveTo(std::int32_t x, std::int32_t y) override {
            calls.push_back("Move " + std::to_string(x) + " " + std::to_string(y));
        }
        void LineTo(std::int32_t x, std::int32_t y) override {
            calls.push_back("Line " + std::to_string(x) + " " + std::to_string(y));
        }
    };
    LayoutFrame<PixelOnlyCanvas> frame;
    frame.Memori = 100;
    frame.DrawLine(0.123, -0.0456, 1.5, 0.25);
    EXPECT_EQ(frame.canvas.calls, (std::vector<std::string>{"Move 522 236", "Line 660 206"}));
}

// The limit applies to the rounded pixel, not the exact position. With the origin at 0 and Memori
// 1, -2147483648.5 is a tie that goes to the even INT_MIN and fits, while 2147483647.5 goes to
// 2147483648 and is refused. The y argument is negated, so its signs are reversed.
TEST(MoveToXY, PixelsUpToTheInt32LimitsAndNoFurther) {
    TestFrame frame;
    frame.Memori = 1;
    frame.GentenX = 0;
    frame.GentenY = 0;
    frame.LineToXY(2147483647.0, -2147483647.0);
    frame.MoveToXY(-2147483648.0, 2147483648.0);
    frame.MoveToXY(-2147483648.5, 2147483648.5);
    ASSERT_EQ(frame.canvas.ops.size(), 3u);
    EXPECT_EQ(frame.canvas.ops[0].x, INT_MAX);
    EXPECT_EQ(frame.canvas.ops[0].y, INT_MAX);
    for (int k = 1; k < 3; ++k) {
        EXPECT_EQ(frame.canvas.ops[k].x, INT_MIN);
        EXPECT_EQ(frame.canvas.ops[k].y, INT_MIN);
    }
    frame.canvas.ops.clear();
    EXPECT_TRUE(FailsWith([&] { frame.MoveToXY(2147483647.5, 0); }, MsgRangeError));
    EXPECT_TRUE(FailsWith([&] { frame.LineToXY(0, -2147483647.5); }, MsgRangeError));
    EXPECT_TRUE(FailsWith([&] { frame.LineToXY(1e300, 0); }, MsgRangeError));
    EXPECT_TRUE(frame.canvas.ops.empty());
}

// Fill, vertical grid lines bottom to top, horizontal ones left to right, then the y and x axes.
TEST(DrawZahyou, DrawsInOrderWithItsPens) {
    TestFrame frame;
    frame.DrawZahyou();
    const std::vector<CanvasOp>& ops = frame.canvas.ops;
    // One fill, then a move and a line for each of 13 vertical grid lines, 7 horizontal ones and 2
    // axes: 45 operations.
    ASSERT_EQ(ops.size(), 1u + 2 * (13 + 7 + 2));

    EXPECT_EQ(ops[0].kind, CanvasOp::Fill);
    EXPECT_EQ(ops[0].pen.Mode, PenMode::pmWhite);
    EXPECT_EQ(ops[0].brush, clWhite);
    EXPECT_EQ(ops[0].rect, (TRect{0, 0, 1020, 462}));

    const TPen grid{clSilver, 1, PenStyle::psDot, PenMode::pmCopy};
    const TPen axis{clBlack, 1, PenStyle::psSolid, PenMode::pmCopy};
    struct Segment {
        std::int32_t x1, y1, x2, y2;
        TPen pen;
    };
    std::vector<Segment> expected;
    // Lines run between the range bounds, which lie past the area: y from 231 + 300 = 531 to 231 -
    // 300 = -69, and x from -90 to 1110.
    for (int i = -6; i <= 6; ++i)
        expected.push_back({510 + 100 * i, 531, 510 + 100 * i, -69, grid});
    for (int j = -3; j <= 3; ++j)
        expected.push_back({-90, 231 - 100 * j, 1110, 231 - 100 * j, grid});
    expected.push_back({510, 531, 510, -69, axis});
    expected.push_back({-90, 231, 1110, 231, axis});
    for (std::size_t k = 0; k < expected.size(); ++k) {
        // The fill takes index 0, so segment k has its move at 1 + 2k and its line at 2 + 2k.
        const CanvasOp& move = ops[1 + 2 * k];
        const CanvasOp& line = ops[2 + 2 * k];
        const Segment& s = expected[k];
        EXPECT_EQ(move.kind, CanvasOp::Move) << k;
        EXPECT_EQ(line.kind, CanvasOp::Line) << k;
        EXPECT_EQ(move.x, s.x1) << k;
        EXPECT_EQ(move.y, s.y1) << k;
        EXPECT_EQ(line.x, s.x2) << k;
        EXPECT_EQ(line.y, s.y2) << k;
        EXPECT_EQ(line.pen, s.pen) << k;
    }
    // The axis pen stays selected, so whatever is drawn next starts with it unless it sets its
    // own.
    EXPECT_EQ(frame.canvas.Pen, axis);
}

TEST(DrawZahyou, NegativeGraduationDrawsOnlyTheMirroredAxes) {
    TestFrame frame;
    frame.memoriText = "-100";
    frame.DrawZahyou();
    const std::vector<CanvasOp>& ops = frame.canvas.ops;
    // The range is 4 to -4 by 1 to -1, so loops from minimum to maximum draw no grid line. The
    // axes still join the bounds: the y axis from 231 + 100 = 331 to 131, the x axis from 510 -
    // 400 = 110 to 910.
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[1].x, 510);
    EXPECT_EQ(ops[1].y, 331);
    EXPECT_EQ(ops[2].x, 510);
    EXPECT_EQ(ops[2].y, 131);
    EXPECT_EQ(ops[3].x, 110);
    EXPECT_EQ(ops[3].y, 231);
    EXPECT_EQ(ops[4].x, 910);
    EXPECT_EQ(ops[4].y, 231);
}

}  // namespace
}  // namespace kinji
