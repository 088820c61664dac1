#include "SoundServer.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <cmath>
#include <numbers>
#include <pulse/error.h>
#include <pulse/simple.h>

namespace TestSupport {

namespace {
const char* const SinkName = "tastora_test";
}

PrivateSoundServer::PrivateSoundServer() {
    const QString pulse = QStandardPaths::findExecutable("pulseaudio");
    if (pulse.isEmpty()) {
        whyNot_ = "pulseaudio is not installed (scripts/install-deps installs it)";
        return;
    }
    if (!dir_.isValid()) {
        whyNot_ = "no temporary folder for the server";
        return;
    }
    const QString socket = dir_.filePath("native");
    // Everything of the server lives in its own folder: it meets no other server,
    // and runs as root too (where it only warns).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"HOME", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"})
        env.insert(name, dir_.path());
    env.remove("DISPLAY");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(pulse,
                   {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                    "--system=false", "--log-level=error", "--realtime=no", "--high-priority=no",
                    "--disable-shm=yes", "-L",
                    "module-native-protocol-unix socket=" + socket + " auth-anonymous=1", "-L",
                    QString("module-null-sink sink_name=%1 rate=44100").arg(SinkName)});
    if (!process_.waitForStarted(5000)) {
        whyNot_ = "pulseaudio would not start: " + process_.errorString();
        return;
    }
    for (int i = 0; i < 250 && !QFileInfo::exists(socket); ++i) {
        if (process_.state() != QProcess::Running) break;
        QThread::msleep(20);
    }
    if (!QFileInfo::exists(socket)) {
        whyNot_ = "pulseaudio gave no socket (exit code " + QString::number(process_.exitCode()) +
                  "): no sound server can run here";
        return;
    }
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
}

PrivateSoundServer::~PrivateSoundServer() {
    qunsetenv("PULSE_SERVER");
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString PrivateSoundServer::monitor() {
    return QString(SinkName) + ".monitor";
}

MonitorRecording::MonitorRecording(const QString& source) {
    const pa_sample_spec format{PA_SAMPLE_S16LE, Rate, 2};
    pa_buffer_attr attr{};
    attr.maxlength = std::uint32_t(-1);
    attr.fragsize = std::uint32_t(pa_usec_to_bytes(5000, &format)); // a block every 5 ms
    int err = 0;
    stream_ = pa_simple_new(nullptr, "Tastora tests", PA_STREAM_RECORD, source.toUtf8().constData(),
                            "monitor", &format, nullptr, &attr, &err);
    if (!stream_) {
        error_ = QString("cannot record %1: %2").arg(source, pa_strerror(err));
        return;
    }
    thread_ = std::thread([this] { record(); });
    // An idle null sink renders its first two seconds at once and only then keeps
    // to the pace its streams ask for: what is asked for before then is mixed up
    // to two seconds late. Begin once that is past.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
}

MonitorRecording::~MonitorRecording() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (stream_) pa_simple_free(static_cast<pa_simple*>(stream_));
}

void MonitorRecording::record() {
    constexpr int BlockFrames = Rate / 200;
    qint16 block[BlockFrames * 2];
    while (!stop_) {
        int err = 0;
        if (pa_simple_read(static_cast<pa_simple*>(stream_), block, sizeof block, &err) < 0) return;
        const Clock::time_point now = Clock::now();
        std::lock_guard lock(mutex_);
        for (int i = 0; i < BlockFrames; ++i)
            left_.push_back(block[2 * i]);
        blocks_.push_back({qint64(left_.size()), now});
    }
}

qint64 MonitorRecording::frameAt(Clock::time_point t) const {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // The first block that arrived after t: its last frame was mixed as it
            // arrived, and each frame before it 1/44100 s earlier.
            for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) {
                if (it->arrived < t) {
                    if (it == blocks_.rbegin()) break;
                    const Block& after = *std::prev(it);
                    const double back = std::chrono::duration<double>(after.arrived - t).count();
                    return std::max<qint64>(0, after.end - qint64(std::llround(back * Rate)));
                }
                if (std::next(it) == blocks_.rend()) return 0; // t before the recording
            }
        }
        if (Clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

Clock::time_point MonitorRecording::timeOf(qint64 frame) const {
    std::lock_guard lock(mutex_);
    auto it = std::lower_bound(blocks_.begin(), blocks_.end(), frame + 1,
                               [](const Block& b, qint64 f) { return b.end < f; });
    if (it == blocks_.end()) return Clock::time_point::max();
    const auto back = std::chrono::duration<double>(double(it->end - frame) / Rate);
    return it->arrived - std::chrono::duration_cast<Clock::duration>(back);
}

bool MonitorRecording::waitFor(qint64 frame) const {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (qint64(left_.size()) > frame) return true;
        }
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::vector<float> MonitorRecording::samples(qint64 from, qint64 to) const {
    std::vector<float> out;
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
