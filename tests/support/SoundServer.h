#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// A PulseAudio server of this process's own, with one null sink, and a recording
// of what that sink mixes (its monitor): what a loudspeaker would have played.
namespace TestSupport {

using Clock = std::chrono::steady_clock;

class PrivateSoundServer {
public:
    // Starts the server in a folder of its own and points this process at it
    // (PULSE_SERVER), so the tutor's output and the recording find it.
    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Empty when the server runs; otherwise why it could not start.
    QString whyNot() const { return whyNot_; }
    // The source that records what the null sink mixes.
    static QString monitor();

private:
    QTemporaryDir dir_;
    QProcess process_;
    QString whyNot_;
};

// Records the sink's monitor from construction on, 44.1 kHz, on a thread of its
// own, noting when each block arrived, so a frame of the recording can be tied
// to the moment the server mixed it (an estimate a few ms late at most).
class MonitorRecording {
public:
    static constexpr int Rate = 44100;
    explicit MonitorRecording(const QString& source = PrivateSoundServer::monitor());
    ~MonitorRecording();

    QString error() const { return error_; }

    // The frame the server mixed at `t`; waits (up to two seconds) until the
    // recording reaches that moment. -1 when it never does.
    qint64 frameAt(Clock::time_point t) const;
    // When the server mixed `frame` (which must have been recorded).
    Clock::time_point timeOf(qint64 frame) const;
    // Waits until the recording holds `frame`; false after two seconds.
    bool waitFor(qint64 frame) const;
    // The left channel from `from` to `to`, as -1..1; waits for it.
    std::vector<float> samples(qint64 from, qint64 to) const;
    // The first frame in [from, to) louder than `level` (0..1), or -1.
    qint64 firstLoud(qint64 from, qint64 to, float level) const;

    static qint64 frames(int ms) { return qint64(ms) * Rate / 1000; }

private:
    struct Block {
        qint64 end; // frames recorded once it arrived
        Clock::time_point arrived;
    };
    void record();

    void* stream_ = nullptr; // pa_simple
    QString error_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<qint16> left_;
    std::vector<Block> blocks_;
    std::thread thread_;
};

// The peak and the amplitude of a sine of `hz` in `s` (a pure sine of amplitude a
// gives a; anything else, far less).
float peakOf(const std::vector<float>& s);
float toneIn(const std::vector<float>& s, double hz);

} // namespace TestSupport
