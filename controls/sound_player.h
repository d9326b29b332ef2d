#pragma once

#include <QAudioSink>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kinji {

// One sound's stereo frames as its sink reads them: a lead of silence, the samples, a trail of
// silence. A stream that starts on a running PulseAudio sink loses its first few milliseconds (up
// to 20 ms were missing from a recording of the sink), and Qt drops what a sink still holds when
// it goes: both then lose silence. Told to fade, it ramps the samples not yet read down to silence
// over a few milliseconds and goes on to the trail, so that a sound cut short does not crack.
class SoundSource : public QIODevice {
  public:
    // 30 ms and 5 ms.
    static constexpr std::size_t LeadFrames = 48 * 30;
    static constexpr std::size_t FadeFrames = 48 * 5;

    SoundSource(std::vector<std::int16_t> samples, std::size_t trailFrames, QObject* parent);

    void Fade();
    bool atEnd() const override { return next_ >= end_; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

  private:
    // The sample at that index of the frames read: silence outside the samples, and within a fade
    // scaled down towards its end.
    std::int16_t Played(std::size_t index) const;

    std::vector<std::int16_t> samples_;
    std::size_t trail_;
    // Indices into the frames read: the next sample, the end of the samples heard, the sample
    // where a fade began (none while it is the end of the samples) and the end of it all.
    std::size_t next_ = 0;
    std::size_t heardEnd_;
    std::size_t fadeFrom_;
    std::size_t end_;
};

// Plays 16-bit stereo samples at 48 kHz on the system's default output; a sound played fades the
// one before it out. Each sound has a sink of its own, made for it: Qt 6.4's sink halves its
// buffer at each start after a stop until it underflows for good, and a sink that fades out plays
// on beside the next one. Without an output device nothing is heard and nothing fails.
class SoundPlayer : public QObject {
  public:
    // What a sink holds ahead of the sound heard, the delay of a fade: three of Qt's periods of
    // 20 ms, the least with which it keeps feeding (PulseAudio grants three quarters of it).
    static constexpr qsizetype BufferBytes = 48000 * 4 * 80 / 1000;

    explicit SoundPlayer(QObject* parent);

    void Play(const std::vector<std::int16_t>& samples);
    // Fades out the sound that plays.
    void Stop();
    // Whether a sound plays, not yet faded out or ended; without an output device, whether one
    // was played and not stopped.
    bool Sounding() const { return playing_ && !playing_->atEnd(); }

  private:
    QPointer<SoundSource> playing_;
};

}  // namespace kinji
