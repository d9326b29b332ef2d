#include "app/zahyou_description.h"

#include <gtest/gtest.h>

#include <tuple>

#include "app/fake_face.h"

namespace kinji {
namespace {

constexpr const char* kFollowing =
    "原点を移動中：矢印キーで１ドット、シフト と矢印キーで１目盛動かし、エンター か スペース "
    "で決定、"
    "エスケープ で元の位置に戻します。";
const std::string kHearing = "オルト と T で音で聞けます。";
const std::string kGeometric = "近似多項式 ＝ 1 ＋ ｘ ＋ ｘ^2 ＋ ｘ^3 ＋ … ＋ ｘ^n。";

TEST(ZahyouDescription, SaysFailureCurvesGraduationOriginAndMode) {
    const std::string_view exp = "1 ＋ 1/1ｘ ＋ …";
    const std::pair<TZahyouScene, std::string> cases[] = {
        {{"ｅ^ｘ", 3, 100, 510, 231, false, "", "", exp, 3},
         "ｅ^ｘ のグラフ（青）と近似多項式（ｎ＝3、3 次式）のグラフ（赤）。近似多項式 ＝ 1 ＋ "
         "1/1ｘ ＋ …。１目盛 100 ドット、原点は左から 510、上から 231 ドット。" +
             kHearing},
        {{"ｅ^ｘ", 1, 100, 510, 231, false, "",
          "近似多項式は関数と 1 ドット以内で重なっていません。", exp, 1},
         "ｅ^ｘ のグラフ（青）と近似多項式（ｎ＝1、1 次式）のグラフ（赤）。近似多項式は関数と 1 "
         "ドット以内で重なっていません。近似多項式 ＝ 1 ＋ 1/1ｘ ＋ …。１目盛 100 ドット、"
         "原点は左から 510、上から 231 ドット。" +
             kHearing},
        {{"sin ｘ", std::nullopt, 28, -4, 0, false, "", "", "1/1ｘ － …", 0},
         "sin ｘ のグラフ（青）。近似多項式 ＝ 1/1ｘ － …。１目盛 28 ドット、原点は左から -4、"
         "上から 0 ドット。" +
             kHearing},
        {{"", 0, 100, 1, 2, false, "", "", "", 0},
         "近似多項式（ｎ＝0、0 次式）のグラフ（赤）。１目盛 100 ドット、原点は左から 1、上から 2 "
         "ドット。" +
             kHearing},
        {{"", std::nullopt, 100, 200, 150, true, "", "", "", 0},
         "曲線はありません。１目盛 100 ドット、原点は左から 200、上から 150 ドット。" + kHearing +
             kFollowing},
        {{"cos ｘ", std::nullopt, 100, 510, 231, false, "範囲チェックエラー", "", "1 － …", 0},
         "失敗しました：範囲チェックエラー。cos ｘ のグラフ（青）。近似多項式 ＝ 1 － …。１目盛 "
         "100 ドット、原点は左から 510、上から 231 ドット。" +
             kHearing},
    };
    for (const auto& [scene, text] : cases) EXPECT_EQ(ZahyouDescription(scene), text);
}

// What a screen reader is told of a change: the origin alone while it moves in the origin mode,
// nothing when the mode begins or nothing changed, the whole picture otherwise.
TEST(ZahyouChange, TellsWhatChanged) {
    const TZahyouScene drawn{"ｅ^ｘ", 1, 100, 510, 231, false, "", "", "", 0};
    const TZahyouScene stepped{"ｅ^ｘ", 2, 100, 510, 231, false, "", "", "", 0};
    const TZahyouScene following{"", std::nullopt, 100, 510, 231, true, "", "", "", 0};
    const TZahyouScene moved{"", std::nullopt, 100, 509, 231, true, "", "", "", 0};
    const TZahyouScene fixed{"ｅ^ｘ", std::nullopt, 100, 509, 231, false, "", "", "", 0};
    const TZahyouScene failed{"ｅ^ｘ", 1, 100, 510, 231, false, "ゼロによる除算", "", "", 0};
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
    const TZahyouScene drawn{"ｅ^ｘ", 50, 100, 510, 231, false, "", "", "", 0};
    const TZahyouScene following{"", std::nullopt, 100, 510, 231, true, "", "", "", 0};
    const TZahyouScene failed{"ｅ^ｘ", 50, 100, 510, 231, false, "ゼロによる除算", "", "", 0};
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
    EXPECT_EQ(
        said(),
        "1／(1－ｘ) のグラフ（青）と近似多項式（ｎ＝1、1 次式）のグラフ（赤）。"
        "近似多項式は x が マイナス 0.14 から 0.12 まで関数と 1 ドット以内で重なっています。" +
            kGeometric + "１目盛 100 ドット、原点は左から 510、上から 231 ドット。" + kHearing);
    form.ButtonByouga.Click();
    EXPECT_EQ(said().substr(0, said().find("。")),
              "1／(1－ｘ) のグラフ（青）と近似多項式（ｎ＝2、2 次式）のグラフ（赤）");

    SetGraduation("50");
    form.ButtonOne.Click();
    EXPECT_EQ(said(), "1／(1－ｘ) のグラフ（青）。" + kGeometric +
                          "１目盛 50 ドット、原点は左から 510、上から 231 ドット。" + kHearing);

    // A failed conversion leaves the picture, and its description, as they were.
    SetGraduation("abc");
    form.ButtonOne.Click();
    EXPECT_EQ(said(), "失敗しました：'abc' は整数ではありません。1／(1－ｘ) のグラフ（青）。" +
                          kGeometric + "１目盛 50 ドット、原点は左から 510、上から 231 ドット。" +
                          kHearing);

    SetGraduation("100");
    Pick(4);
    EXPECT_EQ(said().substr(0, said().find("。")),
              "sin ｘ のグラフ（青）と近似多項式（ｎ＝0、1 次式）のグラフ（赤）");

    form.ButtonGenten.Click();
    form.ImageZahyou.KeyDown(TKey::Left, false);
    EXPECT_EQ(said(), "曲線はありません。１目盛 100 ドット、原点は左から 509、上から 231 ドット。" +
                          kHearing + kFollowing);
    form.ImageZahyou.KeyDown(TKey::Return, false);
    EXPECT_EQ(
        said(),
        "sin ｘ のグラフ（青）。近似多項式 ＝ 1/1ｘ － 1/3!ｘ^3 ＋ 1/5!ｘ^5 － 1/7!ｘ^7 ＋ … ＋ "
        "(-1)^n/(2n+1)!ｘ^(2n+1)。１目盛 100 ドット、原点は左から 509、上から 231 ドット。" +
            kHearing);
}

// A partial sum that fails while it is drawn is not told as drawn.
TEST_F(ZahyouDescriptionTest, TellsAFailedPartialSum) {
    form.EditKousuu.Typed("51");
    form.UpDownKousuu.SetMax(60);
    form.ButtonByouga.Click();
    EXPECT_EQ(form.ImageZahyou.Description(),
              "失敗しました：範囲チェックエラー。1／(1－ｘ) のグラフ（青）。" + kGeometric +
                  "１目盛 100 ドット、原点は左から 510、上から 231 ドット。" + kHearing);
}

}  // namespace
}  // namespace kinji
