#include "app/zahyou_sound.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "app/zahyou_agreement.h"

namespace kinji {

namespace {

__extension__ typedef unsigned __int128 U128;

// The pitch over the area's height: three octaves above 220 Hz, in steps of 1/256 octave.
constexpr std::int32_t kOctaves = 3;
constexpr std::int32_t kStepsPerOctave = 256;
// A tone's gain, in 1/32768, moves to its target over 5 ms: a tone that starts, stops or parts
// from the other does so without a crack.
constexpr std::int32_t kFullGain = 32768;
constexpr std::int32_t kRampSamples = SoundRate / 200;
constexpr std::int32_t kRampStep = kFullGain / kRampSamples + 1;
// A tone's peak per volume step; two tones and a click stay within 16 bits at the loudest.
constexpr std::int32_t kToneLevel = 1100;
constexpr std::int32_t kSoftClickLevel = 350;
constexpr std::int32_t kStrongClickLevel = 1000;
// A click is a 3 kHz tick dying away over 5 ms; the sound of a point lasts 0.3 s.
constexpr std::int32_t kClickSamples = SoundRate / 200;
constexpr std::uint32_t kClickStep = static_cast<std::uint32_t>((3000ull << 32) / SoundRate);
constexpr std::int32_t kPointSamples = SoundRate * 3 / 10;
// A sweep at speed s takes 20/s seconds.
constexpr std::int64_t kSweepSamplesAtSpeedOne = std::int64_t{SoundRate} * 20;

constexpr U128 IntegerSqrt(U128 n) {
    if (n == 0) return 0;
    U128 x = n;
    U128 y = (x + 1) / 2;
    while (y < x) {
        x = y;
        y = (x + n / x) / 2;
    }
    return x;
}

// 2^(j/256) for j below 256, in 2^-30, from the square roots of 2 in integers.
constexpr std::array<std::uint32_t, kStepsPerOctave> MakeOctaveSteps() {
    constexpr int kFraction = 60;
    std::array<U128, 9> roots{};  // roots[b] = 2^(2^-b)
    roots[0] = U128{2} << kFraction;
    for (std::size_t b = 1; b < roots.size(); ++b)
        roots[b] = IntegerSqrt(roots[b - 1] << kFraction);
    std::array<std::uint32_t, kStepsPerOctave> steps{};
    for (std::size_t j = 0; j < steps.size(); ++j) {
        U128 value = U128{1} << kFraction;
        for (std::size_t bit = 0; bit < 8; ++bit) {
            if ((j >> bit) & 1) value = (value * roots[8 - bit]) >> kFraction;
        }
        steps[j] = static_cast<std::uint32_t>(value >> (kFraction - 30));
    }
    return steps;
}
constexpr std::array<std::uint32_t, kStepsPerOctave> kOctaveSteps = MakeOctaveSteps();

// The phase step per sample (2^32 a cycle) of the pitch of a row: 220 Hz at the bottom row.
std::uint32_t PhaseStep(std::int32_t row, std::int32_t height) {
    constexpr U128 kLowest = (U128{220} << 48) / SoundRate;  // 220 Hz in 2^-16 phase per sample
    const std::int64_t span = std::max(1, height - 1);
    const auto step = static_cast<std::int32_t>(std::int64_t{height - 1 - row} * kOctaves *
                                                kStepsPerOctave / span);
    const std::int32_t octave = step / kStepsPerOctave;
    const U128 scaled = kLowest * kOctaveSteps[static_cast<std::size_t>(step % kStepsPerOctave)];
    return static_cast<std::uint32_t>(scaled >> (46 - octave));
}

// A sine-like wave of a phase, in 2^-15: two parabolas, a third harmonic 40 dB down.
std::int32_t SoftWave(std::uint32_t phase) {
    const std::int32_t t = static_cast<std::int32_t>(phase) >> 16;
    return 4 * t * (32768 - std::abs(t)) >> 15;
}

// The partial sum's timbre: the same wave with its second and third harmonics.
std::int32_t BrightWave(std::uint32_t phase) {
    return (4 * SoftWave(phase) + 2 * SoftWave(2 * phase) + SoftWave(3 * phase)) / 7;
}

struct TTone {
    std::uint32_t Phase = 0;
    std::uint32_t Step = 0;
    std::int32_t Gain = 0;
    std::int32_t Target = 0;

    void Sound(std::optional<std::int32_t> row, std::int32_t height) {
        Target = row ? kFullGain : 0;
        if (row) Step = PhaseStep(*row, height);
    }
    std::int32_t Next(bool bright) {
        Gain =
            Gain < Target ? std::min(Target, Gain + kRampStep) : std::max(Target, Gain - kRampStep);
        Phase += Step;
        const std::int32_t wave = bright ? BrightWave(Phase) : SoftWave(Phase);
        return static_cast<std::int32_t>(std::int64_t{wave} * Gain >> 15);
    }
};

struct TTick {
    std::int32_t Left = 0;
    std::int32_t Level = 0;
    std::uint32_t Phase = 0;

    void Start(std::int32_t level) {
        Left = kClickSamples;
        Level = level;
        Phase = 0;
    }
    std::int32_t Next() {
        if (Left == 0) return 0;
        Phase += kClickStep;
        return SoftWave(Phase) * Level / 32768 * Left-- / kClickSamples;
    }
};

// The rows heard in a column: none for a curve off the area, and none for the partial sum where
// it agrees with the function.
struct TColumnRows {
    std::optional<std::int32_t> Kansuu;
    std::optional<std::int32_t> Kinji;
};

TColumnRows HeardRows(const TSoundPicture& picture, std::int32_t column) {
    const auto row = [&](const TCurveTrace* trace) -> std::optional<std::int32_t> {
        if (trace == nullptr) return {};
        const std::optional<std::int32_t> at = trace->RowAt(column);
        return RowOnArea(at, picture.Height) ? at : std::nullopt;
    };
    TColumnRows rows{row(picture.Kansuu), row(picture.Kinji)};
    if (rows.Kansuu && rows.Kinji && ColumnAgrees(rows.Kansuu, rows.Kinji, picture.Height))
        rows.Kinji.reset();
    return rows;
}

// The click that marks a column: a strong one at x = 0, a soft one at another grid line.
std::int32_t ClickLevel(const TSoundPicture& picture, std::int32_t column) {
    const std::int64_t offset = std::int64_t{column} - picture.GentenX;
    if (offset == 0) return kStrongClickLevel;
    return picture.Memori > 0 && offset % picture.Memori == 0 ? kSoftClickLevel : 0;
}

// The voices of the picture, column by column, written as samples.
class TMixer {
  public:
    TMixer(const TSoundPicture& picture, int volume)
        : picture_(picture), level_(std::clamp(volume, 0, LoudestSound)) {}

    void Column(std::int32_t column, bool clicked) {
        const TColumnRows rows = HeardRows(picture_, column);
        kansuu_.Sound(rows.Kansuu, picture_.Height);
        kinji_.Sound(rows.Kinji, picture_.Height);
        if (clicked) {
            if (const std::int32_t level = ClickLevel(picture_, column)) click_.Start(level);
        }
        const std::int64_t span = std::max(1, picture_.Width - 1);
        right_ = static_cast<std::int32_t>(std::int64_t{column} * 32768 / span);
    }
    void Fade() {
        kansuu_.Target = 0;
        kinji_.Target = 0;
    }
    void Write(TSoundSamples& samples) {
        const std::int32_t tones = (kansuu_.Next(false) + kinji_.Next(true)) * kToneLevel >> 15;
        const std::int32_t mono = (tones + click_.Next()) * level_;
        samples.push_back(Clip(std::int64_t{mono} * (32768 - right_) >> 15));
        samples.push_back(Clip(std::int64_t{mono} * right_ >> 15));
    }

  private:
    static std::int16_t Clip(std::int64_t v) {
        return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, -32768, 32767));
    }

    const TSoundPicture& picture_;
    const std::int32_t level_;
    TTone kansuu_;
    TTone kinji_;
    TTick click_;
    std::int32_t right_ = 0;
};

}  // namespace

TSoundSamples SweepSound(const TSoundPicture& picture, int speed, int volume) {
    TSoundSamples samples;
    if (picture.Width <= 0) return samples;
    const std::int64_t total =
        kSweepSamplesAtSpeedOne / std::clamp(speed, SlowestSweep, FastestSweep);
    samples.reserve(static_cast<std::size_t>(total) * 2);
    TMixer mixer(picture, volume);
    std::int64_t written = 0;
    for (std::int32_t column = 0; column < picture.Width; ++column) {
        mixer.Column(column, true);
        const std::int64_t end = total * (column + 1) / picture.Width;
        for (; written < end; ++written) {
            // Again after each column's start, which would sound its tones again.
            if (written >= total - kRampSamples) mixer.Fade();
            mixer.Write(samples);
        }
    }
    return samples;
}

TSoundSamples PointSound(const TSoundPicture& picture, std::int32_t column, int volume) {
    TSoundSamples samples;
    if (column < 0 || column >= picture.Width) return samples;
    samples.reserve(std::size_t{kPointSamples} * 2);
    TMixer mixer(picture, volume);
    mixer.Column(column, false);
    for (std::int32_t k = 0; k < kPointSamples; ++k) {
        if (k == kPointSamples - kRampSamples) mixer.Fade();
        mixer.Write(samples);
    }
    return samples;
}

}  // namespace kinji
