// The bitmap canvas at device pixel ratios other than 1: where ink lands, how wide pens are, and
// drawing the same picture again at another ratio.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>
#include <vector>

#include "app/zahyou_curves.h"
#include "graph/test_frame.h"
#include "raster/image_canvas.h"
#include "raster/stroke_reference.h"
#include "raster/test_colours.h"
#include "series/series.h"

namespace kinji {
namespace {

constexpr double kRatios[] = {1, 1.25, 1.5, 2, 3};

// The picture a canvas of this logical size should hold at this ratio, worked out pixel by pixel
// from the rules: a point lands on the device pixel nearest to its exact position times the
// ratio (ties to even); a pen w wide is round(w * ratio) device pixels wide, a dotted thin line
// one device pixel with every second one set; a wide stroke covers the pixels whose centres lie
// closer than half its width to the segment through the centres (odd widths) or the top-left
// corners (even widths) of its end pixels.
class Reference {
  public:
    Reference(PixelSize size, double ratio)
        : ratio_(ratio),
          image_({static_cast<std::int32_t>(std::ceil(size.width * ratio - 1e-9)),
                  static_cast<std::int32_t>(std::ceil(size.height * ratio - 1e-9))},
                 kWhite) {}

    const PixelImage& Image() const { return image_; }

    std::int64_t Device(double exact) const {
        return static_cast<std::int64_t>(std::nearbyint(exact * ratio_));
    }
    int Width(int w) const { return std::max(1, static_cast<int>(std::lround(w * ratio_))); }

    // A level line at row y (logical) from column x0 to x1, solid (thickness as a pen of width
    // 1) or dotted.
    void LevelLine(double x0, double x1, double y, bool dotted, Pixel32 colour) {
        const std::int64_t from = Device(x0);
        const std::int64_t to = Device(x1);
        const int width = dotted ? 1 : Width(1);
        const std::int64_t top = Device(y) - width / 2;
        for (std::int64_t row = top; row < top + width; ++row) {
            for (int column = 0; column < image_.Width(); ++column) {
                const bool along = column >= std::min(from, to) && column <= std::max(from, to);
                if (along && (!dotted || (column - from) % 2 == 0)) Set(column, row, colour);
            }
        }
    }

    void Stroke(ExactPosition a, ExactPosition b, int penWidth, Pixel32 colour) {
        const int width = Width(penWidth);
        const double o = width % 2 == 1 ? 0.5 : 0.0;
        const double ax = Device(a.x) + o, ay = Device(a.y) + o;
        const double bx = Device(b.x) + o, by = Device(b.y) + o;
        // Every pixel within the stroke's reach.
        const auto from = [&](double u, double v, int size) {
            return std::clamp(static_cast<int>(std::min(u, v)) - width, 0, size);
        };
        const auto to = [&](double u, double v, int size) {
            return std::clamp(static_cast<int>(std::max(u, v)) + width, 0, size);
        };
        for (int py = from(ay, by, image_.Height()); py < to(ay, by, image_.Height()); ++py) {
            for (int px = from(ax, bx, image_.Width()); px < to(ax, bx, image_.Width()); ++px) {
                if (Covered(px, py, ax, ay, bx, by, width)) Set(px, py, colour);
            }
        }
    }

  private:
    void Set(std::int64_t column, std::int64_t row, Pixel32 colour) {
        if (row >= 0 && row < image_.Height() && column >= 0 && column < image_.Width()) {
            image_.Row(row)[column] = colour;
        }
    }

    double ratio_;
    PixelImage image_;
};

// A point as the frame hands it over: the exact position and the pixel it rounds to (ties to
// even).
struct Sample {
    ExactPosition exact;
    std::int32_t X() const { return static_cast<std::int32_t>(std::nearbyint(exact.x)); }
    std::int32_t Y() const { return static_cast<std::int32_t>(std::nearbyint(exact.y)); }
};

// A wavy curve of short steps, with some points exactly halfway between pixels.
std::vector<Sample> Curve(double phase) {
    std::vector<Sample> samples;
    for (int k = 0; k <= 150; ++k) {
        samples.push_back({{4 + k * 0.37, 40 + 25 * std::sin(k * 0.09 + phase)}});
    }
    samples.push_back({{70.5, 10.5}});
    samples.push_back({{71.5, 11.5}});
    samples.push_back({{72.5, 20.0}});
    return samples;
}

TEST(ImageCanvasRatio, InkLandsWhereTheRulesSay) {
    const PixelSize size{120, 80};
    for (const double ratio : kRatios) {
        ImageCanvas canvas(size, ratio);
        Reference reference(size, ratio);

        canvas.Brush.Color = clWhite;
        canvas.FillRect(canvas.ClipRect());
        canvas.Pen = {clSilver, 1, PenStyle::psDot, PenMode::pmCopy};
        canvas.MoveTo(-5, 20);
        canvas.LineTo(125, 20);
        reference.LevelLine(-5, 125, 20, true, kSilver);
        canvas.Pen = {clBlack, 1, PenStyle::psSolid, PenMode::pmCopy};
        canvas.MoveTo(-7, 60);
        canvas.LineTo(130, 60);
        reference.LevelLine(-7, 130, 60, false, kBlack);

        for (const auto& [phase, width, colour] :
             {std::tuple{0.0, 3, kBlue}, std::tuple{1.0, 2, kRed}}) {
            canvas.Pen = {width == 3 ? clBlue : clRed, width, PenStyle::psSolid, PenMode::pmCopy};
            const std::vector<Sample> curve = Curve(phase);
            canvas.MoveToExact(curve[0].X(), curve[0].Y(), curve[0].exact);
            for (std::size_t k = 1; k < curve.size(); ++k) {
                canvas.LineToExact(curve[k].X(), curve[k].Y(), curve[k].exact);
                reference.Stroke(curve[k - 1].exact, curve[k].exact, width, colour);
            }
        }

        const PixelImage& image = canvas.Image();
        EXPECT_EQ(canvas.Ratio(), ratio);
        ASSERT_EQ(image.Size(), reference.Image().Size()) << ratio;
        EXPECT_EQ(image.Size(), (PixelSize{static_cast<int>(std::ceil(120 * ratio)),
                                           static_cast<int>(std::ceil(80 * ratio))}));
        int mismatches = 0;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                mismatches += image.Pixel(x, y) != reference.Image().Pixel(x, y);
            }
        }
        EXPECT_EQ(mismatches, 0) << "ratio " << ratio;
    }
}

// At ratio 1 a point lands on the very pixel the frame rounded it to: halfway between two, and
// also where the frame's wider arithmetic lay just past halfway while the exact position it
// hands over, a double, lies on it.
TEST(ImageCanvasRatio, AtRatioOneThePixelIsTheCallers) {
    struct Point {
        ExactPosition exact;
        std::int32_t x, y;
    };
    const Point points[] = {
        {{10.5, 10.5}, 10, 10}, {{11.5, 13.5}, 12, 14}, {{20.5, 12.4999}, 20, 12},
        {{25.5, 30.5}, 26, 31},  // the frame's values were 25.5 + 2^-60 and 30.5 + 2^-60
        {{30.0, 30.0}, 30, 30},
    };
    ImageCanvas exact(PixelSize{60, 40});
    ImageCanvas pixels(PixelSize{60, 40});
    for (ImageCanvas* canvas : {&exact, &pixels}) {
        canvas->Pen.Color = clRed;
        canvas->Pen.Width = 3;
    }
    exact.MoveToExact(points[0].x, points[0].y, points[0].exact);
    pixels.MoveTo(points[0].x, points[0].y);
    for (const Point& p : points) {
        exact.LineToExact(p.x, p.y, p.exact);
        pixels.LineTo(p.x, p.y);
    }
    EXPECT_EQ(exact.Image(), pixels.Image());
    EXPECT_EQ(exact.Image().Pixel(10, 10), kRed);
    EXPECT_EQ(exact.Image().Pixel(11, 8), kWhite);  // nothing above row 9
    EXPECT_EQ(exact.Image().Pixel(27, 32), kRed);   // 3 wide around (26, 31), not (25, 30)
}

// The frame of the window's graph area on a canvas at a ratio.
struct ScaledFrame : LayoutFrame<ImageCanvas> {
    explicit ScaledFrame(double ratio) : LayoutFrame(PixelSize{1020, 462}, ratio) {}

    // What a press of the Draw button draws at index 50 for 1/(1-x).
    void DrawPress() {
        DrawZahyou();
        PlotKansuu(*this, canvas);
        PlotKinji(*this, canvas);
    }
};

class ImageCanvasRatioChange : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeKeisuu();
        KansuuNo = 1;
        Kousuu = KousuuMax;
    }
};

// A change of ratio shows what drawing at the new ratio from the start would have shown, and
// back at the first ratio the first bitmap; what a fill of the whole canvas covered plays no
// part.
TEST_F(ImageCanvasRatioChange, DrawsTheSamePictureAsDrawingAtTheNewRatio) {
    ScaledFrame frame(1);
    frame.DrawZahyou();
    frame.canvas.Pen.Width = 3;
    frame.DrawGraph<KansuuValue>(300, -1, 1);  // covered by the next picture's fill
    frame.DrawPress();
    const PixelImage atOne = frame.canvas.Image();

    for (const double ratio : {2.0, 1.5, 1.25, 3.0}) {
        ScaledFrame direct(ratio);
        direct.DrawPress();
        frame.canvas.SetRatio(ratio);
        EXPECT_EQ(frame.canvas.Ratio(), ratio);
        EXPECT_EQ(frame.canvas.Image(), direct.canvas.Image()) << ratio;
        EXPECT_EQ(frame.canvas.ClipRect(), (TRect{0, 0, 1020, 462}));
    }
    frame.canvas.SetRatio(1);
    EXPECT_EQ(frame.canvas.Image(), atOne);
}

// A line drawn after a fill of the whole canvas starts where the pen was before the fill, also
// when it is drawn again at another ratio.
TEST(ImageCanvasRatio, ALineAfterAFillStartsAtThePenPositionBeforeIt) {
    const auto draw = [](ImageCanvas& canvas) {
        canvas.Pen.Color = clBlue;
        canvas.Pen.Width = 2;
        canvas.MoveToExact(10, 10, {10.4, 9.7});
        canvas.FillRect(canvas.ClipRect());
        canvas.LineTo(70, 30);
    };
    ImageCanvas canvas(PixelSize{80, 40}, 1);
    draw(canvas);
    EXPECT_EQ(canvas.Image().Pixel(10, 10), kBlue);
    canvas.SetRatio(2);
    ImageCanvas direct(PixelSize{80, 40}, 2);
    draw(direct);
    EXPECT_EQ(canvas.Image(), direct.Image());
    EXPECT_EQ(canvas.Image().Pixel(21, 19), kBlue);
}

// Far more steps than a picture takes, with no fill of the whole canvas: the canvas keeps the
// bitmap as it was instead of the oldest steps. Fills of whole logical pixels scale exactly, so
// the picture after a change of ratio is still the one drawn at that ratio from the start.
TEST(ImageCanvasRatio, FarMoreStepsThanAPictureStillChangeRatio) {
    const PixelSize size{300, 260};
    const auto draw = [](ImageCanvas& canvas) {
        for (int i = 0; i < 70000; ++i) {
            canvas.Brush.Color = i % 3 == 0 ? clBlue : i % 3 == 1 ? clRed : clSilver;
            const std::int32_t x = i % 280;
            const std::int32_t y = (i / 280) % 250;
            canvas.FillRect({x, y, x + 1, y + 1});
        }
        canvas.Pen.Color = clBlack;
        canvas.Pen.Width = 3;
        canvas.MoveToExact(10, 250, {10.3, 250.2});
        canvas.LineToExact(290, 5, {289.6, 4.7});
    };
    ImageCanvas canvas(size, 1);
    draw(canvas);
    ImageCanvas direct(size, 2);
    draw(direct);
    canvas.SetRatio(2);
    EXPECT_EQ(canvas.Image(), direct.Image());
}

// Ends far outside the area, beyond the 32-bit range once scaled, are clipped correctly.
TEST(ImageCanvasRatio, FarEndsAreClippedAtEveryRatio) {
    for (const double ratio : kRatios) {
        ImageCanvas canvas(PixelSize{1020, 462}, ratio);
        canvas.Pen.Color = clRed;
        canvas.Pen.Width = 3;
        canvas.MoveTo(505, INT_MIN + 10);
        canvas.LineTo(505, 300);
        canvas.LineTo(INT_MAX - 10, 300);
        canvas.Pen = {clSilver, 1, PenStyle::psDot, PenMode::pmCopy};
        canvas.MoveTo(700, INT_MAX);
        canvas.LineTo(700, INT_MIN);
        const PixelImage& image = canvas.Image();
        const int column = static_cast<int>(std::nearbyint(505 * ratio));
        const int row = static_cast<int>(std::nearbyint(300 * ratio));
        for (const int y : {0, row / 2, row - 1}) EXPECT_EQ(image.Pixel(column, y), kRed) << y;
        for (const int x : {column + 1, image.Width() / 2, image.Width() - 1}) {
            EXPECT_EQ(image.Pixel(x, row), kRed) << x;
        }
        const int four = static_cast<int>(4 * ratio);
        EXPECT_EQ(image.Pixel(column - four, row + four), kWhite);
        // The dotted line, above the red one: one device pixel wide, every second pixel set.
        const int dotted = static_cast<int>(std::nearbyint(700 * ratio));
        for (int y = 0; y + 1 < row - four; ++y) {
            ASSERT_NE(image.Pixel(dotted, y) == kSilver, image.Pixel(dotted, y + 1) == kSilver)
                << ratio << " " << y;
            ASSERT_EQ(image.Pixel(dotted - 1, y), kWhite) << ratio << " " << y;
            ASSERT_EQ(image.Pixel(dotted + 1, y), kWhite) << ratio << " " << y;
        }
    }
}

}  // namespace
}  // namespace kinji
