#include "app/zahyou_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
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
            .GentenY = 100000,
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

// The loudest of frames [first, last), both channels together: the same wherever it is panned.
std::int32_t Loudest(const TSoundSamples& s, std::size_t first, std::size_t last) {
    double loudest = 0;
    for (std::size_t k = first; k < last; ++k) {
        const double l = s[2 * k];
        const double r = s[2 * k + 1];
        loudest = std::max(loudest, std::sqrt(l * l + r * r));
    }
    return static_cast<std::int32_t>(loudest);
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
// either curve's timbre; the two timbres are as loud as each other.
TEST(ZahyouSound, ThePitchFollowsTheRow) {
    struct Case {
        std::int32_t row;
        double hertz;
    };
    for (const Case c : {Case{461, 220.0}, Case{307, 440.0}, Case{230, 622.25}, Case{154, 880.0},
                         Case{0, 1760.0}}) {
        const TCurveTrace curve = Flat(10, c.row);
        std::vector<double> energies;
        for (const bool partialSum : {false, true}) {
            const TSoundPicture picture =
                partialSum ? Unclicked(nullptr, &curve, 10) : Unclicked(&curve, nullptr, 10);
            const TSoundSamples sound = PointSound(picture, 5, UsualVolume);
            ASSERT_EQ(sound.size(), std::size_t{SoundRate} * 3 / 10 * 2);
            const std::vector<std::int32_t> held = Channel(sound, 480, sound.size() / 2 - 480, 2);
            EXPECT_NEAR(Frequency(held), c.hertz, c.hertz * 0.005)
                << "row " << c.row << " " << partialSum;
            energies.push_back(Energy(held));
        }
        // Within 0.2 dB.
        EXPECT_NEAR(energies[1] / energies[0], 1.0, 0.05) << "row " << c.row;
    }
}

// What the window's picture of eˣ and its partial sum of index `kousuu` sounds, at graduation
// 100, slowest, against the same picture with the partial sum laid on the function: each column
// whether it sounds the same, as the chord of two curves that agree.
std::vector<bool> ChordColumns(int kousuu, TestFrame& frame) {
    MakeKeisuu();
    KansuuNo = 3;
    Kousuu = static_cast<std::uint8_t>(kousuu);
    frame.ReadMemori();
    TKinjiMemo memo;
    const TDrawnSamples drawn = PlotKansuu(frame, frame.canvas);
    const TCurveTrace kansuu = TraceCurve(frame, frame.width, drawn.ys, drawn.pixels);
    const TCurveTrace kinji = KinjiTrace(frame, frame.width, memo);
    const TSoundPicture both = SoundPictureOf(frame, &kansuu, &kinji, frame.width, frame.height);
    TSoundPicture laid = both;
    laid.Kinji = &kansuu;
    const TSoundSamples two = SweepSound(both, SlowestSweep, UsualVolume);
    const TSoundSamples one = SweepSound(laid, SlowestSweep, UsualVolume);
    std::vector<bool> same;
    for (std::int32_t c = 0; c < frame.width; ++c) {
        // The second half of a column, once a voice that stopped has died away.
        const auto [first, last] = ColumnFrames(c, frame.width, one.size() / 2);
        same.push_back(std::equal(one.begin() + static_cast<std::ptrdiff_t>(first + last),
                                  one.begin() + static_cast<std::ptrdiff_t>(2 * last),
                                  two.begin() + static_cast<std::ptrdiff_t>(first + last)));
    }
    return same;
}

// The bounds worked out for the agreement in words (x²/2 + x³/6 against one pixel) hold for the
// chord, and at degree 50 it sounds over the area's left up to where eˣ leaves its top.
TEST(ZahyouSound, AChordWhereTheCurvesAgree) {
    TestFrame frame;
    const std::vector<bool> first = ChordColumns(1, frame);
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

    const std::vector<bool> fiftieth = ChordColumns(50, frame);
    const auto top = static_cast<std::size_t>(frame.GentenX + 83);  // x = 0.83, below ln 2.31
    EXPECT_TRUE(
        std::all_of(fiftieth.begin() + 1, fiftieth.begin() + top + 1, [](bool b) { return b; }));
}

// Each way the partial sum can lie at a point beside the function sounds apart from every other:
// agreeing, apart, above or below the area, and not drawn; with its pen lifted it is silent, as
// if not drawn. Where it has left the area the pupil hears neither the chord nor the lone tone.
TEST(ZahyouSound, EachWayTheCurvesLieSoundsApart) {
    const TCurveTrace kansuu = Flat(10, 200);
    const std::vector<std::pair<std::string, TRow>> kinjis = {
        {"agreeing", 201}, {"apart", 150}, {"above", -5}, {"below", 470}, {"lifted", TRow{}}};
    std::vector<TCurveTrace> traces;
    traces.reserve(kinjis.size());
    std::vector<std::pair<std::string, TSoundSamples>> sounds = {
        {"not drawn", PointSound(Unclicked(&kansuu, nullptr, 10), 5, LoudestSound)}};
    for (const auto& [name, row] : kinjis) {
        traces.push_back(Flat(10, row));
        sounds.emplace_back(name,
                            PointSound(Unclicked(&kansuu, &traces.back(), 10), 5, LoudestSound));
    }
    for (std::size_t a = 0; a < sounds.size(); ++a) {
        for (std::size_t b = a + 1; b < sounds.size(); ++b) {
            const bool silent = sounds[a].first == "not drawn" && sounds[b].first == "lifted";
            EXPECT_EQ(sounds[a].second == sounds[b].second, silent)
                << sounds[a].first << " against " << sounds[b].first;
        }
    }
}

// A curve above or below the area pulses at the pitch of the edge it has gone past, 40 ms of
// every 100, in either timbre; with its pen lifted it is silent; its tone comes back, steady,
// where the curve does.
TEST(ZahyouSound, ACurveOffTheAreaPulsesAtItsEdge) {
    struct Case {
        TRow off;
        double hertz;
    };
    for (const Case c : {Case{-1, 1760.0}, Case{-100000, 1760.0}, Case{462, 220.0},
                         Case{100000, 220.0}, Case{TRow{}, 0}}) {
        for (const bool partialSum : {false, true}) {
            const TCurveTrace curve = Flat(10, c.off);
            const TSoundPicture picture =
                partialSum ? Unclicked(nullptr, &curve, 10) : Unclicked(&curve, nullptr, 10);
            const TSoundSamples sound = PointSound(picture, 5, LoudestSound);
            const std::string label =
                std::to_string(c.off.value_or(-999)) + (partialSum ? " partial sum" : "");
            if (!c.off) {
                EXPECT_EQ(Peak(Channel(sound, 0, sound.size() / 2, 2)), 0) << label;
                continue;
            }
            // On from 5 to 35 ms and from 105 to 135 ms, off from 50 to 95 ms.
            for (const std::size_t from : {240, 5040}) {
                EXPECT_NEAR(Frequency(Channel(sound, from, from + 1440, 2)), c.hertz,
                            c.hertz * 0.02)
                    << label << " from frame " << from;
            }
            EXPECT_EQ(Peak(Channel(sound, 2400, 4560, 2)), 0) << label;
        }
    }
    std::vector<TRow> rows(20, TRow{-1});
    std::fill(rows.begin() + 10, rows.end(), TRow{200});
    const TCurveTrace back{rows};
    const TSoundSamples sound = SweepSound(Unclicked(&back, nullptr, 20), MiddleSweep, 10);
    const std::size_t frames = sound.size() / 2;
    for (std::size_t k = frames / 2 + 480; k + 2400 < frames - 480; k += 2400)
        EXPECT_GT(Peak(Channel(sound, k, k + 2400, 2)), 1000) << "frame " << k;
}

// Static sounds with the tone where the curve heard first (the function where it is drawn) lies
// below y = 0, and nowhere else, at an eighth to a tenth of the tone, the same on every run.
TEST(ZahyouSound, StaticBelowZero) {
    const TCurveTrace curve = Flat(10, 300);
    const TCurveTrace high = Flat(10, 100);
    const auto sound = [](const TCurveTrace* kansuu, const TCurveTrace* kinji,
                          std::int32_t gentenY) {
        TSoundPicture picture = Unclicked(kansuu, kinji, 10);
        picture.GentenY = gentenY;
        return PointSound(picture, 5, UsualVolume);
    };
    for (const bool partialSum : {false, true}) {
        const TCurveTrace* kansuu = partialSum ? nullptr : &curve;
        const TCurveTrace* kinji = partialSum ? &curve : nullptr;
        const TSoundSamples above = sound(kansuu, kinji, 400);
        EXPECT_EQ(above, sound(kansuu, kinji, 300)) << "on the x axis";
        const TSoundSamples below = sound(kansuu, kinji, 231);
        EXPECT_EQ(below, sound(kansuu, kinji, 231));
        std::vector<std::int32_t> noise;
        for (std::size_t k = 480; k < above.size() - 480; ++k) noise.push_back(below[k] - above[k]);
        const std::int32_t tone = Peak({above.begin(), above.end()});
        EXPECT_GT(Peak(noise), tone / 16) << partialSum;
        EXPECT_LT(Peak(noise), tone / 6) << partialSum;
        // Noise, not a tone: it changes sign far more often than the curve's pitch would.
        EXPECT_GT(Frequency(noise), 4000) << partialSum;
    }
    EXPECT_NE(sound(&high, &curve, 50), sound(&high, &curve, 400));
    EXPECT_EQ(sound(&high, &curve, 231), sound(&high, &curve, 400));
}

// A click at each grid line of x and a stronger one at x = 0, nothing between them.
TEST(ZahyouSound, ClicksAtTheGridLines) {
    const TSoundPicture grid{.Width = 300, .Height = 462, .GentenX = 100, .Memori = 50};
    const TSoundSamples sound = SweepSound(grid, MiddleSweep, UsualVolume);
    const std::size_t frames = sound.size() / 2;
    for (std::int32_t c = 0; c < 300; ++c) {
        const auto [first, last] = ColumnFrames(c, 300, frames);
        const std::int32_t peak = Loudest(sound, first, last);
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

// At the loudest, both tones apart, the static and the strong click together stay within 16 bits,
// wherever the sound is panned.
TEST(ZahyouSound, NothingClipsAtTheLoudest) {
    const TCurveTrace kansuu = Flat(300, 300);
    const TCurveTrace kinji = Flat(300, 100);
    const TSoundPicture picture{.Kansuu = &kansuu,
                                .Kinji = &kinji,
                                .Width = 300,
                                .Height = 462,
                                .GentenX = 100,
                                .GentenY = 200,
                                .Memori = 1};
    const TSoundSamples sound = SweepSound(picture, SlowestSweep, LoudestSound);
    const std::int32_t peak = Peak({sound.begin(), sound.end()});
    EXPECT_LT(peak, 32767);
    EXPECT_GT(peak, 20000);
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
    // At equal power: as loud in the middle as at either side.
    const TSoundSamples slow = SweepSound(picture, SlowestSweep, UsualVolume);
    const auto power = [&slow](std::size_t twentieth) {
        const std::size_t from = slow.size() / 2 * twentieth / 20;
        return Energy(Channel(slow, from, from + 4800, 0)) +
               Energy(Channel(slow, from, from + 4800, 1));
    };
    for (const std::size_t at : {1, 5, 10, 15, 18})
        EXPECT_NEAR(power(at) / power(10), 1.0, 0.03) << at;
    EXPECT_EQ(Peak(Channel(SweepSound(picture, MiddleSweep, 0), 0, 1000, 2)), 0);
    EXPECT_LT(Peak(Channel(SweepSound(picture, MiddleSweep, 3), 0, 192000, 2)),
              Peak(Channel(SweepSound(picture, MiddleSweep, 6), 0, 192000, 2)));
    EXPECT_TRUE(SweepSound(Unclicked(&curve, nullptr, 0), MiddleSweep, UsualVolume).empty());
}

}  // namespace
}  // namespace kinji
