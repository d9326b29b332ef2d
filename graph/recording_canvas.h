#pragma once

// Test support: a canvas that records every operation with the pen and brush it ran with.

#include <cstdint>
#include <ostream>
#include <vector>

#include "graph/canvas.h"

namespace kinji {

struct CanvasOp {
    enum Kind { Fill, Move, Line } kind;
    std::int32_t x = 0;
    std::int32_t y = 0;
    TPen pen;
    TRect rect;  // Fill only
    Rgb brush;   // Fill only
};

class RecordingCanvas : public Canvas {
  public:
    explicit RecordingCanvas(TRect clip = {0, 0, 1020, 462}) : clip_(clip) {}

    std::vector<CanvasOp> ops;

    TRect ClipRect() const override { return clip_; }
    void FillRect(const TRect& rect) override {
        ops.push_back({CanvasOp::Fill, 0, 0, Pen, rect, Brush.Color});
    }
    void MoveTo(std::int32_t x, std::int32_t y) override {
        ops.push_back({CanvasOp::Move, x, y, Pen, {}, {}});
    }
    void LineTo(std::int32_t x, std::int32_t y) override {
        ops.push_back({CanvasOp::Line, x, y, Pen, {}, {}});
    }

  private:
    TRect clip_;
};

inline std::ostream& operator<<(std::ostream& out, const CanvasOp& op) {
    static const char* const kKinds[] = {"Fill", "Move", "Line"};
    return out << kKinds[op.kind] << "(" << op.x << ", " << op.y << ")";
}

}  // namespace kinji
