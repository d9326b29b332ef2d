// Where the input focus is, and what its moves do: leaving the graduation field for another
// control applies the graduation; the origin mode takes the focus to the graph area and gives it
// back to the origin button.

#include <gtest/gtest.h>

#include "app/fake_face.h"

namespace kinji {
namespace {

class FocusTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        form.OnDisplayChange = [this] { shownFocus = form.ActiveControl(); };
    }

    // The active control as the face last showed it.
    const TControl* shownFocus = nullptr;
};

TEST_F(FocusTest, TheWindowOpensWithTheFocusInTheFunctionList) {
    EXPECT_EQ(form.ActiveControl(), &form.ComboBoxKansuu);
}

TEST_F(FocusTest, LeavingTheGraduationFieldForAnotherControlAppliesIt) {
    form.FocusEntered(form.EditOne);
    SetGraduation("50");
    // Back from an error box or another program, the focus has not moved.
    form.FocusEntered(form.EditOne);
    EXPECT_EQ(form.Memori, 100);
    form.FocusEntered(form.ButtonByouga);
    EXPECT_EQ(form.Memori, 50);
    EXPECT_TRUE(Strokes(clRed).empty());
    // Only leaving the field applies it.
    SetGraduation("70");
    form.FocusEntered(form.ButtonClose);
    EXPECT_EQ(form.Memori, 50);
    EXPECT_EQ(form.ActiveControl(), &form.ButtonClose);
    EXPECT_TRUE(face.failures.empty());
}

// The box of a failed graduation takes the focus and gives it back to the field: that is no new
// leaving, so the box is shown once.
TEST_F(FocusTest, AFailedGraduationIsShownOncePerLeaving) {
    form.FocusEntered(form.EditOne);
    SetGraduation("0");
    form.FocusEntered(form.ButtonOne);
    form.FocusEntered(form.EditOne);
    form.FocusEntered(form.EditOne);
    EXPECT_EQ(face.failures, std::vector<std::string>{"ゼロによる除算."});
    form.FocusEntered(form.EditKousuu);
    EXPECT_EQ(face.failures.size(), 2u);
}

TEST_F(FocusTest, TheOriginModeTakesTheFocusAndGivesItBackToItsButton) {
    form.FocusEntered(form.ButtonGenten);
    form.ButtonGenten.Click();
    EXPECT_EQ(form.ActiveControl(), &form.ImageZahyou);
    EXPECT_EQ(shownFocus, &form.ImageZahyou);
    form.ImageZahyou.MouseMove(200, 150);
    form.ButtonByouga.Click();
    // Commands while following leave the focus where it is.
    EXPECT_EQ(form.ActiveControl(), &form.ImageZahyou);
    form.ImageZahyou.MouseDown();
    EXPECT_EQ(form.ActiveControl(), &form.ButtonGenten);
    EXPECT_EQ(shownFocus, &form.ButtonGenten);

    form.ButtonGenten.Click();
    form.ImageZahyou.KeyDown(TKey::Escape, false);
    EXPECT_EQ(form.ActiveControl(), &form.ButtonGenten);
    EXPECT_TRUE(face.failures.empty());
}

// While the origin follows, the user may type into the graduation field: the pointer moving over
// the area redraws the grid only, the field keeps the focus and its text is not applied.
TEST_F(FocusTest, AFieldFocusedWhileFollowingKeepsItsFocus) {
    form.FocusEntered(form.ButtonGenten);
    form.ButtonGenten.Click();
    form.FocusEntered(form.EditOne);
    SetGraduation("0");
    form.ImageZahyou.MouseMove(200, 150);
    EXPECT_EQ(face.failures, std::vector<std::string>{"ゼロによる除算."});
    SetGraduation("50");
    form.ImageZahyou.MouseMove(250, 150);
    EXPECT_TRUE(Strokes(clBlue).empty());
    form.ImageZahyou.MouseDown();
    EXPECT_EQ(form.ActiveControl(), &form.EditOne);
    EXPECT_EQ(face.failures.size(), 1u);
}

}  // namespace
}  // namespace kinji
