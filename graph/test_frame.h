#pragma once

// Test support: a coordinate frame of the window's graph area (1020 x 462, origin at its
// centre, graduation "100") on a canvas of the test's choice; the test may change the size and
// the graduation text.

#include <string>
#include <utility>

#include "graph/recording_canvas.h"
#include "graph/zahyou_frame.h"

namespace kinji {

template <typename CanvasType>
class LayoutFrame : public ZahyouFrame {
  public:
    template <typename... CanvasArgs>
    explicit LayoutFrame(CanvasArgs&&... args) : canvas(std::forward<CanvasArgs>(args)...) {
        GentenX = 510;
        GentenY = 231;
    }

    CanvasType canvas;
    std::int32_t width = 1020;
    std::int32_t height = 462;
    std::string memoriText = "100";

  protected:
    Canvas& ZahyouCanvas() override { return canvas; }
    std::int32_t ZahyouWidth() const override { return width; }
    std::int32_t ZahyouHeight() const override { return height; }
    std::string MemoriText() const override { return memoriText; }
};

using TestFrame = LayoutFrame<RecordingCanvas>;

}  // namespace kinji
