#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/expect_failure.h"
#include "graph/test_frame.h"
#include "series/series.h"

namespace kinji {
namespace {

// Samples at x = 0, 1, 2, ... read their values from this table.
std::vector<double> gValues;
double TableValue(double x) { return gValues.at(static_cast<std::size_t>(x)); }

class DrawGraphTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeKeisuu();
        frame.DrawZahyou();  // the default frame: band -6 < y < 6
        frame.canvas.ops.clear();
    }

    std::vector<CanvasOp::Kind> Kinds() const {
        std::vector<CanvasOp::Kind> kinds;
        for (const CanvasOp& op : frame.canvas.ops) kinds.push_back(op.kind);
        return kinds;
    }

    TestFrame frame;
};

using K = CanvasOp::Kind;

TEST_F(DrawGraphTest, StrokeExactlyWhenTheLaterSampleIsStrictlyInsideTheBand) {
    gValues = {0.0, 1.0, 6.0, 5.99, -5.99, -6.0, -7.0, 0.0, 1000.0};
    frame.DrawGraph(TableValue, 8, 0.0, 8.0);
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
    frame.DrawGraph(TableValue, 3, 0.0, 0.0);
    EXPECT_EQ(Kinds(), (std::vector<K>{K::Move, K::Line, K::Line, K::Line}));
    for (const CanvasOp& op : frame.canvas.ops) {
        EXPECT_EQ(op.x, 510);
        EXPECT_EQ(op.y, 31);
    }

    for (const std::int32_t count : {0, -1, INT32_MIN}) {
        frame.canvas.ops.clear();
        frame.DrawGraph(TableValue, count, 0.0, 5.0);
        EXPECT_EQ(Kinds(), (std::vector<K>{K::Move})) << count;
    }

    gValues = {0.0, 1.0, 2.0, 3.0};
    frame.canvas.ops.clear();
    frame.DrawGraph(TableValue, 3, 3.0, 0.0);
    const std::vector<CanvasOp>& ops = frame.canvas.ops;
    ASSERT_EQ(ops.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ops[k].x, 810 - 100 * k);
}

TEST_F(DrawGraphTest, NoStrokeAcrossThePoleOfTheReciprocal) {
    KansuuNo = 1;
    frame.DrawGraph(KansuuValue, 3000, frame.XMin, frame.XMax);
    const std::vector<CanvasOp>& ops = frame.canvas.ops;
    ASSERT_EQ(ops.size(), 3001u);
    int strokes = 0;
    for (std::size_t k = 1; k < ops.size(); ++k) {
        if (ops[k].kind != K::Line) continue;
        ++strokes;
        EXPECT_FALSE(ops[k - 1].x < 610 && ops[k].x >= 610) << ops[k - 1] << " " << ops[k];
    }
    EXPECT_GT(strokes, 2500);
}

// e^x times the graduation leaves the int32 range before the right end at 28 pixels or fewer.
TEST_F(DrawGraphTest, ExponentialFailsAtSmallGraduations) {
    KansuuNo = 3;
    for (int memori = 1; memori <= 60; ++memori) {
        frame.memoriText = std::to_string(memori);
        frame.DrawZahyou();
        frame.canvas.ops.clear();
        const auto draw = [&] { frame.DrawGraph(KansuuValue, 3000, frame.XMin, frame.XMax); };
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
    EXPECT_TRUE(FailsWith([&] { frame.DrawGraph(KinjiValue, 3000, frame.XMin, frame.XMax); },
                          MsgRangeError));
    EXPECT_TRUE(frame.canvas.ops.empty());
}

}  // namespace
}  // namespace kinji
