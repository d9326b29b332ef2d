/*
 * Checks the JSON the page reads and the picture it copies, by driving a real session over a
 * WebFace without a browser. The fixture's tests pass commands to the session or draw on the
 * face's canvas, then compare the result with the form's own controls or with the pixels. Taking
 * the picture also empties its changed part, so a test that measures one action's change first
 * takes whatever was left by earlier drawing. The plain tests need no session and check the JSON
 * helpers, the layout and the byte order.
 */
#include "web/web_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/form_session.h"
#include "web/form_json.h"

namespace kinji {
namespace {

class WebFaceTest : public ::testing::Test {
  protected:
    void SetUp() override { session.Start(); }

    // Gives left, top, width and height, and empties the part: a second call with no drawing
    // between gives width 0.
    std::array<std::int32_t, 4> TakeChanged() { return face.TakePicture().Changed; }

    // The order of these members matters: the session is built on the face, and the reference is
    // bound to the session's form, so each must come after what it uses.
    WebFace face{1.0};
    TFormSession session{face};
    TFormMain& form = session.Form;
};

// The state holds what each control holds, after start-up and after commands.
TEST_F(WebFaceTest, StateShowsTheControls) {
    const auto expectControls = [this] {
        const std::string state = FormStateJson(session.State());
        // Expected texts are read from the form at each call, so the same check serves after any
        // command. The comboItems entry stops after its first item and so matches a list of any
        // length.
        const std::string fields[] = {
            "\"caption\":" + JsonString(form.Caption),
            "\"PanelOne\":" + JsonString(form.PanelOne.Caption()),
            "\"ButtonByouga\":" + JsonString(form.ButtonByouga.Caption),
            "\"comboIndex\":" + std::to_string(form.ComboBoxKansuu.ItemIndex()),
            "\"ComboBoxKansuu\":" + JsonString(form.ComboBoxKansuu.Text()),
            "\"comboItems\":[" + JsonString(form.ComboBoxKansuu.Items().front()),
            "\"PanelG\":" + JsonString(form.PanelG.Caption()),
            "\"fontSizes\":{\"PanelG\":" + std::to_string(form.PanelG.FontSize()) + "}",
            "\"LabelKousuu\":" + JsonString(form.LabelKousuu.Caption()),
            "\"EditOne\":" + JsonString(form.EditOne.Text()),
            "\"EditKousuu\":" + JsonString(form.EditKousuu.Text()),
            std::string("\"following\":") + (form.ImageZahyou.Enabled() ? "true" : "false"),
            "\"genten\":[" + std::to_string(form.GentenX) + "," + std::to_string(form.GentenY) +
                "]",
            "\"focus\":" + JsonString(std::string(form.ActiveControl()->Name())),
            "\"description\":" + JsonString(form.ImageZahyou.Description()),
            "\"closed\":false",
        };
        for (const std::string& field : fields) {
            EXPECT_NE(state.find(field), std::string::npos) << field << " in " << state;
        }
    };
    expectControls();
    session.Act(TListPicked{4});
    expectControls();
    session.Act(TClick{"ButtonGenten"});
    // The state is checked here while the origin still follows the pointer, with no press yet to
    // fix it.
    session.Act(TPointerMoved{300, 200});
    expectControls();
    session.Act(TTyped{"EditOne", "abc"});
    session.Act(TClick{"ButtonByouga"});
    expectControls();
}

TEST(ActedJson, HoldsWhatIsToldAndTheBoxes) {
    EXPECT_EQ(ActedJson("", {}), R"({"told":"","failures":[]})");
    // The quote and the backslash in the message gain a backslash each, while the Japanese text
    // passes through as it is.
    EXPECT_EQ(ActedJson("a", {"'1\"0\\' は整数ではありません.", "b"}),
              R"({"told":"a","failures":["'1\"0\\' は整数ではありません.","b"]})");
}

// The layout gives each control's place in the window, its parents' places added.
TEST(FormLayoutJson, PlacesEachControlInTheWindow) {
    const std::string layout = FormLayoutJson();
    for (const TLayoutRow& row : kFormLayout) {
        if (row.Kind == TControlKind::Form) continue;
        const TBounds b = WindowBounds(row.Name);
        const std::string field = "\"" + std::string(row.Name) + "\":{\"kind\":";
        const auto at = layout.find(field);
        ASSERT_NE(at, std::string::npos) << row.Name;
        const std::string bounds = "\"bounds\":[" + std::to_string(b.Left) + "," +
                                   std::to_string(b.Top) + "," + std::to_string(b.Width) + "," +
                                   std::to_string(b.Height) + "]";
        // Both searches start at the control's name, so the first bounds after it must be the
        // expected ones. Looking for the numbers alone could match a later control of the same
        // place and size.
        EXPECT_EQ(layout.find(bounds, at), layout.find("\"bounds\"", at)) << row.Name;
    }
    // A field two panels deep.
    const TBounds field = WindowBounds("EditOne");
    const TBounds main = LayoutRow("PanelMain").Bounds;
    const TBounds panel = LayoutRow("PanelOne").Bounds;
    const TBounds own = LayoutRow("EditOne").Bounds;
    EXPECT_EQ(field.Left, main.Left + panel.Left + own.Left);
    EXPECT_EQ(field.Top, main.Top + panel.Top + own.Top);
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
    // Three different values, so that swapped colour bytes would show; a grey would look the same
    // in either order.
    canvas.Brush.Color = {10, 20, 30};
    canvas.FillRect(canvas.ClipRect());
    canvas.Pen.Color = clBlue;
    canvas.MoveTo(5, 0);
    canvas.LineTo(5, 1);
    const std::uint8_t* rgba = face.Picture().Pixels;
    EXPECT_EQ((std::vector<std::uint8_t>(rgba, rgba + 4)),
              (std::vector<std::uint8_t>{10, 20, 30, 255}));
    // Pixel 5 of the top row starts at byte 5 * 4 = 20.
    EXPECT_EQ((std::vector<std::uint8_t>(rgba + 20, rgba + 24)),
              (std::vector<std::uint8_t>{0, 0, 255, 255}));
}

// At another ratio the same picture is drawn again on more pixels, all of them to be copied; a
// ratio no screen has is refused.
TEST_F(WebFaceTest, NewRatioDrawsAgain) {
    // Drops what start-up drew, so that the part taken below comes from the new ratio alone.
    TakeChanged();
    face.SetRatio(2.0);
    // 1020 * 2 = 2040 and 462 * 2 = 924.
    EXPECT_EQ(face.Picture().Width, 2040);
    EXPECT_EQ(face.Picture().Height, 924);
    EXPECT_EQ(face.Picture().Ratio, 2.0);
    EXPECT_EQ(TakeChanged(), (std::array<std::int32_t, 4>{0, 0, 2040, 924}));
    // The ratio already in use is passed over, so nothing is drawn and the changed part stays
    // empty.
    face.SetRatio(2.0);
    EXPECT_EQ(TakeChanged()[2], 0);
    // 0.2 and 8.5 lie just outside the range of 0.25 to 8. NaN is refused because it fails both
    // comparisons in TakesRatio.
    for (const double ratio : {0.0, 0.2, 8.5, 99.0, -1.0, std::nan(""), HUGE_VAL}) {
        face.SetRatio(ratio);
        EXPECT_EQ(face.Picture().Ratio, 2.0) << ratio;
    }
    EXPECT_EQ(TakeChanged()[2], 0);
}

// What the page copies after each action holds every pixel that changed, the right and bottom
// edges included, and nothing is left to copy after.
TEST_F(WebFaceTest, TheChangedPartHoldsEveryChange) {
    using Action = std::function<void()>;
    // The actions run in this order on one face and build on each other: the press fixes the
    // origin that the move before it set going. The new ratio comes last, since the edge line's
    // coordinates and the edge check below count on 1020 by 462 pixels.
    const std::vector<std::pair<std::string, Action>> actions = {
        {"a press", [this] { session.Act(TClick{"ButtonByouga"}); }},
        {"a press again", [this] { session.Act(TClick{"ButtonByouga"}); }},
        {"a move of the origin",
         [this] {
             session.Act(TClick{"ButtonGenten"});
             session.Act(TPointerMoved{300, 200});
         }},
        {"the origin fixed", [this] { session.Act(TPointerPressed{}); }},
        {"a line at the right and bottom edges",
         [this] {
             // Drawn straight on the canvas, past the session, through the last column, 1019, and
             // the last row, 461.
             Canvas& canvas = face.ZahyouCanvas();
             canvas.Pen = {clRed, 1, PenStyle::psSolid};
             canvas.MoveTo(1019, 400);
             canvas.LineTo(1019, 461);
             canvas.LineTo(900, 461);
         }},
        {"another ratio", [this] { face.SetRatio(1.5); }},
    };
    // Copies the bytes, because the record only points at the canvas's own pixels, which the next
    // action draws over.
    const auto bytes = [this] {
        const TPictureRecord picture = face.Picture();
        const std::size_t size = std::size_t{4} * static_cast<std::size_t>(picture.Width) *
                                 static_cast<std::size_t>(picture.Height);
        return std::vector<std::uint8_t>(picture.Pixels, picture.Pixels + size);
    };
    TakeChanged();
    for (const auto& [what, action] : actions) {
        const std::vector<std::uint8_t> before = bytes();
        const std::int32_t widthBefore = face.Picture().Width;
        action();
        const TPictureRecord picture = face.TakePicture();
        const auto [left, top, width, height] = picture.Changed;
        EXPECT_GT(width, 0) << what;
        // Bitmaps of different sizes cannot be compared pixel by pixel, so the whole new one must
        // be reported instead: at 1.5, 1530 by 693.
        if (picture.Width != widthBefore) {
            const std::array<std::int32_t, 4> whole{0, 0, picture.Width, picture.Height};
            EXPECT_EQ(picture.Changed, whole) << what;
            continue;
        }
        const std::vector<std::uint8_t> after = bytes();
        for (std::int32_t y = 0; y < picture.Height; ++y) {
            for (std::int32_t x = 0; x < picture.Width; ++x) {
                // Pixels inside the part may differ or not; only those outside must be unchanged.
                // The right and bottom limits are exclusive here, as left + width is one past the
                // last column.
                if (left <= x && x < left + width && top <= y && y < top + height) continue;
                const auto at = static_cast<std::size_t>(4 * (y * picture.Width + x));
                // An assertion that ends the test at the first wrong pixel, where an expectation
                // could report hundreds of thousands.
                ASSERT_TRUE(
                    std::equal(after.begin() + at, after.begin() + at + 4, before.begin() + at))
                    << what << " at " << x << "," << y;
            }
        }
        if (what == "a line at the right and bottom edges") {
            // A part that ended one column short would give 1019 here.
            EXPECT_EQ(left + width, 1020);
            EXPECT_EQ(top + height, 462);
        }
        EXPECT_EQ(TakeChanged()[2], 0) << what;
    }
}
}  // namespace
}  // namespace kinji
