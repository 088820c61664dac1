#pragma once

#include "platform/Sound.h"

#include <QObject>
#include <memory>

class QAudioSink;
class QBuffer;

// Plays WAV and Sun AU files (decoded by libsndfile) on the default audio device.
// With no audio device it stays silent and never blocks.
class AudioDeviceOutput : public QObject, public SoundOutput {
    Q_OBJECT
public:
    AudioDeviceOutput();
    ~AudioDeviceOutput() override;
    void play(const QString& requested, const QString& file) override;

private:
    void stop();
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QBuffer> buffer_;
};
