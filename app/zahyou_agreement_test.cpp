#include "app/zahyou_agreement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/zahyou_curves.h"
#include "graph/test_frame.h"
#include "series/series.h"

namespace kinji {
namespace {

// The stretches of the window's picture of function `kansuu` and its partial sum of index
// `kousuu`, at the start-up's origin and graduation 100.
std::vector<TStretch> PictureStretches(int kansuu, int kousuu, TestFrame& frame) {
    MakeKeisuu();
    KansuuNo = static_cast<std::uint8_t>(kansuu);
    Kousuu = static_cast<std::uint8_t>(kousuu);
    frame.ReadMemori();
    TKinjiMemo memo;
    const TDrawnSamples drawn = PlotKansuu(frame, frame.canvas);
    return AgreeingStretches(TraceCurve(frame, frame.width, drawn.ys, drawn.pixels),
                             KinjiTrace(frame, frame.width, memo), frame.height);
}

double ColumnX(std::int32_t column, const TestFrame& frame) {
    return static_cast<double>(column - frame.GentenX) / frame.Memori;
}

// eˣ - (1 + x) is about x²/2 + x³/6: under one pixel (0.01 units, |x| below about 0.137 to the
// right and 0.145 to the left) the rounded rows differ by at most one, from two pixels (0.02,
// beyond 0.19 and 0.21) by more.
TEST(ZahyouAgreement, TheStretchGrowsAsTheDegreeSteps) {
    TestFrame frame;
    const auto first = PictureStretches(3, 1, frame);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_GE(ColumnX(first[0].First, frame), -0.22);
    EXPECT_LE(ColumnX(first[0].First, frame), -0.14);
    EXPECT_GE(ColumnX(first[0].Last, frame), 0.13);
    EXPECT_LE(ColumnX(first[0].Last, frame), 0.20);
    // At degree 50 they agree from the area's left edge to where eˣ leaves its top, at
    // x = ln 2.31 = 0.837.
    const auto fiftieth = PictureStretches(3, 50, frame);
    ASSERT_EQ(fiftieth.size(), 1u);
    EXPECT_EQ(fiftieth[0].First, 0);
    EXPECT_NEAR(ColumnX(fiftieth[0].Last, frame), 0.837, 0.02);
}

TEST(ZahyouAgreement, ColumnsOffTheAreaOrWithoutACurveAgreeNowhere) {
    const auto trace = [](std::vector<std::optional<std::int32_t>> rows) {
        return TCurveTrace{std::move(rows)};
    };
    const TCurveTrace kansuu = trace({5, 5, 5, -1, 9, std::nullopt, 3, 3, 460, 461});
    const TCurveTrace kinji = trace({4, 7, 6, -1, 9, 2, std::nullopt, 4, 461, 462});
    const std::vector<TStretch> expected{{0, 0}, {2, 2}, {4, 4}, {7, 8}};
    EXPECT_EQ(AgreeingStretches(kansuu, kinji, 462), expected);
    EXPECT_EQ(AgreementSentence({}, 510, 100),
              "近似多項式は関数と 1 ドット以内で重なっていません。");
}

// The sentence tells stretches with at most four columns between them as one, so that it stays
// short where the rows part by a pixel now and then; a wider gap is told.
TEST(ZahyouAgreement, TheSentenceJoinsStretchesAFewColumnsApart) {
    const std::vector<TStretch> stretches{{0, 0}, {2, 2}, {4, 4}, {7, 8}, {13, 20}, {26, 26}};
    EXPECT_EQ(
        AgreementSentence(stretches, 4, 100),
        "近似多項式は x が マイナス 0.04 から 0.16 まで、x が 0.22 で関数と 1 ドット以内で重なって"
        "います。");
    // sin and cos at index 5 agree in a dozen stretches a column or two apart on each side.
    TestFrame frame;
    for (const int kansuu : {5, 6}) {
        const std::vector<TStretch> agreeing = PictureStretches(kansuu, 5, frame);
        EXPECT_GE(agreeing.size(), 12u) << kansuu;
        const std::string told = AgreementSentence(agreeing, frame.GentenX, frame.Memori);
        std::size_t pieces = 0;
        for (std::size_t at = told.find("x が"); at != std::string::npos;
             at = told.find("x が", at + 1)) {
            ++pieces;
        }
        EXPECT_GE(pieces, 1u) << told;
        EXPECT_LE(pieces, 4u) << told;
    }
}

}  // namespace
}  // namespace kinji
