#include "app/zahyou_sound.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

#include "app/zahyou_agreement.h"

namespace kinji {

namespace {

__extension__ typedef unsigned __int128 U128;

// The pitch over the area's height: three octaves above 220 Hz, in steps of 1/256 octave.
constexpr std::int32_t kOctaves = 3;
constexpr std::int32_t kStepsPerOctave = 256;
// A voice's gain, in 1/32768, moves to its target over 5 ms.
constexpr std::int32_t kFullGain = 32768;
constexpr std::int32_t kRampSamples = SoundRate / 200;
constexpr std::int32_t kRampStep = kFullGain / kRampSamples + 1;
// A soft tone's peak per volume step; two tones, the static and a click stay within 16 bits at
// the loudest.
constexpr std::int32_t kToneLevel = 950;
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

// A sine-like wave of a phase, in 2^-15: two parabolas, a third harmonic 28.6 dB down.
std::int32_t SoftWave(std::uint32_t phase) {
    const std::int32_t t = static_cast<std::int32_t>(phase) >> 16;
    return 4 * t * (32768 - std::abs(t)) >> 15;
}

// The partial sum's timbre: the same wave with its second and third harmonics, as loud as the
// soft wave (the same mean square), its peak 1.25 times the soft wave's.
std::int32_t BrightWave(std::uint32_t phase) {
    return (4 * SoftWave(phase) + 2 * SoftWave(2 * phase) + SoftWave(3 * phase)) * 7101 >> 15;
}

// The phase step of a pitch a fifth above another's.
std::uint32_t FifthAbove(std::uint32_t step) { return step + step / 2; }

// A gain, in 1/32768, that moves to its target by a step a sample: a voice that starts, stops or
// parts from another does so over 5 ms, without a crack.
struct TRamp {
    std::int32_t Gain = 0;
    std::int32_t Target = 0;

    void Set(bool on) { Target = on ? kFullGain : 0; }
    std::int32_t Next() {
        Gain =
            Gain < Target ? std::min(Target, Gain + kRampStep) : std::max(Target, Gain - kRampStep);
        return Gain;
    }
};

struct TTone {
    std::uint32_t Phase = 0;
    std::uint32_t Step = 0;
    TRamp Ramp;

    // On at the pitch of that phase step, or off.
    void Sound(std::optional<std::uint32_t> step) {
        Ramp.Set(step.has_value());
        if (step) Step = *step;
    }
    // The next sample of the wave, at the gain the tone has reached.
    std::int32_t Next(std::int32_t (*wave)(std::uint32_t)) {
        const std::int32_t gain = Ramp.Next();
        Phase += Step;
        return gain == 0 ? 0 : static_cast<std::int32_t>(std::int64_t{wave(Phase)} * gain >> 15);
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

// Static: white noise from a 32-bit xorshift, the same on every processor, in 2^-15.
struct TStatic {
    std::uint32_t State = 0x9E3779B9u;

    std::int32_t Next() {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return static_cast<std::int32_t>(State >> 16) - 32768;
    }
};

// What sounds of a curve in a column: its tone at its row's pitch where it lies on the area, a
// pulsing cue at the pitch of the edge it has gone past where it lies above or below, nothing where
// its pen is lifted.
struct TCurveVoice {
    std::optional<std::uint32_t> Tone;
    std::optional<std::uint32_t> Cue;
    // Its row, on the area or not.
    std::optional<std::int32_t> Row;
};

TCurveVoice VoiceOf(const TCurveTrace* trace, std::int32_t column, std::int32_t height) {
    if (trace == nullptr) return {};
    const std::optional<std::int32_t> row = trace->RowAt(column);
    if (!row) return {};
    if (RowOnArea(row, height)) return {.Tone = PhaseStep(*row, height), .Cue = {}, .Row = row};
    return {.Tone = {}, .Cue = PhaseStep(*row < 0 ? 0 : height - 1, height), .Row = row};
}

// What sounds in a column: each curve's voice, and where the two agree the function's tone with
// a fifth above it in place of the partial sum's; static where the curve heard first (the
// function, else the partial sum) lies below y = 0.
struct TColumnVoices {
    TCurveVoice Kansuu;
    TCurveVoice Kinji;
    bool Agree = false;
    bool BelowZero = false;
};

TColumnVoices VoicesOf(const TSoundPicture& picture, std::int32_t column) {
    TColumnVoices voices{.Kansuu = VoiceOf(picture.Kansuu, column, picture.Height),
                         .Kinji = VoiceOf(picture.Kinji, column, picture.Height),
                         .Agree = false,
                         .BelowZero = false};
    voices.Agree = ColumnAgrees(voices.Kansuu.Row, voices.Kinji.Row, picture.Height);
    if (voices.Agree) voices.Kinji.Tone.reset();
    const std::optional<std::int32_t>& first =
        picture.Kansuu != nullptr ? voices.Kansuu.Row : voices.Kinji.Row;
    voices.BelowZero = first && *first > picture.GentenY;
    return voices;
}

// The click that marks a column: a strong one at x = 0, a soft one at another grid line.
std::int32_t ClickLevel(const TSoundPicture& picture, std::int32_t column) {
    const std::int64_t offset = std::int64_t{column} - picture.GentenX;
    if (offset == 0) return kStrongClickLevel;
    return picture.Memori > 0 && offset % picture.Memori == 0 ? kSoftClickLevel : 0;
}

// The gains of the two channels of a column, in 2^-15: their squares sum to one, so that a sound
// is as loud in the middle as at either side.
std::pair<std::int32_t, std::int32_t> PanOf(std::int32_t column, std::int32_t width) {
    const std::int64_t span = std::max(1, width - 1);
    const std::int64_t right = std::clamp<std::int64_t>(column, 0, span);
    const auto root = [span](std::int64_t share) {
        return static_cast<std::int32_t>(IntegerSqrt(static_cast<U128>((share << 30) / span)));
    };
    return {root(span - right), root(right)};
}

// The voices of the picture, column by column, written as samples.
class TMixer {
  public:
    TMixer(const TSoundPicture& picture, int volume)
        : picture_(picture), level_(std::clamp(volume, 0, LoudestSound)) {}

    void Column(std::int32_t column, bool clicked) {
        const TColumnVoices voices = VoicesOf(picture_, column);
        kansuu_.Sound(voices.Kansuu.Tone);
        kinji_.Sound(voices.Kinji.Tone);
        // The fifth follows the function's pitch also while silent, so that where the curves
        // agree it sounds the same whatever came before.
        fifth_.Step = FifthAbove(kansuu_.Step);
        fifth_.Ramp.Set(voices.Agree);
        kansuuCue_.Sound(voices.Kansuu.Cue);
        kinjiCue_.Sound(voices.Kinji.Cue);
        cues_ = {voices.Kansuu.Cue.has_value(), voices.Kinji.Cue.has_value()};
        below_.Set(voices.BelowZero);
        if (clicked) {
            if (const std::int32_t level = ClickLevel(picture_, column)) click_.Start(level);
        }
        pan_ = PanOf(column, picture_.Width);
    }
    void Fade() {
        for (TTone* tone : {&kansuu_, &kinji_, &fifth_, &kansuuCue_, &kinjiCue_})
            tone->Ramp.Set(false);
        cues_ = {false, false};
        below_.Set(false);
    }
    void Write(TSoundSamples& samples) {
        // The cues pulse: on for the first 40 ms of every 100 ms.
        const bool pulse = written_++ % kCuePeriod < kCueOn;
        kansuuCue_.Ramp.Set(pulse && cues_.first);
        kinjiCue_.Ramp.Set(pulse && cues_.second);
        const std::int32_t tones =
            kansuu_.Next(SoftWave) + kinji_.Next(BrightWave) +
            (fifth_.Next(SoftWave) + kansuuCue_.Next(SoftWave) + kinjiCue_.Next(BrightWave)) / 2 +
            static_cast<std::int32_t>(std::int64_t{static_.Next()} * below_.Next() >> 18);
        const std::int32_t mono = (tones * kToneLevel >> 15) + click_.Next();
        samples.push_back(Clip(std::int64_t{mono} * level_ * pan_.first >> 15));
        samples.push_back(Clip(std::int64_t{mono} * level_ * pan_.second >> 15));
    }

  private:
    static constexpr std::int64_t kCuePeriod = SoundRate / 10;
    static constexpr std::int64_t kCueOn = SoundRate / 25;

    static std::int16_t Clip(std::int64_t v) {
        return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, -32768, 32767));
    }

    const TSoundPicture& picture_;
    const std::int32_t level_;
    TTone kansuu_;
    TTone kinji_;
    TTone fifth_;
    TTone kansuuCue_;
    TTone kinjiCue_;
    // Whether each curve's cue sounds in this column, the function's first.
    std::pair<bool, bool> cues_;
    // The static below y = 0, at an eighth of a tone.
    TRamp below_;
    TStatic static_;
    TTick click_;
    std::pair<std::int32_t, std::int32_t> pan_{kFullGain, 0};
    std::int64_t written_ = 0;
};

}  // namespace

TSoundPicture SoundPictureOf(const ZahyouFrame& frame, const TCurveTrace* kansuu,
                             const TCurveTrace* kinji, std::int32_t width, std::int32_t height) {
    return {.Kansuu = kansuu,
            .Kinji = kinji,
            .Width = width,
            .Height = height,
            .GentenX = frame.GentenX,
            .GentenY = frame.GentenY,
            .Memori = frame.Memori};
}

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
