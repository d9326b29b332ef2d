#pragma once

// The picture as sound, for those who cannot see it: the function's curve as a soft tone, the
// partial sum's as a brighter one, each pitched by its row (220 Hz at the graph area's bottom to
// 1760 Hz at its top, on a logarithmic scale). Where the two curves agree (AgreeingStretches'
// rule) the partial sum's tone gives way to a soft one a fifth above the function's: the two
// sound as one chord. A curve above or below the area pulses at the pitch of the edge it has gone
// past, in its own timbre; where its pen is lifted it is silent. Static sounds under the tones
// where the function (or the partial sum, heard alone) lies below y = 0. A click marks each grid
// line of x, a stronger one x = 0, and the sound is panned by its column at equal power. The
// samples are worked out in integers alone, so that they are the same on every processor.

#include <cstdint>
#include <vector>

#include "graph/curve_trace.h"

namespace kinji {

inline constexpr std::int32_t SoundRate = 48000;
// The speeds of a sweep, 1 the slowest; at the middle one it takes 4 seconds.
inline constexpr int SlowestSweep = 1;
inline constexpr int FastestSweep = 9;
inline constexpr int MiddleSweep = 5;
// The volume steps; 0 is silence.
inline constexpr int LoudestSound = 10;
inline constexpr int UsualVolume = 6;

// What is heard of the picture: the curves drawn (null for none) on a graph area of that size,
// with the grid's origin and graduation.
struct TSoundPicture {
    const TCurveTrace* Kansuu = nullptr;
    const TCurveTrace* Kinji = nullptr;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t GentenX = 0;
    std::int32_t GentenY = 0;
    std::int32_t Memori = 1;
};

// What is heard of the curves drawn (null for none) on a graph area of that size with the grid of
// that frame.
TSoundPicture SoundPictureOf(const ZahyouFrame& frame, const TCurveTrace* kansuu,
                             const TCurveTrace* kinji, std::int32_t width, std::int32_t height);

// Stereo samples at SoundRate, left and right after each other, 16-bit.
using TSoundSamples = std::vector<std::int16_t>;

// The sweep from the area's left edge to its right at that speed and volume, its columns one
// after another in equal shares of the time.
TSoundSamples SweepSound(const TSoundPicture& picture, int speed, int volume);

// Both curves' tones at one column for a moment (0.3 seconds), panned to where it is.
TSoundSamples PointSound(const TSoundPicture& picture, std::int32_t column, int volume);

}  // namespace kinji
