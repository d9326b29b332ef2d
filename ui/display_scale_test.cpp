// The graph area at the screen's device pixel ratio. These tests run in the ordinary window
// tests (ratio 1) and once more with QT_SCALE_FACTOR=2, where the area's bitmap is 2040 x 924
// device pixels.

#include <gtest/gtest.h>

#include <QPixmap>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/form_fixture.h"

namespace kinji {
namespace {

class DisplayScale : public FormFixture {
  protected:
    double Ratio() const { return form->ImageZahyou->devicePixelRatioF(); }

    // The device pixel of a logical position at a ratio.
    static int Device(int logical, double ratio) {
        return static_cast<int>(std::nearbyint(logical * ratio));
    }
    static QSize DeviceSize(double ratio) {
        return {static_cast<int>(std::ceil(1020 * ratio)),
                static_cast<int>(std::ceil(462 * ratio))};
    }

    // What the area shows, as drawn by its paint event.
    QImage Shown() const {
        return form->ImageZahyou->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The columns of the picture that hold a silver pixel between the grid lines at rows 31 and
    // 131: the upright grid lines.
    static std::vector<int> SilverColumns(const QImage& picture, double ratio) {
        std::vector<int> columns;
        for (int x = 0; x < picture.width(); ++x) {
            for (int y = Device(40, ratio); y < Device(120, ratio); ++y) {
                if (picture.pixel(x, y) == kSilver) {
                    columns.push_back(x);
                    break;
                }
            }
        }
        return columns;
    }

    // Only the grid, as while the origin follows the pointer, here at the centre.
    void DrawGridOnly() {
        form->Form.ImageZahyouMouseMove(510, 231);
        ASSERT_EQ(form->Form.GentenX, 510);
        ASSERT_EQ(Count(Picture(), kBlue), 0);
    }
};

// Under QT_SCALE_FACTOR the area draws at that ratio; its bitmap holds only the pens' colours and
// white, and is shown pixel for pixel.
TEST_F(DisplayScale, TheAreaDrawsAtTheScreensRatioAndShowsItPixelForPixel) {
    const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (!factor.isEmpty()) {
        EXPECT_EQ(Ratio(), factor.toDouble());
    }
    const QImage picture = Picture();
    EXPECT_EQ(picture.devicePixelRatio(), Ratio());
    EXPECT_EQ(picture.size(), DeviceSize(Ratio()));
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y));
    }
    EXPECT_EQ(colours, (QSet<QRgb>{kWhite, kSilver, kBlack, kBlue, kRed}));

    const QImage shown = Shown();
    ASSERT_EQ(shown.size(), picture.size());
    EXPECT_EQ(shown, picture.convertToFormat(QImage::Format_RGB32));
}

// Grid lines lie the graduation times the ratio apart, as fine dotted lines one device pixel
// wide; the axes are about the ratio wide.
TEST_F(DisplayScale, GridLinesLieTheGraduationTimesTheRatioApart) {
    DrawGridOnly();
    const double ratio = Ratio();
    const QImage picture = Picture();
    std::vector<int> expected;
    for (int x = 10; x < 1020; x += 100) {
        if (x != 510) expected.push_back(Device(x, ratio));  // the y axis covers its grid line
    }
    EXPECT_EQ(SilverColumns(picture, ratio), expected);
    for (std::size_t k = 1; k < expected.size(); ++k) {
        const int gap = expected[k] - expected[k - 1];
        EXPECT_EQ(gap, k == 5 ? 2 * Device(100, ratio) : Device(100, ratio)) << k;
    }
    // Along a grid line, between the horizontal ones, set and blank pixels alternate.
    const int column = Device(610, ratio);
    for (int y = Device(40, ratio); y < Device(120, ratio); ++y) {
        ASSERT_NE(picture.pixel(column, y) == kSilver, picture.pixel(column, y + 1) == kSilver)
            << y;
        ASSERT_EQ(picture.pixel(column + 1, y), kWhite) << y;
    }
    // The y axis, at column 510: as many black columns as a pen of width 1 is device pixels wide.
    int black = 0;
    for (int x = 0; x < picture.width(); ++x)
        black += picture.pixel(x, Device(100, ratio)) == kBlack;
    EXPECT_EQ(black, std::max(1, static_cast<int>(std::lround(ratio))));
}

// When the ratio changes (the window moves to another screen), the area shows the same picture
// at the new ratio with no command run again; back at the first ratio it is the first bitmap.
TEST_F(DisplayScale, AChangeOfRatioRedrawsTheSamePicture) {
    Click(form->ButtonByouga);
    const double ratio = Ratio();
    const QImage before = Picture();
    const QString label = form->LabelKousuu->text();
    const int position = form->Form.UpDownKousuu.Position();

    // As if on a screen of another ratio.
    const double other = ratio == 2 ? 1.5 : 2;
    ImageCanvas& canvas = form->ImageZahyou->Canvas();
    canvas.SetRatio(other);
    const QImage there = Picture();
    EXPECT_EQ(there.size(), DeviceSize(other));
    EXPECT_EQ(there.devicePixelRatio(), other);
    EXPECT_EQ(there.pixel(Device(560, other), Device(56, other)), kRed);    // 1 + x + x^2 at 0.5
    EXPECT_EQ(there.pixel(Device(410, other), Device(181, other)), kBlue);  // 1/(1-x) at -1
    std::vector<int> grid;
    for (int x = 10; x < 1020; x += 100) {
        if (x != 510) grid.push_back(Device(x, other));
    }
    EXPECT_EQ(SilverColumns(there, other), grid);

    // Painting at the area's own ratio draws it again there.
    const QImage shown = Shown();
    EXPECT_EQ(canvas.Ratio(), ratio);
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(shown, before.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(form->LabelKousuu->text(), label);
    EXPECT_EQ(form->Form.UpDownKousuu.Position(), position);
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
}

}  // namespace
}  // namespace kinji
