/*
 * Drives a TFormMain on a WebFace without a page, and checks what the page's script would receive:
 * the state and layout as JSON, the pixel bytes and the changed area. The fixture joins form and
 * face, so an action on the form shows up in the face's failures, closed flag or bitmap, which the
 * tests then read. Taking the failures or the changed area also empties it, so the order of those
 * calls matters within a test.
 */
#include "web/web_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/form_main.h"
#include "web/form_state.h"

namespace kinji {
namespace {

class WebFaceTest : public ::testing::Test {
  protected:
    void SetUp() override { form.FormCreate(); }

    // Each call takes the face's failures, so two calls in a row can see different states.
    bool StateHas(const std::string& field) {
        return FormStateJson(form, face, face.TakeFailures(), "").find(field) != std::string::npos;
    }

    // Must stay declared before the form, which is constructed on it: members are made in this
    // order and destroyed in reverse.
    WebFace face{1.0};
    TFormMain form{face};
};

// The state holds what each control holds, after start-up and after commands.
TEST_F(WebFaceTest, StateShowsTheControls) {
    const auto expectControls = [this] {
        // An empty list is passed instead of taking the face's failures, so this check leaves them
        // pending.
        const std::string state = FormStateJson(form, face, {}, "");
        // These are fragments to search for, not whole values: the one for comboItems stops after
        // the first item. The one for fontSizes includes the closing brace, so it also requires
        // PanelG to be the only panel with a size set.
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
            "\"focus\":" + JsonString(std::string(form.ActiveControl()->Name())),
            "\"description\":" + JsonString(form.ImageZahyou.Description()),
        };
        for (const std::string& field : fields) {
            EXPECT_NE(state.find(field), std::string::npos) << field << " in " << state;
        }
    };
    expectControls();
    form.ComboBoxKansuu.Picked(4);
    expectControls();
    form.ButtonGenten.Click();
    expectControls();
    form.EditOne.Typed("abc");
    form.ButtonByouga.Click();
    expectControls();
}

// The layout gives each control's place in the window, its parents' places added.
TEST(FormLayoutJson, PlacesEachControlInTheWindow) {
    const std::string layout = FormLayoutJson();
    for (const TLayoutRow& row : kFormLayout) {
        if (row.Kind == TControlKind::Form) continue;
        const TBounds b = WindowBounds(row.Name);
        // The name alone would also match in the tab order; with the start of its object after it,
        // it marks the control's own entry.
        const std::string field = "\"" + std::string(row.Name) + "\":{\"kind\":";
        const auto at = layout.find(field);
        ASSERT_NE(at, std::string::npos) << row.Name;
        const std::string bounds = "\"bounds\":[" + std::to_string(b.Left) + "," +
                                   std::to_string(b.Top) + "," + std::to_string(b.Width) + "," +
                                   std::to_string(b.Height) + "]";
        // Both searches start at the entry, so equal positions mean that the first bounds after it
        // are the expected ones. A search from the beginning could be satisfied by another
        // control's bounds.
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

// A failure is shown once: the state after it holds none.
TEST_F(WebFaceTest, FailuresAreTakenOnce) {
    // The text typed is 1"0\, which is no integer and holds both characters that need a backslash,
    // so the message tests the escaping too.
    form.EditOne.Typed("1\"0\\");
    form.ButtonOne.Click();
    EXPECT_TRUE(StateHas(R"("failures":["'1\"0\\' は整数ではありません."])"));
    EXPECT_TRUE(StateHas(R"("failures":[])"));
}

TEST_F(WebFaceTest, CloseIsKept) {
    EXPECT_TRUE(StateHas(R"("closed":false)"));
    form.ButtonClose.Click();
    EXPECT_TRUE(StateHas(R"("closed":true)"));
}

TEST(JsonString, EscapesWhatJsonMust) {
    EXPECT_EQ(JsonString("a\"b\\c"), R"("a\"b\\c")");
    EXPECT_EQ(JsonString(std::string("\n\t\x01", 3)), R"("\u000a\u0009\u0001")");
    // Bytes of characters outside ASCII are 0x80 or more and pass through as they are.
    EXPECT_EQ(JsonString("ｎ＝ 1"), "\"ｎ＝ 1\"");
}

// The canvas takes bytes R, G, B, A; the bitmap holds 0xffRRGGBB.
TEST(WebFace, PixelsInTheCanvasOrder) {
    WebFace face(1.0);
    Canvas& canvas = face.ZahyouCanvas();
    // Three different values, so that a swapped byte order would show.
    canvas.Brush.Color = {10, 20, 30};
    canvas.FillRect(canvas.ClipRect());
    canvas.Pen.Color = clBlue;
    canvas.MoveTo(5, 0);
    canvas.LineTo(5, 1);
    const std::uint8_t* rgba = face.Rgba();
    EXPECT_EQ((std::vector<std::uint8_t>(rgba, rgba + 4)),
              (std::vector<std::uint8_t>{10, 20, 30, 255}));
    // At 4 bytes a pixel, the pixel at x = 5 of the top row starts at byte 20.
    EXPECT_EQ((std::vector<std::uint8_t>(rgba + 20, rgba + 24)),
              (std::vector<std::uint8_t>{0, 0, 255, 255}));
}

// At another ratio the same picture is drawn again on more pixels, all of them to be copied.
TEST_F(WebFaceTest, NewRatioDrawsAgain) {
    // Discards the area changed by start-up, so that the next call reports only the new ratio.
    face.TakeChanged();
    face.SetRatio(2.0);
    EXPECT_EQ(face.PixelWidth(), 2040);
    EXPECT_EQ(face.PixelHeight(), 924);
    EXPECT_EQ(face.TakeChanged(), (std::array<std::int32_t, 4>{0, 0, 2040, 924}));
    // SetRatio returns early for the ratio it already has, so nothing is marked as changed.
    face.SetRatio(2.0);
    EXPECT_EQ(face.TakeChanged()[2], 0);
}

// What the page copies after each action holds every pixel that changed, the right and bottom
// edges included, and nothing is left to copy after.
TEST_F(WebFaceTest, TheChangedPartHoldsEveryChange) {
    using Action = std::function<void()>;
    // The actions run in this order on one form and build on each other: the origin is fixed where
    // the move before it left it, and the line at the edges needs the ratio to be still 1. The
    // last action makes the bitmap 1530 by 693.
    const std::vector<std::pair<std::string, Action>> actions = {
        {"a press", [this] { form.ButtonByouga.Click(); }},
        {"a press again", [this] { form.ButtonByouga.Click(); }},
        {"a move of the origin",
         [this] {
             form.ButtonGenten.Click();
             form.ImageZahyou.MouseMove(300, 200);
         }},
        {"the origin fixed", [this] { form.ImageZahyou.MouseDown(); }},
        {"a line at the right and bottom edges",
         [this] {
             Canvas& canvas = face.ZahyouCanvas();
             // Column 1019 and row 461 are the last ones of a bitmap of 1020 by 462.
             canvas.Pen = {clRed, 1, PenStyle::psSolid};
             canvas.MoveTo(1019, 400);
             canvas.LineTo(1019, 461);
             canvas.LineTo(900, 461);
         }},
        {"another ratio", [this] { face.SetRatio(1.5); }},
    };
    const auto bytes = [this] {
        const std::size_t size = std::size_t{4} * static_cast<std::size_t>(face.PixelWidth()) *
                                 static_cast<std::size_t>(face.PixelHeight());
        // A copy, since the pointer leads into the face's own bitmap, which the next action draws
        // on.
        return std::vector<std::uint8_t>(face.Rgba(), face.Rgba() + size);
    };
    face.TakeChanged();
    for (const auto& [what, action] : actions) {
        const std::vector<std::uint8_t> before = bytes();
        const std::int32_t widthBefore = face.PixelWidth();
        action();
        const std::array<std::int32_t, 4> changed = face.TakeChanged();
        const auto [left, top, width, height] = changed;
        EXPECT_GT(width, 0) << what;
        // Bytes of bitmaps of different widths do not line up, so here the area must simply be the
        // whole new bitmap.
        if (face.PixelWidth() != widthBefore) {
            const std::array<std::int32_t, 4> whole{0, 0, face.PixelWidth(), face.PixelHeight()};
            EXPECT_EQ(changed, whole) << what;
            continue;
        }
        const std::vector<std::uint8_t> after = bytes();
        for (std::int32_t y = 0; y < face.PixelHeight(); ++y) {
            for (std::int32_t x = 0; x < face.PixelWidth(); ++x) {
                // Pixels inside the area may have changed or not; only those outside must be
                // equal. An area larger than needed therefore passes, one that is too small fails.
                if (left <= x && x < left + width && top <= y && y < top + height) continue;
                const auto at = static_cast<std::size_t>(4 * (y * face.PixelWidth() + x));
                ASSERT_TRUE(
                    std::equal(after.begin() + at, after.begin() + at + 4, before.begin() + at))
                    << what << " at " << x << "," << y;
            }
        }
        if (what == "a line at the right and bottom edges") {
            // Left plus width is one past the last column, so 1020 means that column 1019 is
            // included; a width short by one would give 1019.
            EXPECT_EQ(left + width, 1020);
            EXPECT_EQ(top + height, 462);
        }
        EXPECT_EQ(face.TakeChanged()[2], 0) << what;
    }
}
}  // namespace
}  // namespace kinji
