#pragma once

#include "platform/Sound.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <memory>

class SoundStream;
class PulsePlayback;
struct SoundClip;

// Plays WAV and Sun AU files (decoded by libsndfile) through the sound server
// (PulseAudio, or PipeWire's PulseAudio service).
//
// One playback stream is made after the first window is painted, and again only
// when the server has gone and come back. libpulse runs it on a thread of its own:
// whenever the server wants more sound, that thread copies it from the current
// clip. `play` only swaps the clip under a lock (and uncorks the stream when it
// rests), so a key judged never waits for the server, never runs the event loop
// and never makes or destroys a stream, and a busy window thread cannot starve
// the sound. The server is asked to keep only a few hundredths of a second
// queued, so a new sound is heard at once and cuts off the one playing, which
// fades out over a few milliseconds instead of clicking.
//
// When nothing plays, nothing flows: the stream is corked, the thread sleeps and
// the server may suspend its sound card. With no sound server the tutor stays
// silent and never blocks; it looks for the server again now and then, and when
// a sound is asked for, so sound comes back when the server does.
//
// Sounds are decoded on a worker thread the first time they are asked for and
// kept (the sound folder is small), so an answer's repaint never waits for its
// sound. A file whose header makes no sense is refused with one warning line
// and the default sound plays in its place.
class AudioDeviceOutput : public QObject, public SoundOutput {
    Q_OBJECT
public:
    AudioDeviceOutput();
    ~AudioDeviceOutput() override;
    void play(const QString& requested, const QString& file) override;
    // Starts looking for the sound server, without waiting for it; does nothing
    // the second time.
    void openDevice() override;

    // The name asked for of the sound playing now; empty when silent, and while
    // a sound asked for is still being decoded.
    QString playing() const;
    // True while the server holds the playback stream (flowing or corked).
    bool deviceOpen() const;
    // True once `file` has been decoded, or refused.
    bool decoded(const QString& file);
    // Takes the next `bytes` of what the server is fed (44.1 kHz, stereo, 16-bit),
    // as the server would: for looking at the output where no server runs.
    QByteArray takeSamples(qsizetype bytes);

    // The longest sound kept, in seconds: a longer file is refused.
    static constexpr int MaxSeconds = 30;

private:
    using Clip = std::shared_ptr<const SoundClip>;
    void closeDevice();
    // With clipsMutex_ held: `clip`, or the default sound when it is null, in
    // place of what plays.
    void start(const Clip& clip, const QString& requested);
    // With clipsMutex_ held: `clip` (null: silence) to the server.
    void feed(const Clip& clip, const QString& requested);

    std::unique_ptr<SoundStream> stream_;
    std::unique_ptr<PulsePlayback> playback_; // set with clipsMutex_ held
    Clip defaultTone_;
    QSet<QString> missingWarned_;
    // Shared by the window thread and the decoding worker; held only for a look-up
    // or an insertion, never while decoding.
    QMutex clipsMutex_;
    QHash<QString, Clip> decodedClips_; // null: refused
    QSet<QString> decoding_;
    QString waitingFor_, waitingAs_; // the file asked for last, while it is decoded
    QThreadPool workers_;
};
