#include "controls/sound_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>

namespace kinji {

namespace {

QAudioFormat StereoFormat() {
    QAudioFormat format;
    format.setSampleRate(48000);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

}  // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent), buffer_(new QBuffer(this)) {}

void SoundPlayer::Stop() {
    if (sink_ != nullptr && sink_->state() != QAudio::StoppedState) sink_->stop();
    buffer_->close();
}

void SoundPlayer::Play(const std::vector<std::int16_t>& samples) {
    Stop();
    if (samples.empty()) return;
    if (sink_ == nullptr) {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return;
        sink_ = new QAudioSink(device, StereoFormat(), this);
    }
    buffer_->setData(reinterpret_cast<const char*>(samples.data()),
                     static_cast<qsizetype>(samples.size() * sizeof(std::int16_t)));
    buffer_->open(QIODevice::ReadOnly);
    sink_->start(buffer_);
}

}  // namespace kinji
