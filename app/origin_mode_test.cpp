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

// An arrow moves the origin and the pointer one pixel, with Shift one grid unit, and redraws the
// grid alone, as a pointer move does.
TEST_F(OriginModeTest, ArrowsMoveTheOriginAndThePointer) {
    struct Case {
        TKey key;
        bool shift;
        std::int32_t x;
        std::int32_t y;
    };
    const Case cases[] = {
        {TKey::Left, false, 509, 231}, {TKey::Right, false, 511, 231},
        {TKey::Up, false, 510, 230},   {TKey::Down, false, 510, 232},
        {TKey::Left, true, 410, 231},  {TKey::Right, true, 610, 231},
        {TKey::Up, true, 510, 131},    {TKey::Down, true, 510, 331},
    };
    form.ButtonGenten.Click();
    for (const Case& c : cases) {
        form.ImageZahyou.MouseMove(510, 231);
        form.ButtonByouga.Click();
        EXPECT_TRUE(form.ImageZahyou.KeyDown(c.key, c.shift));
        EXPECT_EQ(std::make_pair(form.GentenX, form.GentenY), std::make_pair(c.x, c.y));
        EXPECT_EQ(face.pointer, std::make_pair(c.x, c.y));
        EXPECT_TRUE(form.ImageZahyou.Enabled());
        EXPECT_TRUE(Strokes(clRed).empty());
        EXPECT_TRUE(Strokes(clBlue).empty());
        const std::vector<CanvasOp> axes = Strokes(clBlack);
        ASSERT_EQ(axes.size(), 2u);
        EXPECT_EQ(axes[0].x, c.x);
        EXPECT_EQ(axes[1].y, c.y);
    }
    EXPECT_TRUE(face.failures.empty());
}

TEST_F(OriginModeTest, ReturnAndSpaceFixAsAPressDoes) {
    for (const TKey key : {TKey::Return, TKey::Space}) {
        form.ButtonGenten.Click();
        form.ImageZahyou.KeyDown(TKey::Down, false);
        EXPECT_TRUE(form.ImageZahyou.KeyDown(key, false));
        EXPECT_FALSE(form.ImageZahyou.Enabled());
        EXPECT_GT(Strokes(clBlue).size(), 1000u);
        EXPECT_TRUE(Strokes(clRed).empty());
    }
    EXPECT_EQ(form.GentenY, 233);
    // Fixed, the area takes no key and nothing moves.
    const std::size_t ops = face.canvas.ops.size();
    EXPECT_FALSE(form.ImageZahyou.KeyDown(TKey::Left, false));
    EXPECT_EQ(form.GentenX, 510);
    EXPECT_EQ(face.canvas.ops.size(), ops);
}

// Escape puts the origin back where it was when the mode began, however it moved since and
// however often the origin button was pressed again, and fixes it there.
TEST_F(OriginModeTest, EscapeFixesTheOriginWhereTheModeBegan) {
    form.ButtonGenten.Click();
    form.ImageZahyou.MouseMove(100, 100);
    form.ButtonGenten.Click();
    form.ImageZahyou.KeyDown(TKey::Right, true);
    EXPECT_TRUE(form.ImageZahyou.KeyDown(TKey::Escape, false));
    EXPECT_FALSE(form.ImageZahyou.Enabled());
    EXPECT_EQ(std::make_pair(form.GentenX, form.GentenY), std::make_pair(510, 231));
    const std::vector<CanvasOp> axes = Strokes(clBlack);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0].x, 510);
    EXPECT_EQ(axes[1].y, 231);
    EXPECT_GT(Strokes(clBlue).size(), 1000u);
    EXPECT_TRUE(face.failures.empty());

    // The next mode begins where this one ended.
    form.ButtonGenten.Click();
    form.ImageZahyou.MouseMove(300, 300);
    form.ImageZahyou.MouseDown();
    form.ButtonGenten.Click();
    form.ImageZahyou.KeyDown(TKey::Up, false);
    form.ImageZahyou.KeyDown(TKey::Escape, false);
    EXPECT_EQ(std::make_pair(form.GentenX, form.GentenY), std::make_pair(300, 300));
}

// A step beyond the 32-bit range fails and leaves the origin where it was.
TEST_F(OriginModeTest, AStepBeyondTheRangeFails) {
    form.ButtonGenten.Click();
    form.ImageZahyou.MouseMove(2147483600, 0);
    ASSERT_TRUE(face.failures.empty());
    form.ImageZahyou.KeyDown(TKey::Right, true);
    EXPECT_EQ(face.failures, std::vector<std::string>{"整数オーバーフロー."});
    EXPECT_EQ(form.GentenX, 2147483600);
    EXPECT_TRUE(form.ImageZahyou.Enabled());
}

}  // namespace
}  // namespace kinji
