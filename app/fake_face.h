#pragma once

// Test support: the window on a face with no toolkit. Its canvas records every drawing operation;
// the face records the failures it was asked to show and where it was asked to put the pointer.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/form_main.h"
#include "graph/recording_canvas.h"

namespace kinji {

class FakeFace : public TFormFace {
  public:
    RecordingCanvas canvas;
    std::int32_t width = 1020;
    std::int32_t height = 462;
    std::vector<std::string> failures;
    // How many operations the canvas held when each failure was shown.
    std::vector<std::size_t> opsAtFailure;
    std::optional<std::pair<std::int32_t, std::int32_t>> pointer;
    int pictures = 0;
    bool closed = false;

    Canvas& ZahyouCanvas() override { return canvas; }
    std::int32_t ZahyouWidth() const override { return width; }
    std::int32_t ZahyouHeight() const override { return height; }
    void PlacePointer(std::int32_t x, std::int32_t y) override { pointer = {x, y}; }
    void ShowPicture() override { ++pictures; }
    void ShowFailure(const std::string& text) override {
        failures.push_back(text);
        opsAtFailure.push_back(canvas.ops.size());
    }
    void Close() override { closed = true; }
};

// A fresh window after its start-up.
class FormTest : public ::testing::Test {
  protected:
    void SetUp() override { form.FormCreate(); }

    // What the area shows: the operations since the last fill.
    std::vector<CanvasOp> Picture() const {
        const auto& ops = face.canvas.ops;
        const auto fill = std::find_if(
            ops.rbegin(), ops.rend(), [](const CanvasOp& op) { return op.kind == CanvasOp::Fill; });
        return {fill.base(), ops.end()};
    }

    // The strokes of the picture drawn with a pen of this colour.
    std::vector<CanvasOp> Strokes(Rgb colour) const {
        std::vector<CanvasOp> strokes;
        for (const CanvasOp& op : Picture()) {
            if (op.kind == CanvasOp::Line && op.pen.Color == colour) strokes.push_back(op);
        }
        return strokes;
    }

    void Pick(int index) { form.ComboBoxKansuu.Picked(index); }
    void SetGraduation(std::string text) { form.EditOne.Typed(std::move(text)); }

    FakeFace face;
    TFormMain form{face};
    const std::string kRangeError = "範囲チェックエラー.";
};

}  // namespace kinji
