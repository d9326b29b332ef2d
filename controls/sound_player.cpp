/*
 * Feeds a sound to an audio sink as lead, samples and trail, and cuts it short with a ramp.
 * Positions count single samples, two to a frame, from the start of the lead. Play first has Stop
 * fade the previous source, whose sink reads on to its end, then gives the new source a sink that
 * owns it. Reading advances next_, and Fade changes only what lies ahead of it.
 */
#include "controls/sound_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>
#include <utility>

namespace kinji {

namespace {

constexpr std::size_t Channels = 2;
constexpr qint64 FrameBytes = Channels * sizeof(std::int16_t);

QAudioFormat StereoFormat() {
    QAudioFormat format;
    format.setSampleRate(48000);
    format.setChannelCount(Channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

}  // namespace

// Unbuffered: a fade starts at the next frame the sink reads, not after what QIODevice read ahead.
SoundSource::SoundSource(std::vector<std::int16_t> samples, std::size_t trailFrames,
                         QObject* parent)
    : QIODevice(parent),
      samples_(std::move(samples)),
      trail_(trailFrames * Channels),
      heardEnd_(LeadFrames * Channels + samples_.size() / Channels * Channels),
      fadeFrom_(heardEnd_),
      end_(heardEnd_ + trail_) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void SoundSource::Fade() {
    // A second fade, or one asked for once the samples are read, changes nothing.
    if (fadeFrom_ < heardEnd_ || next_ >= heardEnd_) return;
    // A fade asked for during the lead waits for the first sample: with next_ at 1000 it runs from
    // 2880 to 3360. With fewer than 240 frames left, the samples end before the ramp does.
    fadeFrom_ = std::max(next_, LeadFrames * Channels);
    heardEnd_ = std::min(heardEnd_, fadeFrom_ + FadeFrames * Channels);
    end_ = heardEnd_ + trail_;
}

qint64 SoundSource::bytesAvailable() const {
    return static_cast<qint64>((end_ - std::min(next_, end_)) * sizeof(std::int16_t)) +
           QIODevice::bytesAvailable();
}

std::int16_t SoundSource::Played(std::size_t index) const {
    constexpr std::size_t lead = LeadFrames * Channels;
    if (index < lead || index >= heardEnd_) return 0;
    const std::int16_t sample = samples_[index - lead];
    if (index < fadeFrom_) return sample;
    // Both channels of a frame share one factor: 240/240 at the fade's first frame, 1/240 at its
    // last.
    const auto left = static_cast<std::int32_t>(FadeFrames - (index - fadeFrom_) / Channels);
    return static_cast<std::int16_t>(sample * left / static_cast<std::int32_t>(FadeFrames));
}

// Whole frames only, so that a fade begins on a frame.
qint64 SoundSource::readData(char* data, qint64 maxSize) {
    const std::size_t wanted = static_cast<std::size_t>(maxSize / FrameBytes) * Channels;
    const std::size_t count = std::min(wanted, end_ - std::min(next_, end_));
    for (std::size_t k = 0; k < count; ++k) {
        const std::int16_t sample = Played(next_ + k);
        std::memcpy(data + k * sizeof(sample), &sample, sizeof(sample));
    }
    next_ += count;
    return static_cast<qint64>(count * sizeof(std::int16_t));
}

qint64 SoundSource::writeData(const char*, qint64) { return -1; }

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

// A source without a sink (no output device) is the player's own.
void SoundPlayer::Stop() {
    if (playing_) {
        playing_->Fade();
        // No sink will read this source to its end, so it is deleted here; any other goes with its
        // sink.
        if (playing_->parent() == this) playing_->deleteLater();
    }
    playing_ = nullptr;
}

// A sink goes once its source has ended: Qt then drops what the sink still holds, the trail.
void SoundPlayer::Play(const std::vector<std::int16_t>& samples) {
    Stop();
    if (samples.empty()) return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        playing_ = new SoundSource(samples, 0, this);
        return;
    }
    auto* sink = new QAudioSink(device, StereoFormat(), this);
    sink->setBufferSize(BufferBytes);
    auto* source = new SoundSource(samples, BufferBytes / FrameBytes, sink);
    // A sink that idles before its source has ended is kept. Deletion is deferred because this
    // runs inside the sink's own signal.
    connect(sink, &QAudioSink::stateChanged, sink, [sink, source](QAudio::State state) {
        if (state == QAudio::StoppedState || (state == QAudio::IdleState && source->atEnd()))
            sink->deleteLater();
    });
    playing_ = source;
    sink->start(source);
}

}  // namespace kinji
