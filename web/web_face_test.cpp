#include "web/web_face.h"

#include <gtest/gtest.h>

#include <string>

#include "app/form_main.h"
#include "web/form_state.h"

namespace kinji {
namespace {

class WebFaceTest : public ::testing::Test {
  protected:
    void SetUp() override { form.FormCreate(); }

    bool StateHas(const std::string& field) {
        return FormStateJson(form, face, face.TakeFailures()).find(field) != std::string::npos;
    }

    WebFace face{1.0};
    TFormMain form{face};
};

TEST_F(WebFaceTest, StateAfterStartUp) {
    const std::string state = FormStateJson(form, face, face.TakeFailures());
    for (const char* field :
         {R"("caption":"　近似多項式")", R"("comboIndex":0)", R"("label":"ｎ＝ 1")",
          R"("editKousuu":"2")", R"("editOne":"100")", R"("following":false)",
          R"j("comboItems":["1／(1－ｘ)","√(1－ｘ)")j", R"("ButtonByouga":"描く")",
          R"("panelG":" 近似多項式 ＝ 1 ＋ ｘ ＋ ｘ^2 ＋ ｘ^3 ＋ … ＋ ｘ^n")", R"("failures":[])",
          R"("closed":false)"}) {
        EXPECT_NE(state.find(field), std::string::npos) << field << " in " << state;
    }
}

// A failure is shown once: the state after it holds none.
TEST_F(WebFaceTest, FailuresAreTakenOnce) {
    form.EditOne.Typed("1\"0\\");
    form.ButtonOne.Click();
    EXPECT_TRUE(StateHas(R"("failures":["'1\"0\\' は整数ではありません."])"));
    EXPECT_TRUE(StateHas(R"("failures":[])"));
}

TEST_F(WebFaceTest, PicturesAreCountedAndCloseIsKept) {
    const std::uint32_t before = face.Pictures();
    form.ButtonByouga.Click();
    EXPECT_EQ(face.Pictures(), before + 1);
    form.ButtonClose.Click();
    EXPECT_TRUE(StateHas(R"("closed":true)"));
}

TEST(JsonString, EscapesWhatJsonMust) {
    EXPECT_EQ(JsonString("a\"b\\c"), R"("a\"b\\c")");
    EXPECT_EQ(JsonString(std::string("\n\t\x01", 3)), R"("\u000a\u0009\u0001")");
    EXPECT_EQ(JsonString("ｎ＝ 1"), "\"ｎ＝ 1\"");
}

// The canvas takes bytes R, G, B, A; the bitmap holds 0xffRRGGBB.
TEST(WebFace, PixelsInTheCanvasOrder) {
    WebFace face(1.0);
    Canvas& canvas = face.ZahyouCanvas();
    canvas.Brush.Color = {10, 20, 30};
    canvas.FillRect(canvas.ClipRect());
    canvas.Pen.Color = clBlue;
    canvas.MoveTo(5, 0);
    canvas.LineTo(5, 1);
    const std::uint8_t* rgba = face.Rgba();
    EXPECT_EQ((std::vector<std::uint8_t>(rgba, rgba + 4)),
              (std::vector<std::uint8_t>{10, 20, 30, 255}));
    EXPECT_EQ((std::vector<std::uint8_t>(rgba + 20, rgba + 24)),
              (std::vector<std::uint8_t>{0, 0, 255, 255}));
}

// At another ratio the same picture is drawn again on more pixels.
TEST_F(WebFaceTest, NewRatioDrawsAgain) {
    const std::uint32_t before = face.Pictures();
    face.SetRatio(2.0);
    EXPECT_EQ(face.Pictures(), before + 1);
    EXPECT_EQ(face.PixelWidth(), 2040);
    EXPECT_EQ(face.PixelHeight(), 924);
    face.SetRatio(2.0);
    EXPECT_EQ(face.Pictures(), before + 1);
}

}  // namespace
}  // namespace kinji
