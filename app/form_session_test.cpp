#include "app/form_session.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "app/fake_face.h"

namespace kinji {
namespace {

class FormSessionTest : public ::testing::Test {
  protected:
    void SetUp() override { started = session.Start(); }

    std::string Description() const { return session.Form.ImageZahyou.Description(); }

    FakeFace face;
    TFormSession session{face};
    TActed started;
};

TEST_F(FormSessionTest, StartsWithTheFocusInTheFunctionList) {
    EXPECT_TRUE(started.Failures.empty());
    EXPECT_TRUE(started.Told.empty());
    const TFormState state = session.State();
    EXPECT_EQ(state.Focus, "ComboBoxKansuu");
    EXPECT_EQ(state.Controls.size(), session.Form.Controls().size());
    EXPECT_EQ(state.Control("LabelKousuu")->Text, "ｎ＝ 1");
    EXPECT_EQ(state.Control("ButtonByouga")->Text, "描く");
    EXPECT_EQ(state.Control("ImageZahyou")->Text, std::nullopt);
    EXPECT_FALSE(state.Control("ImageZahyou")->Enabled);
    EXPECT_EQ(state.Items.size(), 8u);
    EXPECT_EQ(state.ItemIndex, 0);
    EXPECT_EQ(state.KousuuMax, 50);
    EXPECT_EQ(state.GentenX, 510);
    EXPECT_EQ(state.Description, Description());
    EXPECT_EQ(state.Lesson, "kansuu=1&n=1&memori=100&genten=510,231");
    EXPECT_FALSE(state.Closed);
}

// What each kind of action tells: 描く and 変更 the whole picture also when it did not change, a
// move of the origin nothing (it is told once fixed), an arrow in the origin mode the origin, a
// failure the whole description once its box is closed; typing or a move of the focus nothing.
TEST_F(FormSessionTest, EachActionTellsAsTheWindowTellsIt) {
    const std::string genten = "原点は左から 509、上から 231 ドット。";
    const std::vector<std::pair<TAction, std::string>> steps = {
        {TTyped{"EditKousuu", "3"}, ""},
        {TClick{"ButtonByouga"}, "picture"},
        {TClick{"ButtonOne"}, "picture"},
        {TFocused{"EditOne"}, ""},
        {TClick{"ButtonGenten"}, ""},
        {TPointerMoved{300, 200}, ""},
        {TPointerMoved{510, 231}, ""},
        {TKeyDown{"ImageZahyou", TKey::Left, false}, genten},
        {TKeyDown{"ImageZahyou", TKey::Return, false}, "picture"},
        {TTyped{"EditOne", "0"}, ""},
        {TClick{"ButtonOne"}, "failure"},
    };
    for (const auto& [action, told] : steps) {
        const TActed acted = session.Act(action);
        const std::string expected = told == "picture" || told == "failure" ? Description() : told;
        EXPECT_EQ(acted.Told, expected) << action.index();
        EXPECT_EQ(acted.Failures.empty(), told != "failure") << action.index();
    }
    EXPECT_NE(Description().find("ゼロによる除算"), std::string::npos);
    EXPECT_EQ(face.failures, std::vector<std::string>{"ゼロによる除算."});
}

// Only the graph area takes keys, and only while the origin follows.
TEST_F(FormSessionTest, AKeyIsTakenOnlyInTheOriginMode) {
    EXPECT_FALSE(session.Act(TKeyDown{"ImageZahyou", TKey::Left, false}).KeyTaken);
    session.Act(TClick{"ButtonGenten"});
    EXPECT_FALSE(session.Act(TKeyDown{"ButtonGenten", TKey::Left, false}).KeyTaken);
    const TActed acted = session.Act(TKeyDown{"ImageZahyou", TKey::Right, true});
    EXPECT_TRUE(acted.KeyTaken);
    EXPECT_EQ(session.State().GentenX, 610);
}

// A face's widget that answers what the window shows, by an action of its own, is told with the
// action that set it off.
TEST_F(FormSessionTest, ANestedActionIsToldWithTheOneThatSetItOff) {
    std::vector<TActed> nested;
    session.Form.OnDisplayChange = [&] {
        nested.push_back(session.Act(TTyped{"EditOne", session.Form.EditOne.Text()}));
    };
    session.Act(TTyped{"EditOne", "0"});
    nested.clear();
    const TActed acted = session.Act(TClick{"ButtonByouga"});
    ASSERT_FALSE(nested.empty());
    for (const TActed& inner : nested) {
        EXPECT_TRUE(inner.Told.empty());
        EXPECT_TRUE(inner.Failures.empty());
    }
    EXPECT_EQ(acted.Failures, std::vector<std::string>{"ゼロによる除算."});
    EXPECT_EQ(acted.Told, Description());
}

// An action that names nothing the window has does nothing: no failure, no change.
TEST_F(FormSessionTest, AnActionThatNamesNothingDoesNothing) {
    const TFormState before = session.State();
    const std::vector<TAction> actions = {
        TClick{"ButtonNone"},
        TClick{"EditOne"},
        TClick{""},
        TTyped{"ButtonByouga", "x"},
        TTyped{"LabelKousuu", "x"},
        TFocused{"PanelMain"},
        TFocused{"Nothing"},
        TListPicked{-1},
        TListPicked{8},
        TListPicked{1 << 30},
        TKeyDown{"EditOne", TKey::Left, false},
        TListStepped{1 << 30},
        TListStepped{-2},
        TSpinStepped{0},
        TPointerMoved{10, 10},
        TPointerPressed{},
    };
    for (const TAction& action : actions) {
        const TActed acted = session.Act(action);
        EXPECT_TRUE(acted.Failures.empty()) << action.index();
        EXPECT_FALSE(acted.KeyTaken) << action.index();
    }
    EXPECT_EQ(session.State(), before);
    EXPECT_TRUE(face.failures.empty());
}

// Whatever the program throws beyond a command's own failures is shown as a failure box, and the
// window goes on.
TEST_F(FormSessionTest, WhatIsThrownBeyondAFailureIsShownAsOne) {
    struct ThrowingFace : FakeFace {
        void PlacePointer(std::int32_t, std::int32_t) override { throw std::bad_alloc(); }
    };
    ThrowingFace throwing;
    TFormSession other{throwing};
    other.Start();
    const TActed acted = other.Act(TClick{"ButtonGenten"});
    EXPECT_EQ(acted.Failures, std::vector<std::string>{"メモリ不足."});
    EXPECT_EQ(throwing.failures, acted.Failures);
    EXPECT_TRUE(other.Act(TClick{"ButtonByouga"}).Failures.empty());
    EXPECT_EQ(other.State().Control("LabelKousuu")->Text, "ｎ＝ 2");
}

// A lesson link's failures are answered as the typing's would be, and the parts after still
// apply; it tells nothing.
TEST_F(FormSessionTest, ALessonLinksFailuresAreAnswered) {
    const TActed acted = session.Act(TLessonOpened{"genten=1,x&n=9"});
    EXPECT_EQ(acted.Failures, std::vector<std::string>{"'x' は整数ではありません."});
    EXPECT_TRUE(acted.Told.empty());
    EXPECT_EQ(session.State().Control("LabelKousuu")->Text, "ｎ＝ 9");
}

TEST_F(FormSessionTest, ClosingIsKept) {
    session.Act(TClick{"ButtonClose"});
    EXPECT_TRUE(session.State().Closed);
    EXPECT_TRUE(face.closed);
}

}  // namespace
}  // namespace kinji
