/*
 * Drives the window as a user would, by picking, typing and clicking on its controls, and then
 * checks KansuuNo, Kousuu, the controls' texts and the recorded drawing. The fixture runs the
 * start-up first, so a test begins with function 1, index 1 drawn and the degree control already
 * at 2. Strokes are counted since the last fill and so belong to the latest redraw, while
 * comparisons of the whole operation list prove that nothing at all was drawn. Errors are read
 * from the list of failures that the fake face collects.
 */
#include "app/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/fake_face.h"
#include "series/series.h"

namespace kinji {
namespace {

using CommandsTest = FormTest;

bool Ends(const std::string& text, const std::string& end) { return text.ends_with(end); }

// Whether every stroke of the curve ends on the line row = row0 - column, within a pixel.
bool OnFallingDiagonal(const std::vector<CanvasOp>& strokes, int row0) {
    // An empty list passes all_of, so callers also check that there are enough strokes.
    return std::all_of(strokes.begin(), strokes.end(),
                       [row0](const CanvasOp& op) { return std::abs(op.x + op.y - row0) <= 1; });
}

int RightmostColumn(const std::vector<CanvasOp>& strokes) {
    // The lowest value lets the first stroke's column win; with no strokes it is returned as it
    // stands.
    int right = INT32_MIN;
    for (const CanvasOp& op : strokes) right = std::max(right, op.x);
    return right;
}

TEST_F(CommandsTest, StateAfterStartUp) {
    EXPECT_TRUE(face.failures.empty());
    EXPECT_EQ(FormMain, &form);
    EXPECT_EQ(KansuuNo, 1);
    EXPECT_EQ(Kousuu, 1);
    EXPECT_EQ(form.PanelG.Caption(), " 近似多項式 ＝ 1 ＋ ｘ ＋ ｘ^2 ＋ ｘ^3 ＋ … ＋ ｘ^n");
    EXPECT_EQ(form.PanelG.FontSize(), 12);
    EXPECT_EQ(form.LabelKousuu.Caption(), "ｎ＝ 1");
    // The start-up drew index 1 and then moved the control on, so it stands one ahead of the
    // label.
    EXPECT_EQ(form.UpDownKousuu.Position(), 2);
    EXPECT_EQ(form.EditKousuu.Text(), "2");
    EXPECT_EQ(form.UpDownKousuu.Max(), 50);
    ASSERT_EQ(form.ComboBoxKansuu.Items().size(), 8u);
    EXPECT_EQ(form.ComboBoxKansuu.Items()[7], "√(1－ｘ^2)");
    EXPECT_EQ(form.ComboBoxKansuu.ItemIndex(), 0);
    EXPECT_EQ(form.ComboBoxKansuu.Text(), "1／(1－ｘ)");
    // Half of the fake face's 1020 by 462 pixels.
    EXPECT_EQ(form.GentenX, 510);
    EXPECT_EQ(form.GentenY, 231);
    EXPECT_EQ(form.Memori, 100);
    EXPECT_FALSE(form.ImageZahyou.Enabled());
    // The red line 1 + x: row 131 - (column - 510); and the blue curve.
    EXPECT_GT(Strokes(clRed).size(), 2000u);
    // At x = 0 the line is at y = 1, 100 pixels above the origin: row 231 - 100 = 131, and 131 +
    // 510 = 641.
    EXPECT_TRUE(OnFallingDiagonal(Strokes(clRed), 641));
    EXPECT_GT(Strokes(clBlue).size(), 1000u);
}

// The window's size sets the origin at start-up: odd sizes halve toward zero.
TEST(StartUp, CentresTheOriginInTheArea) {
    // The fixture has already run FormCreate when a test body starts, so another size needs its
    // own face, set before the start-up reads it.
    FakeFace face;
    face.width = 1001;
    face.height = 3;
    TFormMain form(face);
    form.FormCreate();
    EXPECT_EQ(form.GentenX, 500);
    EXPECT_EQ(form.GentenY, 1);
}

TEST_F(CommandsTest, ChoosingSineRedrawsWithIndexZero) {
    // Entry 4 is function 5. Its sum starts at index 0 with the single term x, and drawing that
    // moves the control to 1.
    Pick(4);
    EXPECT_TRUE(face.failures.empty());
    EXPECT_EQ(KansuuNo, 5);
    EXPECT_EQ(Kousuu, 0);
    EXPECT_EQ(form.LabelKousuu.Caption(), "ｎ＝ 0");
    EXPECT_EQ(form.UpDownKousuu.Position(), 1);
    EXPECT_TRUE(Ends(form.PanelG.Caption(), "(2n+1)!ｘ^(2n+1)"));
    // y = x: row 231 - (column - 510).
    const std::vector<CanvasOp> red = Strokes(clRed);
    EXPECT_GT(red.size(), 2000u);
    // The line passes through the origin, so row + column = 231 + 510 = 741.
    EXPECT_TRUE(OnFallingDiagonal(red, 741));
}

TEST_F(CommandsTest, ChoosingTheSquareRootUsesTheSmallFontAndEndsAtOne) {
    Pick(1);
    EXPECT_EQ(KansuuNo, 2);
    EXPECT_EQ(form.PanelG.FontSize(), 10);
    EXPECT_EQ(form.LabelKousuu.Caption(), "ｎ＝ 1");
    // The curve ends at x = 1, which is column 510 + 100 * 1 = 610.
    EXPECT_EQ(RightmostColumn(Strokes(clBlue)), 610);
    Pick(7);
    EXPECT_EQ(form.PanelG.FontSize(), 10);
    // Going back to a short formula must restore the larger font, so the size has to be set on
    // each choice.
    Pick(6);
    EXPECT_EQ(form.PanelG.FontSize(), 12);
}

// Function 8 is drawn from -1 to 1.1, function 4 up to 1, the others across the range.
TEST_F(CommandsTest, EachExactCurveCoversItsInterval) {
    struct Case {
        int index;
        double a;
        double b;
    };
    // These are list entries, one below the function numbers: entry 3 is function 4, entry 7
    // function 8 and entry 2 function 3.
    const Case cases[] = {{3, -6, 1}, {7, -1, 1.1}, {2, -6, 6}};
    for (const Case& c : cases) {
        Pick(c.index);
        const std::vector<CanvasOp> picture = Picture();
        const auto first = std::find_if(picture.begin(), picture.end(),
                                        [](const CanvasOp& op) { return op.pen.Color == clBlue; });
        // Must stop the test here, since the next check reads through the iterator.
        ASSERT_NE(first, picture.end()) << c.index;
        // The pen colour is set before the first sample moves the pen there.
        EXPECT_EQ(first->kind, CanvasOp::Move);
        // The unrounded position is compared. For a = -6 it is 510 - 600 = -90, so the curve
        // starts outside the area's left edge.
        EXPECT_NEAR(first->exact.x, 510 + 100 * c.a, 1e-6) << c.index;
        const auto last = std::find_if(picture.rbegin(), picture.rend(),
                                       [](const CanvasOp& op) { return op.pen.Color == clBlue; });
        // Searching backwards finds the curve's last point; for b = 1.1 that is 510 + 110 = 620.
        EXPECT_NEAR(last->exact.x, 510 + 100 * c.b, 1e-6) << c.index;
    }
}

TEST_F(CommandsTest, DrawStepsThroughThePartialSumsUpToFifty) {
    // Draws the index the control already shows, 2, and then advances it to 3.
    form.ButtonByouga.Click();
    EXPECT_EQ(Kousuu, 2);
    EXPECT_EQ(form.LabelKousuu.Caption(), "ｎ＝ 2");
    EXPECT_EQ(form.UpDownKousuu.Position(), 3);
    form.UpDownKousuu.SetPosition(10);
    form.ButtonByouga.Click();
    EXPECT_EQ(form.LabelKousuu.Caption(), "ｎ＝10");
    form.UpDownKousuu.SetPosition(50);
    // After index 50 the control is asked for 51 and holds at 50, so the second press draws the
    // same sum again.
    for (int press = 0; press < 2; ++press) {
        form.ButtonByouga.Click();
        EXPECT_EQ(Kousuu, 50);
        EXPECT_EQ(form.LabelKousuu.Caption(), "ｎ＝50");
        EXPECT_EQ(form.UpDownKousuu.Position(), 50);
        EXPECT_EQ(form.EditKousuu.Text(), "50");
    }
    EXPECT_TRUE(face.failures.empty());
}

TEST_F(CommandsTest, ApplyingAGraduationRedrawsGridAndExactCurveOnly) {
    SetGraduation("50");
    form.ButtonOne.Click();
    EXPECT_TRUE(face.failures.empty());
    EXPECT_EQ(form.Memori, 50);
    // With 50 pixels a unit, the 510 pixels right of the origin hold 10.2 units, and 11 is the
    // next whole number.
    EXPECT_EQ(form.XMax, 11);
    EXPECT_TRUE(Strokes(clRed).empty());
    EXPECT_GT(Strokes(clBlue).size(), 1000u);
    // No partial sum was drawn, so the label keeps the index from the start-up.
    EXPECT_EQ(form.LabelKousuu.Caption(), "ｎ＝ 1");
}

TEST_F(CommandsTest, LeavingTheGraduationFieldAppliesIt) {
    SetGraduation("50");
    // Typing alone changes only the field's text.
    EXPECT_EQ(form.Memori, 100);
    form.EditOne.Exit();
    EXPECT_EQ(form.Memori, 50);
    EXPECT_TRUE(Strokes(clRed).empty());
    EXPECT_TRUE(face.failures.empty());
}

TEST_F(CommandsTest, TypedSelectorTextFailsAndChangesNothing) {
    const std::vector<CanvasOp> before = face.canvas.ops;
    const std::string caption = form.PanelG.Caption();
    form.ComboBoxKansuu.Typed("a");
    form.ComboBoxKansuu.Typed("ab");
    // Each typed text raises its own change, so two of them give two failures. The selection is
    // -1, hence function number 0, which is refused before the caption or the picture is touched.
    EXPECT_EQ(face.failures, (std::vector<std::string>{kRangeError, kRangeError}));
    EXPECT_EQ(form.ComboBoxKansuu.ItemIndex(), -1);
    EXPECT_EQ(form.ComboBoxKansuu.Text(), "ab");
    EXPECT_EQ(KansuuNo, 1);
    EXPECT_EQ(form.PanelG.Caption(), caption);
    EXPECT_EQ(face.canvas.ops, before);
    // A pick afterwards works again.
    Pick(2);
    EXPECT_EQ(KansuuNo, 3);
    EXPECT_EQ(face.failures.size(), 2u);
}

// Text that is no integer leaves the graduation at 100, whereas 0 is a valid integer: it is stored
// first and fails only in the division, so it stays in Memori.
TEST_F(CommandsTest, RejectedGraduationLeavesThePicture) {
    struct Case {
        std::string text;
        std::string message;
        std::int32_t memoriAfter;
    };
    const Case cases[] = {
        {"abc", "'abc' は整数ではありません.", 100},
        {"", "'' は整数ではありません.", 100},
        {"１０", "'１０' は整数ではありません.", 100},
        {"0", "ゼロによる除算.", 0},
    };
    for (const Case& c : cases) {
        // Each case starts from a good graduation and a fresh drawing, so that a 0 left by an
        // earlier case cannot affect it.
        SetGraduation("100");
        form.ButtonByouga.Click();
        const std::vector<CanvasOp> before = face.canvas.ops;
        const std::string label = form.LabelKousuu.Caption();
        face.failures.clear();
        SetGraduation(c.text);
        form.ButtonOne.Click();
        form.ButtonByouga.Click();
        // The apply button and the draw button each read the field, so the same message comes
        // twice.
        EXPECT_EQ(face.failures, (std::vector<std::string>{c.message, c.message})) << c.text;
        EXPECT_EQ(form.Memori, c.memoriAfter);
        EXPECT_EQ(face.canvas.ops, before);
        EXPECT_EQ(form.LabelKousuu.Caption(), label);
    }
}

TEST_F(CommandsTest, DegreePositionOutsideTheRangeFailsBeforeThePartialSum) {
    // Raising the control's own maximum lets 55 through, so that the check in DrawKinji is what
    // refuses it. By then the exact curve has been drawn, but Kousuu is not yet assigned.
    form.UpDownKousuu.SetMax(60);
    form.UpDownKousuu.SetPosition(55);
    form.ButtonByouga.Click();
    EXPECT_EQ(face.failures, std::vector<std::string>{kRangeError});
    EXPECT_EQ(Kousuu, 1);
    EXPECT_EQ(form.LabelKousuu.Caption(), "ｎ＝ 1");
    EXPECT_EQ(form.UpDownKousuu.Position(), 55);
    EXPECT_GT(Strokes(clBlue).size(), 1000u);
    EXPECT_TRUE(Strokes(clRed).empty());
}

// eˣ leaves the 32-bit pixel range at graduation 28: the exact curve stops where it failed, and
// the box is shown over what was drawn up to there.
TEST_F(CommandsTest, ExactCurveBeyondThePixelRangeStopsTheCommand) {
    Pick(2);
    // At 28 pixels a unit the right edge lies 18.2 units out. e^18 * 28 is about 1.8e9, still
    // below 2^31 (about 2.1e9), but e^19 * 28 is about 5.0e9.
    SetGraduation("28");
    form.ButtonByouga.Click();
    EXPECT_EQ(face.failures, std::vector<std::string>{kRangeError});
    // The operation count at the failure equals the final count, so nothing was drawn afterwards.
    EXPECT_EQ(face.opsAtFailure, std::vector<std::size_t>{face.canvas.ops.size()});
    EXPECT_EQ(Kousuu, 1);
    EXPECT_EQ(form.LabelKousuu.Caption(), "ｎ＝ 1");
    EXPECT_EQ(form.Memori, 28);
    EXPECT_GT(Strokes(clBlue).size(), 100u);
    EXPECT_TRUE(Strokes(clRed).empty());
}

// The partial sum fails at its first sample: Kousuu has the new index, label and control not.
TEST_F(CommandsTest, PartialSumBeyondThePixelRangeKeepsLabelAndControl) {
    Pick(4);
    // At one pixel a unit the area's edge is 510 units from the origin. There the term of index 3,
    // x^7 / 7!, is about 1.8e15, while the sine itself stays within a pixel of the axis, so only
    // the partial sum fails.
    SetGraduation("1");
    form.UpDownKousuu.SetPosition(3);
    form.ButtonByouga.Click();
    EXPECT_EQ(face.failures, std::vector<std::string>{kRangeError});
    EXPECT_EQ(Kousuu, 3);
    // Still the index that the pick drew; the label is set only after a successful plot.
    EXPECT_EQ(form.LabelKousuu.Caption(), "ｎ＝ 0");
    EXPECT_EQ(form.UpDownKousuu.Position(), 3);
    EXPECT_GT(Strokes(clBlue).size(), 100u);
}

TEST_F(CommandsTest, CloseAsksTheFaceToCloseTheWindow) {
    form.ButtonClose.Click();
    EXPECT_TRUE(face.closed);
}

// 9 and 10 are the two sides of the step from a padded to an unpadded number.
TEST(KousuuCaption, RightAlignsTheIndexInTwoCharacters) {
    EXPECT_EQ(KousuuCaption(0), "ｎ＝ 0");
    EXPECT_EQ(KousuuCaption(9), "ｎ＝ 9");
    EXPECT_EQ(KousuuCaption(10), "ｎ＝10");
    EXPECT_EQ(KousuuCaption(50), "ｎ＝50");
}

}  // namespace
}  // namespace kinji
