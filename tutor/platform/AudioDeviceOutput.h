#pragma once

#include "platform/Sound.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <memory>

class QAudioSink;
class SoundStream;
struct SoundClip;

// Plays WAV and Sun AU files (decoded by libsndfile) on the default audio device.
//
// One audio sink is opened once, on a thread of its own, and lives until the
// application quits; it reads from a stream of our own that gives the current
// sound and then silence. So `play` never creates, stops or destroys a sink:
// Qt's sink calls may run the event loop (PulseAudio does), and a key judged in
// there would re-enter the rule that asked for the sound. A new sound just
// takes the place of the one playing, and feeding the device costs the window
// thread nothing.
//
// Sounds are decoded on a worker thread the first time they are asked for and
// kept (the sound folder is small), so an answer's repaint never waits for its
// sound. A file whose header makes no sense is refused with one warning line
// and the default sound plays in its place. With no audio device the tutor
// stays silent and never blocks.
class AudioDeviceOutput : public QObject, public SoundOutput {
    Q_OBJECT
public:
    AudioDeviceOutput();
    ~AudioDeviceOutput() override;
    void play(const QString& requested, const QString& file) override;

    // The name asked for of the sound playing now; empty when silent, and while
    // a sound asked for is still being decoded.
    QString playing() const;
    // What the audio device reads: 44.1 kHz, stereo, 16-bit samples.
    QIODevice* stream() const;
    // True once the audio device is open and taking sound.
    bool deviceOpen() const;

    // The longest sound kept, in seconds: a longer file is refused.
    static constexpr int MaxSeconds = 30;

private:
    using Clip = std::shared_ptr<const SoundClip>;
    void openDevice();
    void closeDevice();
    void start(const Clip& clip, QString requested);
    void decoded(const QString& file, const Clip& clip);

    std::unique_ptr<SoundStream> stream_;
    QThread audioThread_;        // where the sink lives and is fed
    QObject* host_ = nullptr;    // in audioThread_; the sink's parent
    QAudioSink* sink_ = nullptr; // touched only in audioThread_
    std::atomic<bool> deviceOpen_{false};
    Clip defaultTone_;
    QHash<QString, Clip> decodedClips_; // null: refused
    QSet<QString> decoding_;
    QSet<QString> missingWarned_;
    QString waitingFor_, waitingAs_; // the file asked for last, while it is decoded
    bool opening_ = false;
    QThreadPool workers_;
};
