/*
 * Checks which canvas steps DrawGraph takes for a curve, where they land, and how far it gets
 * before a failing sample. The curves are either a table of values or the series functions set up
 * through KansuuNo and Kousuu. The fixture draws the grid first, because the graduation, range and
 * pen band come from there, then drops those steps so that the curve's own remain. The last tests
 * draw a curve once with nothing known and again with values or pixels supplied, and require the
 * same steps.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/expect_failure.h"
#include "graph/test_frame.h"
#include "series/series.h"

namespace kinji {
namespace {

// Samples at x = 0, 1, 2, ... read their values from this table.
std::vector<double> gValues;
// The curve is a template argument and can carry no state, so the table is a global. at() throws
// beyond its end, so a test must fill an entry for every x it draws, the start included.
double TableValue(double x) { return gValues.at(static_cast<std::size_t>(x)); }

// The table, except that the value fails at x = 70.
double TableValueFailingAt70(double x) {
    if (x == 70.0) Fail(MsgFloatOverflow);
    return TableValue(x);
}

// The table's values at the samples after a, known up to the given sample.
std::vector<double> KnownValues(std::int32_t count, double a, double b, std::size_t known) {
    // GraphSamples leaves out a itself, so with a = 0 and unit steps entry 0 belongs to x = 1. The
    // loop stops before it reads the next value.
    std::vector<double> values;
    for (const double x : GraphSamples(count, a, b)) {
        if (values.size() == known) break;
        values.push_back(TableValue(x));
    }
    return values;
}

class DrawGraphTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeKeisuu();
        // YMax is 231 / 100 + 1 = 3, and PenBand doubles it to 6.
        frame.DrawZahyou();  // the default frame: band -6 < y < 6
        frame.canvas.ops.clear();
    }

    std::vector<CanvasOp::Kind> Kinds() const {
        std::vector<CanvasOp::Kind> kinds;
        for (const CanvasOp& op : frame.canvas.ops) kinds.push_back(op.kind);
        return kinds;
    }

    // Whether drawing fails with the message, and the steps it took.
    template <typename Draw>
    std::pair<bool, std::vector<CanvasOp>> OpsOf(Draw draw, std::string_view message) {
        frame.canvas.ops.clear();
        // The steps drawn before a failure stay recorded. Comparing two results also compares pens
        // and exact positions, not pixels alone.
        const bool failed = FailsWith(draw, message);
        return {failed, frame.canvas.ops};
    }

    TestFrame frame;
};

using K = CanvasOp::Kind;

TEST_F(DrawGraphTest, StrokeExactlyWhenTheLaterSampleIsStrictlyInsideTheBand) {
    gValues = {0.0, 1.0, 6.0, 5.99, -5.99, -6.0, -7.0, 0.0, 1000.0};
    frame.DrawGraph<TableValue>(8, 0.0, 8.0);
    // 6.0 and -6.0 lie on the bounds and lift the pen. 5.99 is joined even though the sample
    // before it was outside, since the later sample alone decides.
    EXPECT_EQ(Kinds(), (std::vector<K>{K::Move, K::Line, K::Move, K::Line, K::Line, K::Move,
                                       K::Move, K::Line, K::Move}));
    const std::vector<CanvasOp>& ops = frame.canvas.ops;
    for (std::size_t k = 0; k < ops.size(); ++k) {
        EXPECT_EQ(ops[k].x, 510 + 100 * static_cast<int>(k));
        EXPECT_EQ(ops[k].y, std::lround(231 - 100 * gValues[k]));
    }
}

TEST_F(DrawGraphTest, DegenerateIntervalsAndCounts) {
    gValues = {2.0};
    // With a equal to b the step is 0, so the start and all three samples fall on x = 0, at row
    // 231 - 100 * 2 = 31.
    frame.DrawGraph<TableValue>(3, 0.0, 0.0);
    EXPECT_EQ(Kinds(), (std::vector<K>{K::Move, K::Line, K::Line, K::Line}));
    for (const CanvasOp& op : frame.canvas.ops) {
        EXPECT_EQ(op.x, 510);
        EXPECT_EQ(op.y, 31);
    }

    // The start is still placed, but the loop must not be reached: a negative count converted to
    // std::size_t would become a huge bound.
    for (const std::int32_t count : {0, -1, INT32_MIN}) {
        frame.canvas.ops.clear();
        frame.DrawGraph<TableValue>(count, 0.0, 5.0);
        EXPECT_EQ(Kinds(), (std::vector<K>{K::Move})) << count;
    }

    gValues = {0.0, 1.0, 2.0, 3.0};
    frame.canvas.ops.clear();
    // With b below a the step is -1, so the columns run 810, 710, 610, 510.
    frame.DrawGraph<TableValue>(3, 3.0, 0.0);
    const std::vector<CanvasOp>& ops = frame.canvas.ops;
    ASSERT_EQ(ops.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ops[k].x, 810 - 100 * k);
}

TEST_F(DrawGraphTest, NoStrokeAcrossThePoleOfTheReciprocal) {
    KansuuNo = 1;
    frame.DrawGraph<KansuuValue>(3000, frame.XMin, frame.XMax);
    const std::vector<CanvasOp>& ops = frame.canvas.ops;
    ASSERT_EQ(ops.size(), 3001u);
    int strokes = 0;
    for (std::size_t k = 1; k < ops.size(); ++k) {
        if (ops[k].kind != K::Line) continue;
        ++strokes;
        // Column 610 is x = 1 (510 + 100 * 1). No stroke may begin left of it and end on it or
        // beyond.
        EXPECT_FALSE(ops[k - 1].x < 610 && ops[k].x >= 610) << ops[k - 1] << " " << ops[k];
    }
    // Without a lower bound the test would also pass if the pen were lifted throughout.
    EXPECT_GT(strokes, 2500);
}

// e^x times the graduation leaves the int32 range before the right end at 28 pixels or fewer.
TEST_F(DrawGraphTest, ExponentialFailsAtSmallGraduations) {
    KansuuNo = 3;
    for (int memori = 1; memori <= 60; ++memori) {
        frame.memoriText = std::to_string(memori);
        frame.DrawZahyou();
        frame.canvas.ops.clear();
        const auto draw = [&] { frame.DrawGraph<KansuuValue>(3000, frame.XMin, frame.XMax); };
        // At 28 the range ends at 510 / 28 + 1 = 19, and 28 * e^19 is about 5.0e9, beyond int32.
        // At 29 it ends at 18, and 29 * e^18 is about 1.9e9, which still fits.
        if (memori <= 28) {
            EXPECT_TRUE(FailsWith(draw, MsgRangeError)) << memori;
            EXPECT_GT(frame.canvas.ops.size(), 1000u) << memori;
        } else {
            draw();
            EXPECT_EQ(frame.canvas.ops.size(), 3001u) << memori;
        }
    }
}

TEST_F(DrawGraphTest, FrozenPartialSumFailsAtTheFirstSample) {
    frame.memoriText = "1";
    frame.DrawZahyou();
    frame.canvas.ops.clear();
    KansuuNo = 5;
    Kousuu = 3;
    // The range now starts at x = -511, and that starting point fails before the canvas receives
    // the opening move.
    EXPECT_TRUE(FailsWith([&] { frame.DrawGraph<KinjiValue>(3000, frame.XMin, frame.XMax); },
                          MsgRangeError));
    EXPECT_TRUE(frame.canvas.ops.empty());
}

// Values known in advance draw what the values one at a time draw, however many are known; where
// a value fails, the pen has drawn every sample before it.
TEST_F(DrawGraphTest, KnownValuesDrawWhatOneAtATimeDraws) {
    gValues.clear();
    // Every seventh value is 9.0, outside the band, and the others stay within 5 of zero, so both
    // moves and strokes are compared.
    for (int k = 0; k <= 150; ++k) gValues.push_back(k % 7 == 0 ? 9.0 : std::sin(k) * 5.0);
    const auto one = OpsOf([&] { frame.DrawGraph<TableValue>(150, 0.0, 150.0); }, MsgFloatOverflow);
    EXPECT_FALSE(one.first);
    EXPECT_EQ(one.second.size(), 151u);
    for (const std::size_t known : {0, 1, 69, 150}) {
        const std::vector<double> values = KnownValues(150, 0.0, 150.0, known);
        EXPECT_EQ(OpsOf([&] { frame.DrawGraph<TableValue>({.ys = values}, 150, 0.0, 150.0); },
                        MsgFloatOverflow),
                  one);
    }

    const auto failing =
        OpsOf([&] { frame.DrawGraph<TableValueFailingAt70>(150, 0.0, 150.0); }, MsgFloatOverflow);
    EXPECT_TRUE(failing.first);
    // The start and the samples at 1 to 69.
    EXPECT_EQ(failing.second.size(), 70u);
    // The known values must end at x = 69: a 70th would be taken from the table, and the failing
    // function would never be called for x = 70.
    const std::vector<double> beforeFailing = KnownValues(150, 0.0, 150.0, 69);
    EXPECT_EQ(
        OpsOf(
            [&] { frame.DrawGraph<TableValueFailingAt70>({.ys = beforeFailing}, 150, 0.0, 150.0); },
            MsgFloatOverflow),
        failing);
}

// Pixels known in advance draw what the samples one at a time draw. Where a pixel's rounding
// fails, the known pixels end before it, and the drawing fails there as it does without them.
TEST_F(DrawGraphTest, KnownPixelsDrawWhatOneAtATimeDraws) {
    gValues.clear();
    // The value at 90 can be read, but 100 times 1e12 does not fit a pixel row, so it is the
    // rounding that fails.
    for (int k = 0; k <= 150; ++k) gValues.push_back(k == 90 ? 1e12 : std::sin(k) * 5.0);
    const auto one = OpsOf([&] { frame.DrawGraph<TableValue>(150, 0.0, 150.0); }, MsgRangeError);
    EXPECT_TRUE(one.first);
    EXPECT_EQ(one.second.size(), 90u);  // the start and the samples at 1 to 89

    const std::vector<double> xs = GraphSamples(150, 0.0, 150.0);
    const std::vector<double> values = KnownValues(150, 0.0, 150.0, 150);
    const std::vector<ZahyouFrame::Pixel> pixels = frame.PixelsOf(xs, values);
    EXPECT_EQ(pixels.size(), 89u);
    for (const std::size_t known : {0, 1, 50, 89}) {
        // The x values are passed whole even when few pixels are known, because DrawGraph indexes
        // them for every sample once they are not empty.
        const ZahyouFrame::TKnownSamples samples{xs, values, std::span(pixels).first(known)};
        EXPECT_EQ(
            OpsOf([&] { frame.DrawGraph<TableValue>(samples, 150, 0.0, 150.0); }, MsgRangeError),
            one)
            << known;
    }
}

TEST_F(DrawGraphTest, PartialSumsKnownInAdvanceDrawWhatOneAtATimeDraws) {
    Kousuu = KousuuMax;
    for (int no = 1; no <= KansuuCount; ++no) {
        KansuuNo = static_cast<std::uint8_t>(no);
        frame.canvas.ops.clear();
        frame.DrawGraph<KinjiValue>(3000, frame.XMin, frame.XMax);
        const std::vector<CanvasOp> one = frame.canvas.ops;
        frame.canvas.ops.clear();
        const std::vector<double> xs = GraphSamples(3000, frame.XMin, frame.XMax);
        std::vector<double> values(xs.size());
        // Cuts the values to the count KinjiValues returns; DrawGraph works out any samples after
        // them itself.
        values.resize(KinjiValues(xs, values));
        frame.DrawGraph<KinjiValue>({.ys = values}, 3000, frame.XMin, frame.XMax);
        EXPECT_EQ(frame.canvas.ops, one) << no;
        frame.canvas.ops.clear();
        const std::vector<ZahyouFrame::Pixel> pixels = frame.PixelsOf(xs, values);
        // Here x values, values and pixels are all supplied, whereas the drawing before took x
        // from the sampler and rounded each point itself.
        frame.DrawGraph<KinjiValue>({xs, values, pixels}, 3000, frame.XMin, frame.XMax);
        EXPECT_EQ(frame.canvas.ops, one) << no;
    }
}

}  // namespace
}  // namespace kinji
