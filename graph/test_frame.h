#pragma once

// Test support: a coordinate frame on a recording canvas, with the area size and graduation
// text that a test sets.

#include <string>

#include "graph/recording_canvas.h"
#include "graph/zahyou_frame.h"

namespace kinji {

class TestFrame : public ZahyouFrame {
  public:
    TestFrame() {
        GentenX = 510;
        GentenY = 231;
    }

    RecordingCanvas canvas;
    std::int32_t width = 1020;
    std::int32_t height = 462;
    std::string memoriText = "100";

  protected:
    Canvas& ZahyouCanvas() override { return canvas; }
    std::int32_t ZahyouWidth() const override { return width; }
    std::int32_t ZahyouHeight() const override { return height; }
    std::string MemoriText() const override { return memoriText; }
};

}  // namespace kinji
