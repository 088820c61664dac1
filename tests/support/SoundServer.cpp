/*
 * Runs a private pulseaudio process with a single null sink and records that sink's monitor
 * through libpulse, so tests can check what would have reached a loudspeaker. PrivateSoundServer
 * starts the process in a temporary folder and sets PULSE_SERVER to its socket. Any libpulse
 * client or pactl started afterwards therefore reaches it. MonitorRecording keeps the left channel
 * and, for each arriving block, the frame count and arrival time. Test threads read this under a
 * mutex while libpulse's thread appends to it. peakOf and toneIn then judge sample ranges taken
 * from the recording.
 */
#include "SoundServer.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <cmath>
#include <cstring>
#include <numbers>
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop-api.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace TestSupport {

namespace {
const char* const SinkName = "tastora_test";
}

PrivateSoundServer::PrivateSoundServer(int idleSeconds) : idleSeconds_(idleSeconds) {
    if (!dir_.isValid()) {
        whyNot_ = "no temporary folder for the server";
        return;
    }
    // PULSE_SERVER is set only when the server runs, so a failed start leaves the process pointed
    // wherever it was before.
    if (start()) qputenv("PULSE_SERVER", ("unix:" + dir_.filePath("native")).toLocal8Bit());
}

PrivateSoundServer::~PrivateSoundServer() {
    qunsetenv("PULSE_SERVER");
    stop();
}

bool PrivateSoundServer::start() {
    const QString pulse = QStandardPaths::findExecutable("pulseaudio");
    if (pulse.isEmpty()) {
        whyNot_ = "pulseaudio is not installed (scripts/install-deps installs it)";
        return false;
    }
    const QString socket = dir_.filePath("native");
    // A socket left over from an earlier run would end the wait below at once; removing it means
    // the socket's existence proves that this server is up.
    QFile::remove(socket);
    // Everything of the server lives in its own folder: it meets no other server,
    // and runs as root too (where it only warns). It raises its priority as a
    // desktop's server does, where it may: one that waits behind a busy machine
    // breaks up the sound it is fed, whatever the tutor does.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"HOME", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"})
        env.insert(name, dir_.path());
    env.remove("DISPLAY");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    env.remove("PULSE_SERVER");
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(pulse,
                   {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                    "--system=false", "--log-level=error", "--realtime=yes", "--high-priority=yes",
                    "--disable-shm=yes", "-L",
                    "module-native-protocol-unix socket=" + socket + " auth-anonymous=1", "-L",
                    QString("module-null-sink sink_name=%1 rate=44100 norewinds=1").arg(SinkName),
                    "-L", QString("module-suspend-on-idle timeout=%1").arg(idleSeconds_)});
    if (!process_.waitForStarted(5000)) {
        whyNot_ = "pulseaudio would not start: " + process_.errorString();
        return false;
    }
    // Polls for up to 250 × 20 ms = 5 s, and gives up early once the process has exited.
    for (int i = 0; i < 250 && !QFileInfo::exists(socket); ++i) {
        if (process_.state() != QProcess::Running) break;
        QThread::msleep(20);
    }
    if (!QFileInfo::exists(socket)) {
        whyNot_ = "pulseaudio gave no socket (exit code " + QString::number(process_.exitCode()) +
                  "): no sound server can run here";
        return false;
    }
    whyNot_.clear();
    return true;
}

void PrivateSoundServer::stop() {
    if (process_.state() == QProcess::NotRunning) return;
    // Asks the process to end first; it is killed only if it is still running 5 s later.
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

qint64 PrivateSoundServer::processId() const {
    return process_.state() == QProcess::Running ? process_.processId() : 0;
}

// QProcess inherits this process's environment by default, so pactl finds the server that
// PULSE_SERVER names. Returns a null string on timeout or a nonzero exit, which callers treat as
// "cannot say".
QString PrivateSoundServer::pactl(const QStringList& arguments) const {
    QProcess p;
    p.start("pactl", arguments);
    if (!p.waitForFinished(5000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PrivateSoundServer::sinkState() const {
    // One line per sink: index, name, driver, format, state.
    for (const QString& line : pactl({"list", "short", "sinks"}).split('\n')) {
        const QStringList fields = line.split('\t');
        // Lines with fewer than five fields are skipped, such as the empty line after the final
        // newline. The state is the fifth field.
        if (fields.size() >= 5 && fields[1] == SinkName) return fields[4].trimmed();
    }
    return QString();
}

int PrivateSoundServer::flowingStreams() const {
    const QString all = pactl({"list", "sink-inputs"});
    if (all.isNull()) return -1;
    // Counts the sink inputs whose Corked line says "no"; -1 only when pactl failed.
    return int(all.count("Corked: no"));
}

QString PrivateSoundServer::monitor() {
    return QString(SinkName) + ".monitor";
}

MonitorRecording::MonitorRecording(const QString& source) {
    loop_ = pa_threaded_mainloop_new();
    if (!loop_) {
        error_ = "no libpulse main loop";
        return;
    }
    // The lock is held from here on. pa_threaded_mainloop_wait releases it while waiting, and the
    // state callbacks signal it, which wakes the loops below.
    pa_threaded_mainloop_lock(loop_);
    // Each block is stamped when it arrives: on a busy machine a thread of
    // ordinary priority would stamp it late. Raised where the system allows.
    pa_mainloop_api_once(
        pa_threaded_mainloop_get_api(loop_),
        [](pa_mainloop_api*, void*) { setpriority(PRIO_PROCESS, id_t(gettid()), -11); }, nullptr);
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Tastora tests");
    pa_context_set_state_callback(context_, &MonitorRecording::contextChanged, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(loop_) < 0) {
        error_ =
            QString("cannot reach the sound server: ") + pa_strerror(pa_context_errno(context_));
        pa_threaded_mainloop_unlock(loop_);
        return;
    }
    // Waits until the context is READY; FAILED or TERMINATED ends construction with error_ set.
    while (pa_context_get_state(context_) != PA_CONTEXT_READY) {
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) {
            error_ = QString("cannot reach the sound server: ") +
                     pa_strerror(pa_context_errno(context_));
            pa_threaded_mainloop_unlock(loop_);
            return;
        }
        pa_threaded_mainloop_wait(loop_);
    }
    // Two channels of 16-bit samples, 4 bytes per frame, which `arrived` relies on.
    const pa_sample_spec format{PA_SAMPLE_S16LE, Rate, 2};
    stream_ = pa_stream_new(context_, "monitor", &format, nullptr);
    pa_stream_set_state_callback(stream_, &MonitorRecording::streamChanged, this);
    pa_stream_set_read_callback(stream_, &MonitorRecording::arrived, this);
    pa_buffer_attr attr{};
    attr.maxlength = std::uint32_t(-1);
    // 5 ms at 44100 Hz is about 220 frames, so blocks arrive roughly every 880 bytes.
    attr.fragsize = std::uint32_t(pa_usec_to_bytes(5000, &format)); // a block every 5 ms
    const auto flags =
        pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_INHIBIT_AUTO_SUSPEND);
    if (pa_stream_connect_record(stream_, source.toUtf8().constData(), &attr, flags) < 0) {
        error_ =
            QString("cannot record %1: %2").arg(source, pa_strerror(pa_context_errno(context_)));
        pa_threaded_mainloop_unlock(loop_);
        return;
    }
    // Unlike the earlier failures, this one breaks instead of returning, so the lock is released
    // on the shared line below.
    while (pa_stream_get_state(stream_) != PA_STREAM_READY) {
        if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) {
            error_ = QString("cannot record %1: %2")
                         .arg(source, pa_strerror(pa_context_errno(context_)));
            break;
        }
        pa_threaded_mainloop_wait(loop_);
    }
    pa_threaded_mainloop_unlock(loop_);
}

MonitorRecording::~MonitorRecording() {
    if (!loop_) return;
    // The loop thread is stopped before the stream and context are torn down, so no callback runs
    // on a half-freed object.
    pa_threaded_mainloop_stop(loop_);
    if (stream_) {
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
    }
    if (context_) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    pa_threaded_mainloop_free(loop_);
}

void MonitorRecording::contextChanged(pa_context*, void* self) {
    pa_threaded_mainloop_signal(static_cast<MonitorRecording*>(self)->loop_, 0);
}

void MonitorRecording::streamChanged(pa_stream*, void* self) {
    pa_threaded_mainloop_signal(static_cast<MonitorRecording*>(self)->loop_, 0);
}

// Drains every fragment that is ready. A peek with null data but nonzero bytes is a hole, recorded
// as zeros. Each fragment must still be dropped, or the next peek returns it again.
void MonitorRecording::arrived(pa_stream* stream, size_t, void* self) {
    auto* me = static_cast<MonitorRecording*>(self);
    const void* data = nullptr;
    size_t bytes = 0;
    while (pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
        const Clock::time_point now = Clock::now();
        // Four bytes per frame; only the first two bytes of each frame, the left channel, are
        // kept.
        const size_t frames = bytes / 4;
        {
            std::lock_guard lock(me->mutex_);
            for (size_t i = 0; i < frames; ++i) {
                qint16 left = 0; // a hole in the recording is silence
                if (data) std::memcpy(&left, static_cast<const char*>(data) + 4 * i, sizeof left);
                me->left_.push_back(left);
            }
            // Each block stores the total frames recorded so far, so `end` only grows and blocks_
            // is sorted by it as well as by arrival.
            me->blocks_.push_back({qint64(me->left_.size()), now});
        }
        pa_stream_drop(stream);
    }
}

qint64 MonitorRecording::frameAt(Clock::time_point t) const {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // Once a block has come after t: what came before t was mixed before t.
            if (!blocks_.empty() && blocks_.back().arrived > t) {
                auto it = std::lower_bound(
                    blocks_.begin(), blocks_.end(), t,
                    [](const Block& b, Clock::time_point at) { return b.arrived < at; });
                // lower_bound finds the first block that arrived at or after `t`; the block before
                // it ends at the answer. Example: blocks ending at 220 and 440 that arrived before
                // `t`, then one ending at 660 after it, give 440. If the very first block came
                // after `t`, the answer is 0.
                return it == blocks_.begin() ? 0 : std::prev(it)->end;
            }
        }
        if (Clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

Clock::time_point MonitorRecording::timeOf(qint64 frame) const {
    std::lock_guard lock(mutex_);
    // Finds the first block whose end exceeds `frame`, which is the block holding it. Example:
    // ends 220, 440 and frame 220 give the second block. A frame not yet recorded gives
    // time_point::max().
    auto it = std::lower_bound(blocks_.begin(), blocks_.end(), frame + 1,
                               [](const Block& b, qint64 f) { return b.end < f; });
    return it == blocks_.end() ? Clock::time_point::max() : it->arrived;
}

bool MonitorRecording::waitFor(qint64 frame) const {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // Frame indices are zero-based, so the recording holds `frame` once its size exceeds
            // it.
            if (qint64(left_.size()) > frame) return true;
        }
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

qint64 MonitorRecording::recorded() const {
    std::lock_guard lock(mutex_);
    return qint64(left_.size());
}

std::vector<float> MonitorRecording::samples(qint64 from, qint64 to) const {
    std::vector<float> out;
    // Waiting for `to - 1`, the last frame wanted, makes the whole range present before the lock
    // is taken. An empty or negative range, or a timeout, gives an empty vector.
    if (from < 0 || to <= from || !waitFor(to - 1)) return out;
    std::lock_guard lock(mutex_);
    out.reserve(size_t(to - from));
    for (qint64 i = from; i < to; ++i)
        out.push_back(float(left_[size_t(i)]) / 32768.f);
    return out;
}

qint64 MonitorRecording::firstLoud(qint64 from, qint64 to, float level) const {
    if (from < 0) return -1;
    // Looks at what has come in so far, and waits for more only while nothing
    // loud has come.
    for (qint64 at = from; at < to;) {
        // Each pass waits only for frame `at`, then scans everything recorded so far up to `to`. A
        // quiet recording therefore costs a new two-second wait at most once per pass.
        if (!waitFor(at)) return -1;
        std::lock_guard lock(mutex_);
        const qint64 upTo = std::min<qint64>(to, qint64(left_.size()));
        for (; at < upTo; ++at)
            if (std::abs(int(left_[size_t(at)])) > int(level * 32768)) return at;
    }
    return -1;
}

float peakOf(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

// Correlates `s` with a complex sinusoid of `hz`, which is one bin of a discrete Fourier
// transform. Scaling the magnitude by 2/N turns it into amplitude. Example: a sine of amplitude
// 0.5 spanning whole cycles gives about 0.5.
float toneIn(const std::vector<float>& s, double hz) {
    if (s.empty()) return 0;
    double re = 0, im = 0;
    const double w = 2 * std::numbers::pi * hz / MonitorRecording::Rate;
    for (size_t i = 0; i < s.size(); ++i) {
        re += s[i] * std::cos(w * double(i));
        im -= s[i] * std::sin(w * double(i));
    }
    return float(2 * std::hypot(re, im) / double(s.size()));
}

} // namespace TestSupport
