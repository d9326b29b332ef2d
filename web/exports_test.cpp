// The page's interface given what the page never sends: names, indices, keys and ratios that mean
// nothing, and texts of millions of characters. Nothing breaks, and the window draws on after.

#include "web/exports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/form_controls.h"
#include "app/run_command.h"
#include "base/failure.h"
#include "web/form_json.h"

namespace kinji {
namespace {

std::string Acted() { return KinjiTakeActed(); }

// A field of the state JSON, as the window shows it: the text between its quotes.
std::string Shown(const std::string& name) {
    const std::string state = KinjiState();
    const std::string key = "\"" + name + "\":\"";
    const auto at = state.find(key);
    if (at == std::string::npos) return "<none>";
    const auto from = at + key.size();
    return state.substr(from, state.find('"', from) - from);
}

class ExportsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(KinjiStart(1));
        Acted();
    }

    // Whether 描く then draws the next degree, with no failure.
    static void ExpectToDrawOn() {
        const std::string before = Shown("LabelKousuu");
        KinjiClick("ButtonByouga");
        EXPECT_TRUE(ShowedBoxes({}));
        EXPECT_NE(Shown("LabelKousuu"), before);
    }

    // Whether the actions since the last call showed exactly these boxes.
    static bool ShowedBoxes(const std::vector<std::string>& boxes) {
        const std::string expected = ActedJson("", boxes);
        return Acted().ends_with(expected.substr(expected.find(",\"failures\":")));
    }
};

TEST(Exports, ARatioNoScreenHasMakesNoWindow) {
    for (const double ratio : {0.0, 0.1, 8.01, 99.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(KinjiStart(ratio)) << ratio;
        // Every call then does nothing.
        EXPECT_STREQ(KinjiState(), "{}");
        KinjiClick("ButtonByouga");
        KinjiType("EditOne", "1");
        KinjiPick(0);
        KinjiPointerDown();
        EXPECT_FALSE(KinjiKeyDown("ImageZahyou", "Enter", false));
        EXPECT_EQ(KinjiPicture()->Pixels, nullptr);
    }
    EXPECT_TRUE(KinjiStart(0.25));
    EXPECT_TRUE(KinjiStart(8));
    EXPECT_EQ(KinjiPicture()->Width, 8160);
}

TEST_F(ExportsTest, CallsThatNameNothingDoNothing) {
    const std::string before = KinjiState();
    KinjiClick("Nothing");
    KinjiClick("EditOne");
    KinjiClick(nullptr);
    KinjiType("ButtonByouga", "1");
    KinjiType(nullptr, "1");
    KinjiType("EditOne", nullptr);
    KinjiFocus("PanelMain");
    KinjiFocus(nullptr);
    for (const int index :
         {-1, 8, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        KinjiPick(index);
    for (const int delta : {0, 2, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        KinjiStepList(delta);
    EXPECT_FALSE(KinjiKeyDown("ImageZahyou", "F13", false));
    EXPECT_FALSE(KinjiKeyDown("EditOne", "ArrowLeft", false));
    EXPECT_FALSE(KinjiKeyDown(nullptr, "Enter", false));
    EXPECT_FALSE(KinjiKeyDown("ImageZahyou", nullptr, false));
    EXPECT_FALSE(KinjiPointerMove(std::numeric_limits<std::int32_t>::min(), 0));
    KinjiOpenLesson(nullptr);
    KinjiSetRatio(std::numeric_limits<double>::quiet_NaN());
    KinjiSetRatio(99);
    EXPECT_EQ(KinjiState(), before);
    EXPECT_EQ(Acted(), R"({"told":"","failures":[]})");
    EXPECT_EQ(KinjiPicture()->Ratio, 1);
    // A spin step of any size, as a screen reader sets a value, is held within the range.
    KinjiStep(std::numeric_limits<int>::max());
    EXPECT_EQ(Shown("EditKousuu"), "50");
    KinjiStep(std::numeric_limits<int>::min());
    EXPECT_EQ(Shown("EditKousuu"), "0");
}

// A text of any length, typed or pasted into a field or carried by a lesson link, is held as the
// desktop's field holds it, fails as it fails there, and 描く draws on after.
TEST_F(ExportsTest, TextsOfMillionsOfCharacters) {
    const std::string held(kMaxTextLength, '1');
    const std::string box = FailureBoxText(NotIntegerMessage(held));
    for (const std::size_t length : {1'500'000u, 10'000'000u}) {
        KinjiType("EditOne", std::string(length, '1').c_str());
        EXPECT_EQ(Shown("EditOne"), held) << length;
        KinjiClick("ButtonOne");
        EXPECT_TRUE(ShowedBoxes({box})) << length;
        KinjiType("EditOne", "100");
        ExpectToDrawOn();
        KinjiType("ComboBoxKansuu", std::string(length, 'x').c_str());
        EXPECT_EQ(Shown("ComboBoxKansuu"), std::string(kMaxTextLength, 'x'));
        Acted();
    }
    // 150,000 full-width "１" percent-encoded in a lesson link, and a link of 10 MB.
    std::string wide;
    for (int k = 0; k < 150'000; ++k) wide += "%EF%BC%91";
    const std::string wideHeld = [] {
        std::string text;
        for (std::size_t k = 0; k < kMaxTextLength; ++k) text += "１";
        return text;
    }();
    KinjiOpenLesson(("memori=" + wide).c_str());
    EXPECT_TRUE(ShowedBoxes({FailureBoxText(NotIntegerMessage(wideHeld))}));
    EXPECT_EQ(Shown("EditOne"), wideHeld);
    KinjiOpenLesson(("kansuu=" + std::string(10'000'000, '9')).c_str());
    EXPECT_EQ(Shown("ComboBoxKansuu"), std::string(kMaxTextLength, '9'));
    EXPECT_TRUE(ShowedBoxes({FailureBoxText(std::string(MsgRangeError))}));
    KinjiType("EditOne", "100");
    ExpectToDrawOn();
}

}  // namespace
}  // namespace kinji
