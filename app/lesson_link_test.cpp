#include "app/lesson_link.h"

#include <gtest/gtest.h>

#include "app/fake_face.h"
#include "series/series.h"

namespace kinji {
namespace {

using LessonLinkTest = FormTest;

TEST_F(LessonLinkTest, StartUpPicture) {
    EXPECT_EQ(LessonText(form), "kansuu=1&n=1&memori=100&genten=510,231");
}

// Opening a link reaches its picture, and the picture reached is written as the same link.
TEST_F(LessonLinkTest, ReachesThePictureAndWritesItBack) {
    const std::string link = "kansuu=7&n=7&memori=50&genten=400,200";
    OpenLesson(form, face, link);
    EXPECT_TRUE(face.failures.empty());
    EXPECT_EQ(KansuuNo, 7);
    EXPECT_EQ(form.ComboBoxKansuu.ItemIndex(), 6);
    EXPECT_EQ(form.Memori, 50);
    EXPECT_EQ(form.GentenX, 400);
    EXPECT_EQ(form.GentenY, 200);
    EXPECT_FALSE(form.ImageZahyou.Enabled());
    EXPECT_EQ(form.LabelKousuu.Caption(), "ｎ＝ 7");
    EXPECT_EQ(form.EditKousuu.Text(), "8");
    EXPECT_FALSE(Strokes(clRed).empty());
    EXPECT_FALSE(Strokes(clBlue).empty());
    EXPECT_EQ(LessonText(form), link);
}

// A value the window refuses fails as the user's typing would; the other parts still apply.
TEST_F(LessonLinkTest, RefusedValuesFailAndTheRestApplies) {
    struct Case {
        const char* link;
        std::vector<std::string> failures;
        std::string after;
    };
    const Case cases[] = {
        {"kansuu=9&n=3", {"範囲チェックエラー."}, "kansuu=1&n=3&memori=100&genten=510,231"},
        {"kansuu=sin&memori=50", {"範囲チェックエラー."}, "kansuu=1&n=1&memori=50&genten=510,231"},
        // With no graduation the origin's move and the drawing fail too, each as the user's would.
        {"memori=0&n=4&genten=10,20",
         {"ゼロによる除算.", "ゼロによる除算.", "ゼロによる除算."},
         "kansuu=1&n=1&memori=0&genten=10,20"},
        {"memori=abc&kansuu=5",
         {"'abc' は整数ではありません."},
         "kansuu=5&n=0&memori=100&genten=510,231"},
        {"genten=abc&n=2",
         {"'abc' は整数ではありません."},
         "kansuu=1&n=2&memori=100&genten=510,231"},
        {"genten=300&n=2", {"'' は整数ではありません."}, "kansuu=1&n=2&memori=100&genten=510,231"},
        // The spin control keeps its position for a degree out of its range, as for typing.
        {"kansuu=2&n=99", {}, "kansuu=2&n=2&memori=100&genten=510,231"},
        {"n=%33&memori=%35%30&x=1&memori", {}, "kansuu=1&n=3&memori=50&genten=510,231"},
        {"", {}, "kansuu=1&n=1&memori=100&genten=510,231"},
    };
    for (const Case& c : cases) {
        FakeFace caseFace;
        TFormMain caseForm{caseFace};
        caseForm.FormCreate();
        OpenLesson(caseForm, caseFace, c.link);
        EXPECT_EQ(caseFace.failures, c.failures) << c.link;
        EXPECT_EQ(LessonText(caseForm), c.after) << c.link;
        EXPECT_FALSE(caseForm.ImageZahyou.Enabled()) << c.link;
    }
}

}  // namespace
}  // namespace kinji
