#include "app/hearing_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/fake_face.h"
#include "app/form_session.h"

namespace kinji {
namespace {

class HearingModeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session.Start();
        session.Act(TListPicked{2});  // eˣ, with its partial sum of index 1
    }

    TActed Key(THearingKey key, bool shift = false, int digit = 0) {
        return session.Act(THearingKeyDown{key, shift, digit});
    }

    // What is heard of the picture now, as the sound works it out.
    TSoundPicture Picture() const {
        const TFormMain& form = session.Form;
        return {form.ShownKansuuTrace(),
                form.ShownKinjiTrace(),
                face.width,
                face.height,
                form.GentenX,
                form.Memori};
    }

    FakeFace face;
    TFormSession session{face};
};

// Alt+T and Escape enter and leave it from wherever the focus is; the window does not hear of
// the graph area holding the focus meanwhile, so the graduation field left for it applies
// nothing; outside the mode its keys do nothing.
TEST_F(HearingModeTest, EntersAndLeavesWithTheFocusBackWhereItWas) {
    EXPECT_TRUE(Key(THearingKey::Play).Sound.empty());
    EXPECT_FALSE(session.State().Hearing);
    session.Act(TFocused{"EditOne"});
    session.Act(TTyped{"EditOne", "50"});
    for (const THearingKey leave : {THearingKey::Toggle, THearingKey::Leave}) {
        const TActed entered = Key(THearingKey::Toggle);
        EXPECT_NE(entered.Told.find("Alt+T か Esc で戻ります"), std::string::npos);
        TFormState state = session.State();
        EXPECT_TRUE(state.Hearing);
        EXPECT_EQ(state.Focus, "ImageZahyou");
        EXPECT_TRUE(state.Control("ImageZahyou")->Enabled);
        session.Act(TFocused{"ImageZahyou"});
        EXPECT_EQ(session.Form.Memori, 100);

        EXPECT_EQ(Key(leave).Told, "音で聞くモードを終わりました。");
        state = session.State();
        EXPECT_FALSE(state.Hearing);
        EXPECT_EQ(state.Focus, "EditOne");
        EXPECT_FALSE(state.Control("ImageZahyou")->Enabled);
    }
    // A move of the focus to another control, by Tab or a click, leaves it too.
    Key(THearingKey::Toggle);
    session.Act(TFocused{"ButtonByouga"});
    EXPECT_FALSE(session.State().Hearing);
    EXPECT_EQ(session.State().Focus, "ButtonByouga");
}

// H plays the picture as the sound makes it, at the speed and volume set.
TEST_F(HearingModeTest, PlaysThePictureAtTheSpeedAndVolumeSet) {
    Key(THearingKey::Toggle);
    EXPECT_EQ(Key(THearingKey::Play).Sound, SweepSound(Picture(), MiddleSweep, UsualVolume));
    EXPECT_EQ(Key(THearingKey::Speed, false, 1).Told, "速さ 1。");
    EXPECT_EQ(Key(THearingKey::Volume).Told, "音量 7。");
    EXPECT_EQ(Key(THearingKey::Play).Sound, SweepSound(Picture(), SlowestSweep, 7));
    EXPECT_EQ(Key(THearingKey::Volume, true).Told, "音量 6。");
    for (int k = 0; k < 8; ++k) Key(THearingKey::Volume, true);
    EXPECT_EQ(Key(THearingKey::Volume, true).Told, "音量 0。");
    // While the origin follows, the mode's arrows move the point, not the origin.
    session.Act(TFocused{"ButtonGenten"});
    session.Act(TClick{"ButtonGenten"});
    Key(THearingKey::Toggle);
    Key(THearingKey::Right);
    EXPECT_EQ(session.State().GentenX, 510);
    EXPECT_TRUE(session.State().Following);
    Key(THearingKey::Leave);
    EXPECT_EQ(session.State().Focus, "ImageZahyou");
}

// The arrows, Home and End move the point over the area and tell both curves' values there, or
// which side of the area a curve is on; the point sounds both tones there.
TEST_F(HearingModeTest, TheArrowsTellThePoint) {
    Key(THearingKey::Toggle);
    TActed acted;
    for (int k = 0; k < 5; ++k) acted = Key(THearingKey::Right);
    EXPECT_EQ(acted.Told, "x ＝ 0.5：関数 1.649、近似 1.500");
    EXPECT_EQ(acted.Sound, PointSound(Picture(), 560, UsualVolume));
    const std::vector<std::pair<THearingKey, std::string>> steps = {
        {THearingKey::Left, "x ＝ 0.4：関数 1.492、近似 1.400"},
        {THearingKey::Home, "x ＝ −5.1：関数 0.006、近似 グラフより下"},
        {THearingKey::Left, "x ＝ −5.1：関数 0.006、近似 グラフより下"},
        {THearingKey::End, "x ＝ 5.0：関数 グラフより上、近似 グラフより上"},
        {THearingKey::Right, "x ＝ 5.0：関数 グラフより上、近似 グラフより上"},
    };
    for (const auto& [key, told] : steps) EXPECT_EQ(Key(key).Told, told);
    const TActed unit = Key(THearingKey::Left, true);
    EXPECT_EQ(unit.Told, "x ＝ 4.0：関数 グラフより上、近似 グラフより上");
    EXPECT_TRUE(std::all_of(unit.Sound.begin(), unit.Sound.end(), [](auto v) { return v == 0; }));

    // An area grown since the picture was drawn: its new columns have no curve yet.
    face.width = 1400;
    acted = Key(THearingKey::End);
    EXPECT_EQ(acted.Told, "x ＝ 8.8：関数 グラフより上、近似 グラフより上");
    EXPECT_TRUE(acted.Failures.empty());
    face.width = 1020;
    Key(THearingKey::End);
    Key(THearingKey::Left, true);

    // The pole of 1/(1−x), where the pen is lifted; the point stays where it was.
    Key(THearingKey::Leave);
    session.Act(TListPicked{0});
    Key(THearingKey::Toggle);
    for (int k = 0; k < 3; ++k) acted = Key(THearingKey::Left, true);
    EXPECT_EQ(acted.Told.substr(0, acted.Told.find("、")), "x ＝ 1.0：関数 グラフより上");
}

// A tells where the curves agree, as the picture's description does.
TEST_F(HearingModeTest, ATellsTheAgreement) {
    Key(THearingKey::Toggle);
    const std::string told = Key(THearingKey::Agreement).Told;
    EXPECT_EQ(told.rfind("近似多項式は x ＝ −0.", 0), 0u);
    EXPECT_NE(session.State().Description.find(told), std::string::npos);
    Key(THearingKey::Leave);
    session.Act(TFocused{"EditOne"});
    session.Act(TTyped{"EditOne", "80"});
    session.Act(TClick{"ButtonOne"});  // the grid and the function alone
    Key(THearingKey::Toggle);
    EXPECT_EQ(Key(THearingKey::Agreement).Told, "近似多項式は描かれていません。");
}

}  // namespace
}  // namespace kinji
