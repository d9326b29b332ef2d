#pragma once

// The window's face in a browser page, in plain C++: the graph area's canvas at the page's device
// pixel ratio. The page's script copies its picture after each action it passes on (exports.cpp).

#include <cstdint>
#include <string>

#include "app/form_face.h"
#include "raster/image_canvas.h"

namespace kinji {

class WebFace : public TFormFace {
  public:
    // The graph area's size in the page's layout.
    static constexpr PixelSize kZahyouSize{1020, 462};
    // The device pixel ratios a screen can have, at the window's scale in it: the page draws at
    // none beyond.
    static constexpr double kMinRatio = 0.25;
    static constexpr double kMaxRatio = 8;
    static bool TakesRatio(double ratio) { return ratio >= kMinRatio && ratio <= kMaxRatio; }

    // At a ratio it takes.
    explicit WebFace(double ratio) : canvas_(kZahyouSize, ratio, PixelOrder::RgbaBytes) {}

    Canvas& ZahyouCanvas() override { return canvas_; }
    std::int32_t ZahyouWidth() const override { return kZahyouSize.width; }
    std::int32_t ZahyouHeight() const override { return kZahyouSize.height; }
    // A page cannot move the pointer: the origin follows it from its first move.
    void PlacePointer(std::int32_t, std::int32_t) override {}
    // The page copies the picture after each action it passes on.
    void ShowPicture() override {}
    // The page shows the failures the session answers with.
    void ShowFailure(const std::string&) override {}
    // A page cannot close the tab it did not open: it shows what the session's state says.
    void Close() override {}
    // The bitmap as the page's canvas takes it: bytes R, G, B, A, row after row.
    TPictureRecord Picture() const override;
    // The same, with the part changed taken: the page has copied it.
    TPictureRecord TakePicture();

    // Draws the picture again at another device pixel ratio, one it takes.
    void SetRatio(double ratio);

  private:
    ImageCanvas canvas_;
};

}  // namespace kinji
