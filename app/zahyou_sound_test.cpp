#include "app/zahyou_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "app/zahyou_curves.h"
#include "graph/test_frame.h"
#include "series/series.h"

namespace kinji {
namespace {

using TRow = std::optional<std::int32_t>;

TCurveTrace Flat(std::int32_t width, TRow row) {
    return {std::vector<TRow>(static_cast<std::size_t>(width), row)};
}

// A picture with no grid line of x on it, so that only the curves sound.
TSoundPicture Unclicked(const TCurveTrace* kansuu, const TCurveTrace* kinji, std::int32_t width) {
    return {.Kansuu = kansuu,
            .Kinji = kinji,
            .Width = width,
            .Height = 462,
            .GentenX = -100000,
            .Memori = 300000};
}

// The samples of frames [first, last) of one channel (0 left, 1 right) or of both summed (2).
std::vector<std::int32_t> Channel(const TSoundSamples& s, std::size_t first, std::size_t last,
                                  int channel) {
    std::vector<std::int32_t> out;
    for (std::size_t k = first; k < last; ++k) {
        const std::int32_t l = s[2 * k];
        const std::int32_t r = s[2 * k + 1];
        out.push_back(channel == 0 ? l : channel == 1 ? r : l + r);
    }
    return out;
}

// The frequency of a tone from the rising zero crossings of its samples.
double Frequency(const std::vector<std::int32_t>& x) {
    std::vector<std::size_t> rises;
    for (std::size_t k = 1; k < x.size(); ++k) {
        if (x[k - 1] < 0 && x[k] >= 0) rises.push_back(k);
    }
    if (rises.size() < 2) return 0;
    return static_cast<double>(SoundRate) * static_cast<double>(rises.size() - 1) /
           static_cast<double>(rises.back() - rises.front());
}

double Energy(const std::vector<std::int32_t>& x) {
    double sum = 0;
    for (const std::int32_t v : x) sum += static_cast<double>(v) * v;
    return sum;
}

std::int32_t Peak(const std::vector<std::int32_t>& x) {
    std::int32_t peak = 0;
    for (const std::int32_t v : x) peak = std::max(peak, std::abs(v));
    return peak;
}

// The frames of column c in a sweep of `total` frames over `width` columns.
std::pair<std::size_t, std::size_t> ColumnFrames(std::int32_t c, std::int32_t width,
                                                 std::size_t total) {
    return {total * static_cast<std::size_t>(c) / static_cast<std::size_t>(width),
            total * static_cast<std::size_t>(c + 1) / static_cast<std::size_t>(width)};
}

// The pitch runs from 220 Hz at the bottom row to 1760 Hz at the top, logarithmically, for
// either curve's timbre.
TEST(ZahyouSound, ThePitchFollowsTheRow) {
    struct Case {
        std::int32_t row;
        double hertz;
    };
    for (const Case c : {Case{461, 220.0}, Case{307, 440.0}, Case{230, 622.25}, Case{154, 880.0},
                         Case{0, 1760.0}}) {
        const TCurveTrace curve = Flat(10, c.row);
        for (const bool partialSum : {false, true}) {
            const TSoundPicture picture =
                partialSum ? Unclicked(nullptr, &curve, 10) : Unclicked(&curve, nullptr, 10);
            const TSoundSamples sound = PointSound(picture, 5, UsualVolume);
            ASSERT_EQ(sound.size(), std::size_t{SoundRate} * 3 / 10 * 2);
            const double hertz = Frequency(Channel(sound, 480, sound.size() / 2 - 480, 2));
            EXPECT_NEAR(hertz, c.hertz, c.hertz * 0.005) << "row " << c.row << " " << partialSum;
        }
    }
}

// What the window's picture of eˣ and its partial sum of index `kousuu` sounds, at graduation
// 100, slowest, against the function's alone: each column whether it sounds the same.
std::vector<bool> OneToneColumns(int kousuu, TestFrame& frame) {
    MakeKeisuu();
    KansuuNo = 3;
    Kousuu = static_cast<std::uint8_t>(kousuu);
    frame.ReadMemori();
    TKinjiMemo memo;
    const TDrawnSamples drawn = PlotKansuu(frame, frame.canvas);
    const TCurveTrace kansuu = TraceCurve(frame, frame.width, drawn.ys, drawn.pixels);
    const TCurveTrace kinji = KinjiTrace(frame, frame.width, memo);
    TSoundPicture both{&kansuu, &kinji, frame.width, frame.height, frame.GentenX, frame.Memori};
    TSoundPicture alone = both;
    alone.Kinji = nullptr;
    const TSoundSamples two = SweepSound(both, SlowestSweep, UsualVolume);
    const TSoundSamples one = SweepSound(alone, SlowestSweep, UsualVolume);
    std::vector<bool> same;
    for (std::int32_t c = 0; c < frame.width; ++c) {
        // The second half of a column, once a tone that stopped has died away.
        const auto [first, last] = ColumnFrames(c, frame.width, one.size() / 2);
        same.push_back(std::equal(one.begin() + static_cast<std::ptrdiff_t>(first + last),
                                  one.begin() + static_cast<std::ptrdiff_t>(2 * last),
                                  two.begin() + static_cast<std::ptrdiff_t>(first + last)));
    }
    return same;
}

// The bounds worked out for the agreement in words (x²/2 + x³/6 against one pixel) hold for the
// single tone, and at degree 50 it sounds over the area's left up to where eˣ leaves its top.
TEST(ZahyouSound, OneToneWhereTheCurvesAgreeTwoWhereTheyPart) {
    TestFrame frame;
    const std::vector<bool> first = OneToneColumns(1, frame);
    const auto x = [&frame](std::size_t c) {
        return static_cast<double>(static_cast<std::int32_t>(c) - frame.GentenX) / frame.Memori;
    };
    const auto origin = static_cast<std::size_t>(frame.GentenX);
    ASSERT_TRUE(first[origin]);
    std::size_t left = origin;
    while (left > 0 && first[left - 1]) --left;
    std::size_t right = origin;
    while (right + 1 < first.size() && first[right + 1]) ++right;
    EXPECT_GE(x(left), -0.22);
    EXPECT_LE(x(left), -0.13);
    EXPECT_GE(x(right), 0.13);
    EXPECT_LE(x(right), 0.20);
    // Both tones, clearly apart, at x = ±0.5.
    EXPECT_FALSE(first[origin - 50]);
    EXPECT_FALSE(first[origin + 50]);

    const std::vector<bool> fiftieth = OneToneColumns(50, frame);
    const auto top = static_cast<std::size_t>(frame.GentenX + 83);  // x = 0.83, below ln 2.31
    EXPECT_TRUE(
        std::all_of(fiftieth.begin() + 1, fiftieth.begin() + top + 1, [](bool b) { return b; }));
}

// A curve above or below the area, or with its pen lifted, is silent there; the tone comes back
// where the curve does.
TEST(ZahyouSound, SilenceOffTheArea) {
    for (const TRow off : {TRow{}, TRow{-1}, TRow{462}, TRow{100000}}) {
        std::vector<TRow> rows(20, off);
        std::fill(rows.begin() + 10, rows.end(), TRow{200});
        const TCurveTrace curve{rows};
        const TSoundSamples sound = SweepSound(Unclicked(&curve, nullptr, 20), MiddleSweep, 10);
        const std::size_t frames = sound.size() / 2;
        EXPECT_EQ(Peak(Channel(sound, 0, frames / 2, 2)), 0) << off.value_or(-999);
        EXPECT_GT(Peak(Channel(sound, frames / 2 + 240, frames, 2)), 1000) << off.value_or(-999);
    }
}

// A click at each grid line of x and a stronger one at x = 0, nothing between them.
TEST(ZahyouSound, ClicksAtTheGridLines) {
    const TSoundPicture grid{.Width = 300, .Height = 462, .GentenX = 100, .Memori = 50};
    const TSoundSamples sound = SweepSound(grid, MiddleSweep, UsualVolume);
    const std::size_t frames = sound.size() / 2;
    for (std::int32_t c = 0; c < 300; ++c) {
        const auto [first, last] = ColumnFrames(c, 300, frames);
        const std::int32_t peak = Peak(Channel(sound, first, last, 2));
        if (c % 50 != 0) {
            EXPECT_EQ(peak, 0) << c;
        } else if (c == 100) {
            EXPECT_GT(peak, 4000) << c;
        } else {
            EXPECT_GT(peak, 1000) << c;
            EXPECT_LT(peak, 2500) << c;
        }
    }
}

// Left to right in the time the speed gives, at the volume set; also over as many columns as the
// window's area has, each shorter than a tone's fade.
TEST(ZahyouSound, TheSweepMovesFromLeftToRight) {
    const TCurveTrace curve = Flat(1020, 231);
    const TSoundPicture picture = Unclicked(&curve, nullptr, 1020);
    for (const int speed : {SlowestSweep, MiddleSweep, FastestSweep}) {
        const TSoundSamples sound = SweepSound(picture, speed, UsualVolume);
        const std::size_t frames = sound.size() / 2;
        EXPECT_EQ(frames, std::size_t{SoundRate} * 20 / static_cast<std::size_t>(speed));
        // It dies away at its end instead of breaking off.
        EXPECT_LT(Peak(Channel(sound, frames - 8, frames, 2)), 300) << speed;
        const std::size_t tenth = frames / 10;
        EXPECT_GT(Energy(Channel(sound, 0, tenth, 0)), 4 * Energy(Channel(sound, 0, tenth, 1)));
        EXPECT_GT(Energy(Channel(sound, frames - tenth, frames, 1)),
                  4 * Energy(Channel(sound, frames - tenth, frames, 0)));
    }
    EXPECT_EQ(Peak(Channel(SweepSound(picture, MiddleSweep, 0), 0, 1000, 2)), 0);
    EXPECT_LT(Peak(Channel(SweepSound(picture, MiddleSweep, 3), 0, 192000, 2)),
              Peak(Channel(SweepSound(picture, MiddleSweep, 6), 0, 192000, 2)));
    EXPECT_TRUE(SweepSound(Unclicked(&curve, nullptr, 0), MiddleSweep, UsualVolume).empty());
}

}  // namespace
}  // namespace kinji
