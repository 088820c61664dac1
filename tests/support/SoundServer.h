#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <mutex>
#include <vector>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// A PulseAudio server of this process's own, with one null sink, and a recording
// of what that sink mixes (its monitor): what a loudspeaker would have played.
namespace TestSupport {

using Clock = std::chrono::steady_clock;

class PrivateSoundServer {
public:
    // Starts the server in a folder of its own and points this process at it
    // (PULSE_SERVER), so the tutor's output and the recording find it. The server
    // suspends its sink after `idleSeconds` with nothing playing, as a desktop's
    // does (after 5 s).
    explicit PrivateSoundServer(int idleSeconds = 1);
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Empty when the server runs; otherwise why it could not start.
    QString whyNot() const { return whyNot_; }
    // The source that records what the null sink mixes.
    static QString monitor();

    // Stops the server, as when it crashes or is restarted; start() brings it
    // back at the same address. start() is true when it runs again.
    void stop();
    bool start();

    // What `pactl` says: the sink's state (RUNNING, IDLE or SUSPENDED), and the
    // playback streams that flow (not corked). Empty when it cannot say.
    QString sinkState() const;
    int flowingStreams() const;
    // Process id of the server, 0 when it is not running.
    qint64 processId() const;

private:
    QString pactl(const QStringList& arguments) const;

    QTemporaryDir dir_;
    QProcess process_;
    QString whyNot_;
    int idleSeconds_;
};

// Records the sink's monitor from construction on, 44.1 kHz, on libpulse's thread,
// in blocks of 5 ms, noting when each block arrived. The server mixes a block at
// once and sends it, so a frame is tied to the moment its block arrived (a few ms
// late at most). The recording
// does not keep the sink awake: with nothing playing the server suspends it as
// if nobody listened, and the recording pauses until a sound wakes the sink.
class MonitorRecording {
public:
    static constexpr int Rate = 44100;
    explicit MonitorRecording(const QString& source = PrivateSoundServer::monitor());
    ~MonitorRecording();
    MonitorRecording(const MonitorRecording&) = delete;
    MonitorRecording& operator=(const MonitorRecording&) = delete;

    QString error() const { return error_; }

    // The first frame the server mixed after `t` (every frame before it arrived
    // before t); waits (up to two seconds) until the recording reaches that
    // moment. -1 when it never does.
    qint64 frameAt(Clock::time_point t) const;
    // When the server mixed `frame` (which must have been recorded): when its
    // block arrived.
    Clock::time_point timeOf(qint64 frame) const;
    // Waits until the recording holds `frame`; false after two seconds.
    bool waitFor(qint64 frame) const;
    // The left channel from `from` to `to`, as -1..1; waits for it.
    std::vector<float> samples(qint64 from, qint64 to) const;
    // How many frames have been recorded so far.
    qint64 recorded() const;
    // The first frame in [from, to) louder than `level` (0..1), or -1.
    qint64 firstLoud(qint64 from, qint64 to, float level) const;

    static qint64 frames(int ms) { return qint64(ms) * Rate / 1000; }

private:
    struct Block {
        qint64 end; // frames recorded once it arrived
        Clock::time_point arrived;
    };
    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    static void arrived(pa_stream* stream, size_t bytes, void* self);

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    QString error_;
    mutable std::mutex mutex_;
    std::vector<qint16> left_;
    std::vector<Block> blocks_;
};

// The peak and the amplitude of a sine of `hz` in `s` (a pure sine of amplitude a
// gives a; anything else, far less).
float peakOf(const std::vector<float>& s);
float toneIn(const std::vector<float>& s, double hz);

} // namespace TestSupport
