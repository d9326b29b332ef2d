#include "app/hearing_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/fake_face.h"
#include "app/form_session.h"
#include "app/told_number.h"
#include "app/zahyou_agreement.h"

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
        return SoundPictureOf(form, form.ShownKansuuTrace(), form.ShownKinjiTrace(), face.width,
                              face.height);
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
        EXPECT_EQ(entered.Told.rfind("音で聞くモード：H で再生、K でキーの説明。", 0), 0u);
        EXPECT_NE(Key(THearingKey::Keys).Told.find("オルト と T か、エスケープ で戻ります"),
                  std::string::npos);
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
    EXPECT_EQ(session.State().HearingState,
              (THearingState{.Speed = 1, .Volume = 7, .Tenths = 0, .Column = -1}));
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
    EXPECT_EQ(acted.Told, "x が 0.5 で、関数 1.649、近似 1.500");
    EXPECT_EQ(acted.Sound, PointSound(Picture(), 560, UsualVolume));
    const std::vector<std::pair<THearingKey, std::string>> steps = {
        {THearingKey::Left, "x が 0.4 で、関数 1.492、近似 1.400"},
        {THearingKey::Home, "x が マイナス 5.1 で、関数 0.006、近似 グラフより下"},
        {THearingKey::Left, "x が マイナス 5.1 で、関数 0.006、近似 グラフより下"},
        {THearingKey::End, "x が 5.0 で、関数 グラフより上、近似 グラフより上"},
        {THearingKey::Right, "x が 5.0 で、関数 グラフより上、近似 グラフより上"},
    };
    for (const auto& [key, told] : steps) EXPECT_EQ(Key(key).Told, told);
    const TActed unit = Key(THearingKey::Left, true);
    EXPECT_EQ(unit.Told, "x が 4.0 で、関数 グラフより上、近似 グラフより上");
    EXPECT_EQ(unit.Sound, PointSound(Picture(), 910, UsualVolume));

    // An area grown past the picture (a window made larger): the point stays on the picture.
    face.width = 1400;
    face.height = 900;
    acted = Key(THearingKey::End);
    EXPECT_EQ(acted.Told, "x が 5.0 で、関数 グラフより上、近似 グラフより上");
    EXPECT_TRUE(acted.Failures.empty());
    face.width = 1020;
    face.height = 462;
    EXPECT_EQ(acted.Sound, PointSound(Picture(), 1010, UsualVolume));
    Key(THearingKey::End);
    Key(THearingKey::Left, true);

    // The pole of 1/(1−x), where the pen is lifted; the point stays where it was.
    Key(THearingKey::Leave);
    session.Act(TListPicked{0});
    Key(THearingKey::Toggle);
    for (int k = 0; k < 3; ++k) acted = Key(THearingKey::Left, true);
    EXPECT_EQ(acted.Told.rfind("x が 1.0 で、関数 グラフより上、", 0), 0u) << acted.Told;
}

// A window grown past the picture: what is told and heard is the picture's own, not the columns
// and rows it grew by, where nothing is drawn.
TEST_F(HearingModeTest, AWindowGrownPastThePictureIsHeardAsThePicture) {
    face.width = 1400;
    face.height = 900;
    session.Act(TListPicked{4});  // sin, which its partial sum of index 20 follows far off
    session.Act(TFocused{"EditKousuu"});
    session.Act(TTyped{"EditKousuu", "20"});
    session.Act(TClick{"ButtonByouga"});
    const std::string& agreement = session.Form.ShownScene().Agreement;
    EXPECT_NE(agreement.find("から 5.09 まで関数と"), std::string::npos) << agreement;
    Key(THearingKey::Toggle);
    EXPECT_EQ(Key(THearingKey::End).Told.rfind("x が 5.0 で、", 0), 0u);
}

// F and P play one curve alone; with none of that curve drawn they say so.
TEST_F(HearingModeTest, FAndPPlayOneCurveAlone) {
    Key(THearingKey::Toggle);
    TSoundPicture alone = Picture();
    alone.Kinji = nullptr;
    EXPECT_EQ(Key(THearingKey::PlayKansuu).Sound, SweepSound(alone, MiddleSweep, UsualVolume));
    alone = Picture();
    alone.Kansuu = nullptr;
    EXPECT_EQ(Key(THearingKey::PlayKinji).Sound, SweepSound(alone, MiddleSweep, UsualVolume));
    EXPECT_NE(Key(THearingKey::PlayKinji).Sound, Key(THearingKey::Play).Sound);
    Key(THearingKey::Leave);
    session.Act(TFocused{"EditOne"});
    session.Act(TClick{"ButtonOne"});  // the grid and the function alone
    Key(THearingKey::Toggle);
    const TActed none = Key(THearingKey::PlayKinji);
    EXPECT_EQ(none.Told, "近似多項式は描かれていません。");
    EXPECT_TRUE(none.Sound.empty());
}

// J moves the point to where the curves next part or join, E to where a curve next leaves or
// enters the area, to the left with Shift; each tells what happens there before the point, and
// the arrows step on from it by tenths.
TEST_F(HearingModeTest, JAndEJumpToWhereThingsChange) {
    Key(THearingKey::Toggle);
    const TFormMain& form = session.Form;
    const std::vector<TStretch> stretches =
        AgreeingStretches(*form.ShownKansuuTrace(), *form.ShownKinjiTrace(), face.height);
    const auto around = std::find_if(stretches.begin(), stretches.end(), [](const TStretch& s) {
        return s.First <= 510 && 510 <= s.Last;
    });
    ASSERT_NE(around, stretches.end());
    const auto x = [](std::int32_t column) { return DecimalText((column - 510) / 100.0, 2); };
    const auto leaves = [](const TCurveTrace* trace, std::int32_t from) {
        std::int32_t c = from;
        while (RowOnArea(trace->RowAt(c), 462)) ++c;
        return c;
    };
    const std::int32_t kansuuOut = leaves(form.ShownKansuuTrace(), 510);
    const std::int32_t kinjiOut = leaves(form.ShownKinjiTrace(), 510);
    ASSERT_LT(kansuuOut, kinjiOut);  // eˣ leaves the top before 1 + x does

    const std::vector<std::tuple<THearingKey, bool, std::string>> steps = {
        {THearingKey::NextMeeting, false, "離れます。x が " + x(around->Last + 1) + " で、"},
        {THearingKey::NextMeeting, true, "重なります。x が " + x(around->Last) + " で、"},
        {THearingKey::NextEdge, false, "関数がグラフから出ます。x が " + x(kansuuOut) + " で、"},
        {THearingKey::NextEdge, false, "近似がグラフから出ます。x が " + x(kinjiOut) + " で、"},
        {THearingKey::NextEdge, true, "近似がグラフに入ります。x が " + x(kinjiOut - 1) + " で、"},
        {THearingKey::NextEdge, false, "近似がグラフから出ます。x が " + x(kinjiOut) + " で、"},
        {THearingKey::NextEdge, false, "右にはもうありません。"},
    };
    for (const auto& [key, back, told] : steps) {
        const TActed acted = Key(key, back);
        EXPECT_EQ(acted.Told.rfind(told, 0), 0u) << acted.Told << " for " << told;
    }
    // From the jump's column the arrows step to the tenths on either side of it.
    const std::int32_t tenth = (kinjiOut - 510) / 10;
    EXPECT_EQ(Key(THearingKey::Right).Told.rfind("x が " + DecimalText((tenth + 1) / 10.0, 1), 0),
              0u);
    Key(THearingKey::NextEdge, true);
    EXPECT_EQ(Key(THearingKey::Left).Told.rfind("x が " + DecimalText(tenth / 10.0, 1), 0), 0u);

    // Home, then J from the left edge, where the curves are apart: where they first meet.
    Key(THearingKey::Home);
    const TActed met = Key(THearingKey::NextMeeting);
    EXPECT_EQ(met.Told.rfind("重なります。x が " + x(stretches.front().First) + " で、", 0), 0u);
    EXPECT_EQ(met.Sound, PointSound(Picture(), stretches.front().First, UsualVolume));
}

// A tells where the curves agree, as the picture's description does.
TEST_F(HearingModeTest, ATellsTheAgreement) {
    Key(THearingKey::Toggle);
    const std::string told = Key(THearingKey::Agreement).Told;
    EXPECT_EQ(told.rfind("近似多項式は x が マイナス 0.", 0), 0u);
    EXPECT_EQ(session.State().Description, "音で聞くモード。");
    EXPECT_NE(session.Form.ImageZahyou.Description().find(told), std::string::npos);
    Key(THearingKey::Leave);
    session.Act(TFocused{"EditOne"});
    session.Act(TTyped{"EditOne", "80"});
    session.Act(TClick{"ButtonOne"});  // the grid and the function alone
    Key(THearingKey::Toggle);
    EXPECT_EQ(Key(THearingKey::Agreement).Told, "近似多項式は描かれていません。");
}

}  // namespace
}  // namespace kinji
