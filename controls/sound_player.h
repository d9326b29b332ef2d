#pragma once

#include <QAudioSink>
#include <QBuffer>
#include <QObject>
#include <cstdint>
#include <vector>

namespace kinji {

// Plays 16-bit stereo samples at 48 kHz on the system's default output; a sound played cuts the
// one before it short. Without an output device nothing is heard and nothing fails.
class SoundPlayer : public QObject {
  public:
    explicit SoundPlayer(QObject* parent);

    void Play(const std::vector<std::int16_t>& samples);
    void Stop();

  private:
    QAudioSink* sink_ = nullptr;
    QBuffer* buffer_ = nullptr;
};

}  // namespace kinji
