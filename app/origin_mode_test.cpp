#include <gtest/gtest.h>

#include "app/fake_face.h"

namespace kinji {
namespace {

using OriginModeTest = FormTest;

TEST_F(OriginModeTest, FixedAreaIgnoresThePointer) {
    const std::size_t ops = face.canvas.ops.size();
    form.ImageZahyou.MouseMove(100, 100);
    form.ImageZahyou.MouseDown();
    EXPECT_EQ(form.GentenX, 510);
    EXPECT_EQ(form.GentenY, 231);
    EXPECT_EQ(face.canvas.ops.size(), ops);
}

TEST_F(OriginModeTest, FollowThenFix) {
    form.ButtonGenten.Click();
    EXPECT_TRUE(form.ImageZahyou.Enabled());
    EXPECT_EQ(face.pointer, std::make_pair(510, 231));

    form.ImageZahyou.MouseMove(200, 150);
    EXPECT_EQ(form.GentenX, 200);
    EXPECT_EQ(form.GentenY, 150);
    EXPECT_EQ(form.XMin, -3);
    // Only the grid: the y axis moved with the origin, both curves are gone.
    EXPECT_TRUE(Strokes(clRed).empty());
    EXPECT_TRUE(Strokes(clBlue).empty());
    const std::vector<CanvasOp> axes = Strokes(clBlack);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0].x, 200);
    EXPECT_EQ(axes[1].y, 150);

    // Another command while following: the mode stays.
    form.ButtonByouga.Click();
    EXPECT_TRUE(form.ImageZahyou.Enabled());
    EXPECT_GT(Strokes(clRed).size(), 100u);

    // Pressing the origin button again only places the pointer.
    form.ButtonGenten.Click();
    EXPECT_TRUE(form.ImageZahyou.Enabled());
    EXPECT_EQ(face.pointer, std::make_pair(200, 150));

    form.ImageZahyou.MouseMove(300, 250);
    form.ImageZahyou.MouseDown();
    EXPECT_FALSE(form.ImageZahyou.Enabled());
    EXPECT_GT(Strokes(clBlue).size(), 1000u);
    EXPECT_TRUE(Strokes(clRed).empty());

    // From the press on the area ignores the pointer.
    const std::size_t ops = face.canvas.ops.size();
    form.ImageZahyou.MouseMove(400, 100);
    form.ImageZahyou.MouseDown();
    EXPECT_EQ(form.GentenX, 300);
    EXPECT_EQ(form.GentenY, 250);
    EXPECT_EQ(face.canvas.ops.size(), ops);
    EXPECT_TRUE(face.failures.empty());
}

// A failing redraw while following leaves the mode Following; the press disables the area
// before it draws, so a failure there leaves it Fixed.
TEST_F(OriginModeTest, FailuresKeepTheModeTheCommandReached) {
    form.ButtonGenten.Click();
    form.EditOne.Typed("x");
    form.ImageZahyou.MouseMove(10, 10);
    EXPECT_EQ(face.failures, std::vector<std::string>{"'x' は整数ではありません."});
    EXPECT_EQ(form.GentenX, 10);
    EXPECT_TRUE(form.ImageZahyou.Enabled());

    form.EditOne.Typed("28");
    form.ComboBoxKansuu.Picked(2);
    face.failures.clear();
    form.ImageZahyou.MouseDown();
    EXPECT_EQ(face.failures, std::vector<std::string>{kRangeError});
    EXPECT_FALSE(form.ImageZahyou.Enabled());
}

}  // namespace
}  // namespace kinji
