#pragma once

// Test support: a canvas that records every operation with the pen and brush it ran with, and
// for a point the exact position it was rounded from (the pixel itself when none was given).

#include <cstdint>
#include <iterator>
#include <ostream>
#include <vector>

#include "graph/canvas.h"

namespace kinji {

struct CanvasOp {
    enum Kind { Fill, Move, Line } kind;
    std::int32_t x = 0;
    std::int32_t y = 0;
    TPen pen;
    TRect rect;           // Fill only
    Rgb brush;            // Fill only
    ExactPosition exact;  // Move and Line only
    friend bool operator==(const CanvasOp&, const CanvasOp&) = default;
};

class RecordingCanvas : public Canvas {
  public:
    explicit RecordingCanvas(TRect clip = {0, 0, 1020, 462}) : clip_(clip) {}

    std::vector<CanvasOp> ops;

    TRect ClipRect() const override { return clip_; }
    void FillRect(const TRect& rect) override {
        ops.push_back({CanvasOp::Fill, 0, 0, Pen, rect, Brush.Color, {}});
    }
    void MoveTo(std::int32_t x, std::int32_t y) override { MoveToExact(x, y, {x * 1.0, y * 1.0}); }
    void LineTo(std::int32_t x, std::int32_t y) override { LineToExact(x, y, {x * 1.0, y * 1.0}); }
    void MoveToExact(std::int32_t x, std::int32_t y, ExactPosition exact) override {
        ops.push_back({CanvasOp::Move, x, y, Pen, {}, {}, exact});
    }
    void LineToExact(std::int32_t x, std::int32_t y, ExactPosition exact) override {
        ops.push_back({CanvasOp::Line, x, y, Pen, {}, {}, exact});
    }

    // The kept picture is its operations since the last fill; putting it back records them again.
    void KeepLayer() override {
        auto fill = ops.rbegin();
        while (fill != ops.rend() && fill->kind != CanvasOp::Fill) ++fill;
        layer_ = {fill == ops.rend() ? ops.begin() : std::prev(fill.base()), ops.end()};
        layerPen_ = Pen;
        layerBrush_ = Brush;
        ++kept;
    }
    bool RestoreLayer() override {
        if (layer_.empty()) return false;
        ops.insert(ops.end(), layer_.begin(), layer_.end());
        Pen = layerPen_;
        Brush = layerBrush_;
        ++restored;
        return true;
    }
    int kept = 0;
    int restored = 0;

  private:
    TRect clip_;
    std::vector<CanvasOp> layer_;
    TPen layerPen_;
    TBrush layerBrush_;
};

inline std::ostream& operator<<(std::ostream& out, const CanvasOp& op) {
    static const char* const kKinds[] = {"Fill", "Move", "Line"};
    return out << kKinds[op.kind] << "(" << op.x << ", " << op.y << ")";
}

}  // namespace kinji
