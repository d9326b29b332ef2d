#include "app/zahyou_description.h"

#include <gtest/gtest.h>

#include <tuple>

#include "app/fake_face.h"

namespace kinji {
namespace {

constexpr const char* kFollowing =
    "原点を移動中：矢印キーで１ドット、Shift と矢印キーで１目盛動かし、Enter か Space で決定、Esc "
    "で元の位置に戻します。";

TEST(ZahyouDescription, SaysFailureCurvesGraduationOriginAndMode) {
    const std::pair<TZahyouScene, std::string> cases[] = {
        {{"ｅ^ｘ", 3, 100, 510, 231, false, "", ""},
         "ｅ^ｘ のグラフ（青）と近似多項式（ｎ＝3）のグラフ（赤）。１目盛 100 ドット、原点は左から "
         "510、上から 231 ドット。"},
        {{"ｅ^ｘ", 1, 100, 510, 231, false, "",
          "近似多項式は関数と 1 ドット以内で重なっていません。"},
         "ｅ^ｘ のグラフ（青）と近似多項式（ｎ＝1）のグラフ（赤）。近似多項式は関数と 1 "
         "ドット以内で重なっていません。１目盛 100 ドット、原点は左から 510、上から 231 ドット。"},
        {{"sin ｘ", std::nullopt, 28, -4, 0, false, "", ""},
         "sin ｘ のグラフ（青）。１目盛 28 ドット、原点は左から -4、上から 0 ドット。"},
        {{"", 0, 100, 1, 2, false, "", ""},
         "近似多項式（ｎ＝0）のグラフ（赤）。１目盛 100 ドット、原点は左から 1、上から 2 ドット。"},
        {{"", std::nullopt, 100, 200, 150, true, "", ""},
         std::string("曲線はありません。１目盛 100 ドット、原点は左から 200、上から 150 ドット。") +
             kFollowing},
        {{"cos ｘ", std::nullopt, 100, 510, 231, false, "範囲チェックエラー", ""},
         "失敗しました：範囲チェックエラー。cos ｘ のグラフ（青）。１目盛 100 ドット、原点は左から "
         "510、上から 231 ドット。"},
    };
    for (const auto& [scene, text] : cases) EXPECT_EQ(ZahyouDescription(scene), text);
}

// What a screen reader is told of a change: the origin alone while it moves in the origin mode,
// nothing when the mode begins or nothing changed, the whole picture otherwise.
TEST(ZahyouChange, TellsWhatChanged) {
    const TZahyouScene drawn{"ｅ^ｘ", 1, 100, 510, 231, false, "", ""};
    const TZahyouScene stepped{"ｅ^ｘ", 2, 100, 510, 231, false, "", ""};
    const TZahyouScene following{"", std::nullopt, 100, 510, 231, true, "", ""};
    const TZahyouScene moved{"", std::nullopt, 100, 509, 231, true, "", ""};
    const TZahyouScene fixed{"ｅ^ｘ", std::nullopt, 100, 509, 231, false, "", ""};
    const TZahyouScene failed{"ｅ^ｘ", 1, 100, 510, 231, false, "ゼロによる除算", ""};
    const std::tuple<TZahyouScene, TZahyouScene, std::string> cases[] = {
        {drawn, drawn, ""},
        {drawn, stepped, ZahyouDescription(stepped)},
        {drawn, following, ""},
        {following, moved, "原点は左から 509、上から 231 ドット。"},
        {moved, moved, ""},
        {moved, fixed, ZahyouDescription(fixed)},
        {drawn, failed, ZahyouDescription(failed)},
        {failed, drawn, ZahyouDescription(drawn)},
    };
    for (const auto& [before, after, told] : cases) EXPECT_EQ(ZahyouChange(before, after), told);
}

// A press of 描く or 変更 is answered with the picture also when it did not change; after a
// failure box the description is told whole, the failure first.
TEST(ZahyouTold, TellsThePictureWhenAskedAndAfterAFailure) {
    const TZahyouScene drawn{"ｅ^ｘ", 50, 100, 510, 231, false, "", ""};
    const TZahyouScene following{"", std::nullopt, 100, 510, 231, true, "", ""};
    const TZahyouScene failed{"ｅ^ｘ", 50, 100, 510, 231, false, "ゼロによる除算", ""};
    const std::tuple<TZahyouScene, TZahyouScene, TTell, std::string> cases[] = {
        {drawn, drawn, TTell::Changes, ""},
        {drawn, drawn, TTell::Picture, ZahyouDescription(drawn)},
        {drawn, failed, TTell::Failure, ZahyouDescription(failed)},
        {failed, failed, TTell::Failure, ZahyouDescription(failed)},
        {drawn, following, TTell::Changes, ""},
    };
    for (const auto& [before, after, tell, told] : cases) {
        EXPECT_EQ(ZahyouTold(before, after, tell), told);
    }
}

using ZahyouDescriptionTest = FormTest;

// The scene the description was made from is the window's after each command.
TEST_F(ZahyouDescriptionTest, KeepsTheDescribedScene) {
    EXPECT_EQ(ZahyouDescription(form.DescribedScene()), form.ImageZahyou.Description());
    form.ButtonGenten.Click();
    const TZahyouScene before = form.DescribedScene();
    form.ImageZahyou.KeyDown(TKey::Left, false);
    EXPECT_EQ(ZahyouChange(before, form.DescribedScene()), "原点は左から 509、上から 231 ドット。");
    EXPECT_EQ(ZahyouDescription(form.DescribedScene()), form.ImageZahyou.Description());
}

// The description follows every command and tells the picture as the command left it.
TEST_F(ZahyouDescriptionTest, FollowsTheCommands) {
    const auto said = [this] { return form.ImageZahyou.Description(); };
    // With both curves, where they agree (ZahyouAgreement's tests hold the stretch to the curves).
    EXPECT_EQ(said(),
              "1／(1－ｘ) のグラフ（青）と近似多項式（ｎ＝1）のグラフ（赤）。近似多項式は x ＝ "
              "−0.14 から 0.12 まで関数と 1 ドット以内で重なっています。１目盛 100 ドット、"
              "原点は左から 510、上から 231 ドット。");
    form.ButtonByouga.Click();
    EXPECT_EQ(said().substr(0, said().find("。")),
              "1／(1－ｘ) のグラフ（青）と近似多項式（ｎ＝2）のグラフ（赤）");

    SetGraduation("50");
    form.ButtonOne.Click();
    EXPECT_EQ(said(),
              "1／(1－ｘ) のグラフ（青）。１目盛 50 ドット、原点は左から 510、上から 231 ドット。");

    // A failed conversion leaves the picture, and its description, as they were.
    SetGraduation("abc");
    form.ButtonOne.Click();
    EXPECT_EQ(said(),
              "失敗しました：'abc' は整数ではありません。1／(1－ｘ) のグラフ（青）。１目盛 50 "
              "ドット、原点は左から 510、上から 231 ドット。");

    SetGraduation("100");
    Pick(4);
    EXPECT_EQ(said().substr(0, said().find("。")),
              "sin ｘ のグラフ（青）と近似多項式（ｎ＝0）のグラフ（赤）");

    form.ButtonGenten.Click();
    form.ImageZahyou.KeyDown(TKey::Left, false);
    EXPECT_EQ(said(), std::string("曲線はありません。１目盛 100 ドット、原点は左から 509、上から "
                                  "231 ドット。") +
                          kFollowing);
    form.ImageZahyou.KeyDown(TKey::Return, false);
    EXPECT_EQ(said(),
              "sin ｘ のグラフ（青）。１目盛 100 ドット、原点は左から 509、上から 231 ドット。");
}

// A partial sum that fails while it is drawn is not told as drawn.
TEST_F(ZahyouDescriptionTest, TellsAFailedPartialSum) {
    form.EditKousuu.Typed("51");
    form.UpDownKousuu.SetMax(60);
    form.ButtonByouga.Click();
    EXPECT_EQ(form.ImageZahyou.Description(),
              "失敗しました：範囲チェックエラー。1／(1－ｘ) のグラフ（青）。１目盛 100 "
              "ドット、原点は左から 510、上から 231 ドット。");
}

}  // namespace
}  // namespace kinji
