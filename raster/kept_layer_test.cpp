// What a press keeps from the one before: the window's picture after every action is the same
// whether the canvas puts the grid and the exact curve back from its kept layer and the partial
// sum's values come from the memo, worked out ahead as the page does while it waits, or all is
// drawn and worked out anew; failures included.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/form_main.h"
#include "raster/image_canvas.h"

namespace kinji {
namespace {

constexpr PixelSize kArea{1020, 462};

// A canvas that counts the layers it puts back.
class KeepingCanvas : public ImageCanvas {
  public:
    using ImageCanvas::ImageCanvas;
    bool RestoreLayer() override {
        const bool restored = ImageCanvas::RestoreLayer();
        restores += restored ? 1 : 0;
        return restored;
    }
    int restores = 0;
};

// A canvas that keeps no layer: every picture drawn anew.
class DrawingCanvas : public ImageCanvas {
  public:
    using ImageCanvas::ImageCanvas;
    bool RestoreLayer() override { return false; }
};

template <class TCanvas>
class CanvasFace : public TFormFace {
  public:
    TCanvas canvas{kArea};
    std::vector<std::string> failures;

    Canvas& ZahyouCanvas() override { return canvas; }
    std::int32_t ZahyouWidth() const override { return kArea.width; }
    std::int32_t ZahyouHeight() const override { return kArea.height; }
    void PlacePointer(std::int32_t, std::int32_t) override {}
    void ShowPicture() override {}
    void ShowFailure(const std::string& text) override { failures.push_back(text); }
    void Close() override {}
};

using Action = std::function<void(TFormMain&)>;

void Press(TFormMain& form) { form.ButtonByouga.Click(); }
Action Graduation(std::string text) {
    return [text](TFormMain& form) {
        form.EditOne.Typed(text);
        form.ButtonOne.Click();
    };
}

struct TSession {
    std::vector<PixelImage> pictures;
    std::vector<std::string> failures;
    int restores = 0;
};

// The bitmap after each action and the failures, on a window whose canvas is a TCanvas: one that
// keeps layers and works values out ahead, or one that keeps nothing.
template <class TCanvas>
TSession Session(const std::vector<Action>& actions) {
    constexpr bool keeping = std::is_same_v<TCanvas, KeepingCanvas>;
    CanvasFace<TCanvas> face;
    TFormMain form(face);
    form.FormCreate();
    std::vector<PixelImage> pictures;
    for (const Action& action : actions) {
        if (!keeping) form.KinjiMemo() = TKinjiMemo();
        action(form);
        if (keeping) form.PrepareKinji();
        pictures.push_back(face.canvas.Image());
    }
    int restores = 0;
    if constexpr (keeping) restores = face.canvas.restores;
    return {pictures, face.failures, restores};
}

TEST(KeptLayer, EveryPictureAsDrawnAnew) {
    const std::vector<Action> actions = {
        Press,
        Press,
        Graduation("50"),
        Press,
        Graduation("0050"),  // the same graduation: the same frame
        Press,
        [](TFormMain& form) {
            form.ButtonGenten.Click();
            form.ImageZahyou.MouseMove(300, 200);
        },
        Press,  // while the origin follows
        [](TFormMain& form) { form.ImageZahyou.MouseDown(); },
        Press,
        [](TFormMain& form) { form.ComboBoxKansuu.Picked(2); },
        Press,
        [](TFormMain& form) { form.ComboBoxKansuu.Picked(0); },
        Press,
        Graduation("abc"),
        Press,
        Graduation("0"),
        Press,
        Graduation("100"),
        Press,
        // Far from the area: the grid fails at its first far line, and so does every press.
        [](TFormMain& form) {
            form.ButtonGenten.Click();
            form.ImageZahyou.MouseMove(2147483000, 200);
            form.ImageZahyou.MouseDown();
        },
        Press,
        Press,
        [](TFormMain& form) {
            form.ButtonGenten.Click();
            form.ImageZahyou.MouseMove(510, 231);
            form.ImageZahyou.MouseDown();
        },
        Press,
        [](TFormMain& form) { static_cast<ImageCanvas&>(form.ZahyouCanvas()).SetRatio(1.5); },
        Press,
        Press,
    };
    const TSession kept = Session<KeepingCanvas>(actions);
    const TSession drawn = Session<DrawingCanvas>(actions);
    EXPECT_GE(kept.restores, 8);
    EXPECT_EQ(kept.failures, drawn.failures);
    EXPECT_FALSE(kept.failures.empty());
    ASSERT_EQ(kept.pictures.size(), drawn.pictures.size());
    for (std::size_t k = 0; k < kept.pictures.size(); ++k) {
        EXPECT_TRUE(kept.pictures[k] == drawn.pictures[k]) << "after action " << k;
    }
}

// Put back, the layer is the picture as it was kept, and a change of ratio afterwards draws what
// the layer's steps draw at the new ratio; a change of ratio drops the layer.
TEST(KeptLayer, PutBackAsKept) {
    ImageCanvas canvas(kArea);
    canvas.Brush.Color = clWhite;
    canvas.FillRect(canvas.ClipRect());
    canvas.Pen.Color = clBlue;
    canvas.Pen.Width = 3;
    canvas.MoveTo(10, 10);
    canvas.LineTo(500, 300);
    canvas.KeepLayer();
    const PixelImage layer = canvas.Image();
    const TPen pen = canvas.Pen;

    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 2;
    canvas.LineTo(900, 20);
    ASSERT_FALSE(canvas.Image() == layer);
    ASSERT_TRUE(canvas.RestoreLayer());
    EXPECT_TRUE(canvas.Image() == layer);
    EXPECT_EQ(canvas.Pen, pen);

    ImageCanvas direct(kArea, 2);
    direct.Brush.Color = clWhite;
    direct.FillRect(direct.ClipRect());
    direct.Pen = pen;
    direct.MoveTo(10, 10);
    direct.LineTo(500, 300);
    canvas.SetRatio(2);
    EXPECT_TRUE(canvas.Image() == direct.Image());
    EXPECT_FALSE(canvas.RestoreLayer());
}

}  // namespace
}  // namespace kinji
