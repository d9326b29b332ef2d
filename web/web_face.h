#pragma once

// The window's face in a browser page, in plain C++: the graph area's canvas at the page's device
// pixel ratio, the failures to show, and whether the window is closed. The page's script asks
// for them after each action it passes on (exports.cpp).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/form_face.h"
#include "raster/image_canvas.h"

namespace kinji {

class WebFace : public TFormFace {
  public:
    // The graph area's size in the page's layout.
    static constexpr PixelSize kZahyouSize{1020, 462};

    explicit WebFace(double ratio) : canvas_(kZahyouSize, ratio, PixelOrder::RgbaBytes) {}

    Canvas& ZahyouCanvas() override { return canvas_; }
    std::int32_t ZahyouWidth() const override { return kZahyouSize.width; }
    std::int32_t ZahyouHeight() const override { return kZahyouSize.height; }
    // A page cannot move the pointer: the origin follows it from its first move.
    void PlacePointer(std::int32_t, std::int32_t) override {}
    // The page copies what changed (TakeChanged) after each action it passes on.
    void ShowPicture() override {}
    void ShowFailure(const std::string& text) override { failures_.push_back(text); }
    void Close() override { closed_ = true; }

    // Draws the picture again at another device pixel ratio.
    void SetRatio(double ratio);
    // The bitmap as the page's canvas takes it: bytes R, G, B, A, row after row.
    const std::uint8_t* Rgba() const {
        return reinterpret_cast<const std::uint8_t*>(canvas_.Image().Data());
    }
    std::int32_t PixelWidth() const { return canvas_.Image().Width(); }
    std::int32_t PixelHeight() const { return canvas_.Image().Height(); }
    // The part of the bitmap that may have changed since the last call: left, top, width and
    // height, a width of 0 for none.
    std::array<std::int32_t, 4> TakeChanged();
    // The failures shown since the last call, oldest first, and how many there are.
    std::vector<std::string> TakeFailures();
    std::size_t FailureCount() const { return failures_.size(); }
    bool Closed() const { return closed_; }

  private:
    ImageCanvas canvas_;
    std::vector<std::string> failures_;
    bool closed_ = false;
};

}  // namespace kinji
