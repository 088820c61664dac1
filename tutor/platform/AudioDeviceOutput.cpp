#include "platform/AudioDeviceOutput.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QtDebug>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <pulse/context.h>
#include <pulse/mainloop-api.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>
#include <sndfile.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int OutRate = 44100;
constexpr int OutChannels = 2;
constexpr int BytesPerFrame = OutChannels * int(sizeof(qint16));
constexpr int MinRate = 4000, MaxRate = 192000, MaxChannels = 8;

// A sound cut off by the next one fades out over this many frames (5 ms), so
// fast typing does not click.
constexpr int FadeFrames = OutRate / 200;

void appendFrame(QByteArray& out, float left, float right) {
    const qint16 s[2] = {qint16(std::clamp(left, -1.f, 1.f) * 32767),
                         qint16(std::clamp(right, -1.f, 1.f) * 32767)};
    out.append(reinterpret_cast<const char*>(s), sizeof s);
}

// The gain of each frame of the fade: a raised cosine from just under 1 to just
// over 0, worked out once.
const std::array<float, FadeFrames>& fadeGain() {
    static const std::array<float, FadeFrames> gain = [] {
        std::array<float, FadeFrames> g{};
        for (int i = 0; i < FadeFrames; ++i)
            g[size_t(i)] =
                float(0.5 * (1 + std::cos(std::numbers::pi * (i + 1) / (FadeFrames + 1))));
        return g;
    }();
    return gain;
}

// The sound thread must answer the server within a few hundredths of a second
// while a sound plays; at ordinary priority it waits behind every busy program and
// the sound breaks up. So it asks for the priority sound servers give themselves,
// where the system allows (root, or a nice limit the administrator granted), and
// failing that for a short time slice, which gets a woken thread run sooner
// (Linux 6.12 on; older kernels ignore it).
void raisePriority(pa_mainloop_api*, void*) {
    constexpr int SoundServerNice = -11;
    if (setpriority(PRIO_PROCESS, id_t(gettid()), SoundServerNice) == 0) return;
    struct { // the kernel's sched_attr, first version
        std::uint32_t size, policy;
        std::uint64_t flags;
        std::int32_t nice;
        std::uint32_t priority;
        std::uint64_t runtime, deadline, period;
    } attr{};
    attr.size = sizeof attr;
    attr.policy = SCHED_OTHER;
    attr.nice = getpriority(PRIO_PROCESS, id_t(gettid()));
    attr.runtime = 500'000; // ns: the slice
    syscall(SYS_sched_setattr, 0, &attr, 0);
}

qint16 sampleAt(const char* at) {
    qint16 v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

} // namespace

// One decoded sound, in the output format.
struct SoundClip {
    QByteArray pcm;
};

namespace {

using Clip = std::shared_ptr<const SoundClip>;

} // namespace

// The sound the server is fed: the current clip from its start, then silence.
// Starting a clip takes the place of the one playing; what of the old one has
// already been heard fades out under the new one's start. Read on libpulse's
// thread, started on the window thread or the decoding worker.
class SoundStream {
public:
    void start(Clip clip, const QString& name) {
        QMutexLocker lock(&mutex_);
        // The fade: the next frames of what plays now, each a little quieter
        // (a raised cosine from 1 to 0), mixed under the new clip as it is read.
        std::vector<float> tail;
        const bool clipHeard = clip_ && at_ > 0 && at_ < clip_->pcm.size();
        if (clipHeard || tailAt_ < tail_.size()) {
            tail.assign(size_t(FadeFrames * OutChannels), 0.f);
            for (size_t i = 0; i < tail.size(); ++i) {
                const size_t frame = i / OutChannels;
                float v = tailAt_ + i < tail_.size() ? tail_[tailAt_ + i] : 0.f;
                const qsizetype byte = at_ + qsizetype(i * sizeof(qint16));
                if (clipHeard && byte + 1 < clip_->pcm.size())
                    v += float(sampleAt(clip_->pcm.constData() + byte)) / 32768.f;
                tail[i] = v * fadeGain()[frame];
            }
        }
        tail_ = std::move(tail);
        tailAt_ = 0;
        clip_ = std::move(clip);
        name_ = name;
        at_ = 0;
        asked_ = Clock::now();
    }
    void silence() { start(nullptr, QString()); }

    QString playing() const {
        QMutexLocker lock(&mutex_);
        return clip_ && at_ < clip_->pcm.size() ? name_ : QString();
    }

    // Fills `data` with the next `bytes` (whole frames) of sound; false when all of
    // it is the silence after the last sound.
    bool read(char* data, qsizetype bytes) {
        QMutexLocker lock(&mutex_);
        qsizetype n = 0;
        if (clip_) {
            n = std::min(bytes, clip_->pcm.size() - at_);
            std::memcpy(data, clip_->pcm.constData() + at_, size_t(n));
            at_ += n;
        }
        std::memset(data + n, 0, size_t(bytes - n));
        bool sound = n > 0;
        if (tailAt_ < tail_.size()) {
            const size_t m = std::min(tail_.size() - tailAt_, size_t(bytes) / sizeof(qint16));
            for (size_t i = 0; i < m; ++i) {
                char* at = data + i * sizeof(qint16);
                const float v = float(sampleAt(at)) + tail_[tailAt_ + i] * 32768.f;
                const qint16 s = qint16(std::clamp(std::lround(v), -32768L, 32767L));
                std::memcpy(at, &s, sizeof s);
            }
            tailAt_ += m;
            sound = true;
        }
        return sound;
    }

    // A sound that has not begun to play and was asked for at `since` or later is
    // kept; anything else is dropped. True when a sound is left to play.
    bool keepIfAskedSince(Clock::time_point since) {
        QMutexLocker lock(&mutex_);
        tail_.clear();
        tailAt_ = 0;
        if (clip_ && at_ == 0 && asked_ >= since) return true;
        clip_ = nullptr;
        return false;
    }

private:
    mutable QMutex mutex_;
    Clip clip_;
    QString name_;
    qsizetype at_ = 0;
    Clock::time_point asked_;
    std::vector<float> tail_; // interleaved, full scale 1
    size_t tailAt_ = 0;
};

// The connection to the sound server and one playback stream on it, run by
// libpulse's own thread. Every call into libpulse outside that thread's callbacks
// holds its lock, which that thread holds only while it handles an event.
//
// The stream is corked whenever nothing plays: once the last sound and a short
// trail of silence have been played, nothing flows and the server may suspend
// its sink. A sound asked for then uncorks it and is written at once into the
// empty queue, so it is heard from its first sample without waiting.
//
// A server that goes away (or is not there yet) is looked for again after 0.1 s,
// then after twice as long each time up to every 1.5 s (a try costs well under a
// millisecond), and at once (at most every 0.1 s) when a sound is asked for; a
// sound asked for within the last half second plays when the stream is back.
// So a server that comes (back) is found within 2 s: a wait of 1.5 s at most,
// then a connection and a stream, which even a busy machine makes well within the
// rest; and sooner by a key.
class PulsePlayback {
public:
    explicit PulsePlayback(SoundStream& source) : source_(source) {
        loop_ = pa_threaded_mainloop_new();
        if (!loop_) return;
        pa_threaded_mainloop_set_name(loop_, "tastora-sound");
        pa_threaded_mainloop_lock(loop_);
        pa_mainloop_api_once(api(), &raisePriority, nullptr);
        timeval now;
        retry_ = api()->time_new(api(), pa_gettimeofday(&now), &PulsePlayback::retry, this);
        retryAt_ = Clock::now();
        retrying_ = true;
        pa_threaded_mainloop_unlock(loop_);
        if (pa_threaded_mainloop_start(loop_) < 0) {
            pa_threaded_mainloop_free(loop_);
            loop_ = nullptr;
        }
    }

    ~PulsePlayback() {
        if (!loop_) return;
        pa_threaded_mainloop_lock(loop_);
        if (retry_) api()->time_free(retry_);
        disconnect();
        pa_threaded_mainloop_unlock(loop_);
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
    }

    bool open() const { return ready_; }

    // Starts `clip` (null: silence) in place of what plays. A resting stream is
    // uncorked and fed at once: nothing is queued before the new sound.
    void start(const Clip& clip, const QString& name) {
        if (!loop_) {
            source_.start(clip, name);
            return;
        }
        pa_threaded_mainloop_lock(loop_);
        source_.start(clip, name);
        if (clip) {
            silentBytes_ = 0;
            if (ready_) {
                if (corked_) uncork();
                const size_t writable = pa_stream_writable_size(stream_);
                if (writable != size_t(-1)) feed(writable);
            } else if (retrying_ && lastAttempt_ + MinBackoff < retryAt_) {
                retryIn(std::max(Clock::duration(0), lastAttempt_ + MinBackoff - Clock::now()));
            }
        }
        pa_threaded_mainloop_unlock(loop_);
    }

private:
    static constexpr auto MinBackoff = 100ms, MaxBackoff = 1500ms;
    // What is queued at the server is what an old sound still plays after a new
    // one is asked for: keep it to 40 ms, topped up every 5 ms while a sound
    // plays, so the thread has 35 ms to answer; with its priority raised (see
    // raisePriority) a busy machine keeps it fed without gaps. After the last
    // sound, as much silence follows (so even the shortest sound fills what the
    // server waits for before it plays), then nothing: the queue runs dry and the
    // stream is corked.
    static constexpr int QueuedMs = 40, TopUpMs = 5;
    static constexpr size_t TrailBytes = size_t(QueuedMs) * OutRate / 1000 * BytesPerFrame;

    pa_mainloop_api* api() const { return pa_threaded_mainloop_get_api(loop_); }

    void retryIn(Clock::duration delay) {
        timeval at;
        pa_timeval_add(
            pa_gettimeofday(&at),
            pa_usec_t(std::chrono::duration_cast<std::chrono::microseconds>(delay).count()));
        api()->time_restart(retry_, &at);
        retryAt_ = Clock::now() + delay;
        retrying_ = true;
    }

    // The connection or the stream failed: try again later, each time later.
    void lost() {
        ready_ = false;
        if (retrying_) return;
        retryIn(backoff_);
        backoff_ = std::min(backoff_ * 2, MaxBackoff);
    }

    static void retry(pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
        static_cast<PulsePlayback*>(self)->connect();
    }

    void connect() {
        api()->time_restart(retry_, nullptr);
        retrying_ = false;
        disconnect();
        lastAttempt_ = Clock::now();
        context_ = pa_context_new(api(), "Tastora");
        if (!context_) return lost();
        pa_context_set_state_callback(context_, &PulsePlayback::contextChanged, this);
        // Never start a server of our own: with none running, sound stays off.
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) lost();
    }

    void disconnect() {
        ready_ = false;
        if (stream_) {
            pa_stream_set_write_callback(stream_, nullptr, nullptr);
            pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
    }

    static void contextChanged(pa_context* context, void* self) {
        auto* me = static_cast<PulsePlayback*>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            me->openStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            me->lost();
            break;
        default:
            break;
        }
    }

    // Made corked: it begins to flow when there is something to play.
    void openStream() {
        const pa_sample_spec format{PA_SAMPLE_S16LE, OutRate, OutChannels};
        stream_ = pa_stream_new(context_, "Tastora sounds", &format, nullptr);
        if (!stream_) return lost();
        pa_stream_set_state_callback(stream_, &PulsePlayback::streamChanged, this);
        pa_stream_set_write_callback(stream_, &PulsePlayback::wanted, this);
        pa_stream_set_underflow_callback(stream_, &PulsePlayback::ranDry, this);
        pa_buffer_attr attr{};
        attr.maxlength = std::uint32_t(-1);
        attr.tlength = std::uint32_t(pa_usec_to_bytes(QueuedMs * 1000, &format));
        attr.prebuf = std::uint32_t(-1);
        attr.minreq = std::uint32_t(pa_usec_to_bytes(TopUpMs * 1000, &format));
        attr.fragsize = std::uint32_t(-1);
        corked_ = true;
        silentBytes_ = TrailBytes; // nothing to play yet: nothing queued
        if (pa_stream_connect_playback(
                stream_, nullptr, &attr,
                pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED), nullptr,
                nullptr) < 0)
            lost();
    }

    static void streamChanged(pa_stream* stream, void* self) {
        auto* me = static_cast<PulsePlayback*>(self);
        switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            me->ready_ = true;
            me->backoff_ = MinBackoff;
            // A sound asked for while the server was away plays if it is recent.
            if (me->source_.keepIfAskedSince(Clock::now() - 500ms)) {
                me->silentBytes_ = 0;
                me->uncork();
            }
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            me->lost();
            break;
        default:
            break;
        }
    }

    void uncork() {
        if (pa_operation* o = pa_stream_cork(stream_, 0, nullptr, nullptr)) pa_operation_unref(o);
        corked_ = false;
    }

    static void wanted(pa_stream*, size_t bytes, void* self) {
        static_cast<PulsePlayback*>(self)->feed(bytes);
    }

    // Writes up to `bytes`: the sound, then its trail of silence, then nothing.
    void feed(size_t bytes) {
        while (bytes >= size_t(BytesPerFrame) && silentBytes_ < TrailBytes) {
            void* data = nullptr;
            size_t n = bytes;
            if (pa_stream_begin_write(stream_, &data, &n) < 0 || !data) return;
            n -= n % BytesPerFrame;
            if (n == 0) {
                pa_stream_cancel_write(stream_);
                return;
            }
            if (source_.read(static_cast<char*>(data), qsizetype(n)))
                silentBytes_ = 0;
            else
                silentBytes_ += n;
            if (pa_stream_write(stream_, data, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
            bytes -= n;
        }
    }

    // The queue has run dry. Once that is because the sound is over, the stream
    // rests until the next sound.
    static void ranDry(pa_stream* stream, void* self) {
        auto* me = static_cast<PulsePlayback*>(self);
        if (me->corked_ || me->silentBytes_ < TrailBytes) return;
        if (pa_operation* o = pa_stream_cork(stream, 1, nullptr, nullptr)) pa_operation_unref(o);
        me->corked_ = true;
    }

    SoundStream& source_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_time_event* retry_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::atomic<bool> ready_{false};
    // The rest only on libpulse's thread or under its lock.
    bool retrying_ = false; // a try to connect is due
    bool corked_ = true;
    size_t silentBytes_ = 0;
    std::chrono::milliseconds backoff_ = MinBackoff;
    Clock::time_point lastAttempt_, retryAt_;
};

namespace {

// The default sound: a short, soft two-note chime.
Clip defaultTone() {
    auto clip = std::make_shared<SoundClip>();
    const int n = OutRate / 4;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / OutRate;
        const double f = i < n / 2 ? 660.0 : 880.0;
        const float v = float(0.3 * std::exp(-6.0 * t) * std::sin(2 * std::numbers::pi * f * t));
        appendFrame(clip->pcm, v, v);
    }
    return clip;
}

// Decodes `file` into the output format, reading it in small blocks and resampling
// as it goes, so what is held never exceeds the longest sound kept. Returns null
// with `why` set when the file cannot be read or its header makes no sense.
Clip decode(const QString& file, QString& why) {
    SF_INFO info{};
    SNDFILE* f = sf_open(QFile::encodeName(file).constData(), SFM_READ, &info);
    if (!f) {
        why = QString::fromUtf8(sf_strerror(nullptr));
        return nullptr;
    }
    const struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{f};

    if (info.samplerate < MinRate || info.samplerate > MaxRate) {
        why = QStringLiteral("sample rate %1 Hz").arg(info.samplerate);
        return nullptr;
    }
    if (info.channels < 1 || info.channels > MaxChannels) {
        why = QStringLiteral("%1 channels").arg(info.channels);
        return nullptr;
    }
    if (info.frames <= 0 ||
        info.frames > sf_count_t(info.samplerate) * AudioDeviceOutput::MaxSeconds) {
        why = QStringLiteral("%1 frames at %2 Hz").arg(info.frames).arg(info.samplerate);
        return nullptr;
    }

    const int ch = info.channels;
    const double step = double(info.samplerate) / OutRate; // input frames per output frame
    const qsizetype maxOut = qsizetype(double(info.frames) / step) + 1;
    auto clip = std::make_shared<SoundClip>();
    clip->pcm.reserve(maxOut * BytesPerFrame);

    // Linear interpolation between input frames; frame 0 of the block is the last
    // frame of the block before, once there is one.
    constexpr sf_count_t Block = 4096;
    std::vector<float> buf(size_t(Block + 1) * size_t(ch));
    sf_count_t base = 0; // input index of the block's frame 0
    bool carried = false;
    double pos = 0; // input position of the next output frame
    sf_count_t total = 0;
    while (total < info.frames) {
        const sf_count_t got = sf_readf_float(f, buf.data() + (carried ? ch : 0),
                                              std::min(Block, info.frames - total));
        if (got <= 0) break;
        total += got;
        const sf_count_t n = got + (carried ? 1 : 0);
        for (;;) {
            const double local = pos - double(base);
            const auto i = sf_count_t(local);
            if (i + 1 >= n) break;
            const float frac = float(local - double(i));
            const float* a = &buf[size_t(i * ch)];
            const float* b = a + ch;
            const float left = a[0] + (b[0] - a[0]) * frac;
            const int r = ch > 1 ? 1 : 0;
            const float right = a[r] + (b[r] - a[r]) * frac;
            appendFrame(clip->pcm, left, right);
            pos += step;
        }
        std::copy_n(&buf[size_t((n - 1) * ch)], ch, buf.begin());
        base += n - 1;
        carried = true;
    }
    if (clip->pcm.isEmpty()) {
        why = QStringLiteral("no sound in it");
        return nullptr;
    }
    return clip;
}

} // namespace

AudioDeviceOutput::AudioDeviceOutput()
    : stream_(std::make_unique<SoundStream>()), defaultTone_(defaultTone()) {
    workers_.setMaxThreadCount(1);
    // The stream closes when the application quits, while Qt is still whole.
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &AudioDeviceOutput::closeDevice);
}

AudioDeviceOutput::~AudioDeviceOutput() {
    closeDevice();
}

void AudioDeviceOutput::openDevice() {
    QMutexLocker lock(&clipsMutex_);
    if (!playback_) playback_ = std::make_unique<PulsePlayback>(*stream_);
}

void AudioDeviceOutput::closeDevice() {
    workers_.waitForDone();
    QMutexLocker lock(&clipsMutex_);
    playback_.reset();
}

bool AudioDeviceOutput::deviceOpen() const {
    return playback_ && playback_->open();
}

bool AudioDeviceOutput::decoded(const QString& file) {
    QMutexLocker lock(&clipsMutex_);
    return decodedClips_.contains(file);
}

QString AudioDeviceOutput::playing() const {
    return stream_->playing();
}

QByteArray AudioDeviceOutput::takeSamples(qsizetype bytes) {
    QByteArray out(bytes - bytes % BytesPerFrame, Qt::Uninitialized);
    stream_->read(out.data(), out.size());
    return out;
}

void AudioDeviceOutput::start(const Clip& clip, const QString& requested) {
    waitingFor_.clear();
    feed(clip ? clip : defaultTone_, requested);
}

void AudioDeviceOutput::feed(const Clip& clip, const QString& requested) {
    if (playback_)
        playback_->start(clip, requested);
    else
        stream_->start(clip, requested);
}

void AudioDeviceOutput::play(const QString& requested, const QString& file) {
    if (file.isEmpty()) {
        if (!missingWarned_.contains(requested)) {
            missingWarned_.insert(requested);
            qWarning().noquote() << "Sound not found:" << requested;
        }
        QMutexLocker lock(&clipsMutex_);
        start(nullptr, requested);
        return;
    }
    QMutexLocker lock(&clipsMutex_);
    if (auto known = decodedClips_.constFind(file); known != decodedClips_.cend()) {
        start(*known, requested);
        return;
    }
    // Not decoded yet: the old sound stops now, the new one starts as soon as it
    // is decoded, from the worker, whatever the window thread is busy with.
    feed(nullptr, QString());
    waitingFor_ = file;
    waitingAs_ = requested;
    if (decoding_.contains(file)) return;
    decoding_.insert(file);
    workers_.start([this, file] {
        QString why;
        Clip clip = decode(file, why);
        if (!clip) qWarning().noquote() << "Sound unusable:" << file << "-" << why;
        QMutexLocker decoded(&clipsMutex_);
        decoding_.remove(file);
        decodedClips_.insert(file, clip);
        // Only the sound asked for last: one asked for since has taken its place.
        if (waitingFor_ == file) start(clip, waitingAs_);
    });
}
