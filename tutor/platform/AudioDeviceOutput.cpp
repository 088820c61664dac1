#include "platform/AudioDeviceOutput.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QtDebug>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <sndfile.h>
#include <utility>
#include <vector>

namespace {

constexpr int OutRate = 44100;
constexpr int OutChannels = 2;
constexpr int BytesPerFrame = OutChannels * int(sizeof(qint16));
constexpr int MinRate = 4000, MaxRate = 192000, MaxChannels = 8;

void appendFrame(QByteArray& out, float left, float right) {
    const qint16 s[2] = {qint16(std::clamp(left, -1.f, 1.f) * 32767),
                         qint16(std::clamp(right, -1.f, 1.f) * 32767)};
    out.append(reinterpret_cast<const char*>(s), sizeof s);
}

} // namespace

// One decoded sound, in the output format.
struct SoundClip {
    QByteArray pcm;
};

namespace {

using Clip = std::shared_ptr<const SoundClip>;

} // namespace

// The sound the server is fed: the current clip from its start, then silence
// for as long as the server reads. Starting a clip takes the place of the one
// playing. Read on libpulse's thread, started on the window thread.
class SoundStream {
public:
    void start(Clip clip, const QString& name) {
        QMutexLocker lock(&mutex_);
        clip_ = std::move(clip);
        name_ = name;
        at_ = 0;
    }
    void silence() { start(nullptr, QString()); }

    QString playing() const {
        QMutexLocker lock(&mutex_);
        return clip_ && at_ < clip_->pcm.size() ? name_ : QString();
    }

    // Fills `data` with the next `bytes` (whole frames) of sound.
    void read(char* data, qsizetype bytes) {
        QMutexLocker lock(&mutex_);
        qsizetype n = 0;
        if (clip_) {
            n = std::min(bytes, clip_->pcm.size() - at_);
            std::memcpy(data, clip_->pcm.constData() + at_, size_t(n));
            at_ += n;
        }
        std::memset(data + n, 0, size_t(bytes - n));
    }

private:
    mutable QMutex mutex_;
    Clip clip_;
    QString name_;
    qsizetype at_ = 0;
};

// One playback stream on the sound server, run by libpulse's own thread. Every
// call into libpulse outside that thread's callbacks holds its lock; the window
// thread makes such calls only to open and to close.
class PulsePlayback {
public:
    PulsePlayback(SoundStream& source) : source_(source) {
        loop_ = pa_threaded_mainloop_new();
        if (!loop_) return;
        pa_threaded_mainloop_lock(loop_);
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Tastora");
        if (context_) {
            pa_context_set_state_callback(context_, &PulsePlayback::contextChanged, this);
            // Never start a server of our own: with none running, sound stays off.
            if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
                pa_context_unref(context_);
                context_ = nullptr;
            }
        }
        pa_threaded_mainloop_unlock(loop_);
        if (context_) pa_threaded_mainloop_start(loop_);
    }

    ~PulsePlayback() {
        if (!loop_) return;
        pa_threaded_mainloop_lock(loop_);
        if (stream_) {
            pa_stream_set_write_callback(stream_, nullptr, nullptr);
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        pa_threaded_mainloop_unlock(loop_);
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
    }

    bool open() const { return open_; }

private:
    static void contextChanged(pa_context* context, void* self) {
        auto* me = static_cast<PulsePlayback*>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            me->openStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            me->open_ = false; // the server is gone: silence from here on
            break;
        default:
            break;
        }
    }

    void openStream() {
        const pa_sample_spec format{PA_SAMPLE_S16LE, OutRate, OutChannels};
        stream_ = pa_stream_new(context_, "Tastora sounds", &format, nullptr);
        if (!stream_) return;
        pa_stream_set_state_callback(stream_, &PulsePlayback::streamChanged, this);
        pa_stream_set_write_callback(stream_, &PulsePlayback::wanted, this);
        // What is queued at the server is what an old sound still plays after a
        // new one is asked for: keep it to 40 ms, topped up every 10 ms, which a
        // busy machine still keeps fed without gaps.
        pa_buffer_attr attr{};
        attr.maxlength = std::uint32_t(-1);
        attr.tlength = std::uint32_t(pa_usec_to_bytes(QueuedMs * 1000, &format));
        attr.prebuf = std::uint32_t(-1);
        attr.minreq = std::uint32_t(pa_usec_to_bytes(TopUpMs * 1000, &format));
        attr.fragsize = std::uint32_t(-1);
        if (pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr,
                                       nullptr) < 0) {
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
    }

    static void streamChanged(pa_stream* stream, void* self) {
        static_cast<PulsePlayback*>(self)->open_ = pa_stream_get_state(stream) == PA_STREAM_READY;
    }

    static void wanted(pa_stream* stream, size_t bytes, void* self) {
        auto* me = static_cast<PulsePlayback*>(self);
        while (bytes >= size_t(BytesPerFrame)) {
            void* data = nullptr;
            size_t n = bytes;
            if (pa_stream_begin_write(stream, &data, &n) < 0 || !data) return;
            n -= n % BytesPerFrame;
            if (n == 0) {
                pa_stream_cancel_write(stream);
                return;
            }
            me->source_.read(static_cast<char*>(data), qsizetype(n));
            if (pa_stream_write(stream, data, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
            bytes -= n;
        }
    }

    static constexpr int QueuedMs = 40, TopUpMs = 10;
    SoundStream& source_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::atomic<bool> open_{false};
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
    if (!playback_) playback_ = std::make_unique<PulsePlayback>(*stream_);
}

void AudioDeviceOutput::closeDevice() {
    workers_.waitForDone();
    playback_.reset();
}

bool AudioDeviceOutput::deviceOpen() const {
    return playback_ && playback_->open();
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
    stream_->start(clip ? clip : defaultTone_, requested);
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
    stream_->silence();
    waitingFor_ = file;
    waitingAs_ = requested;
    if (decoding_.contains(file)) return;
    decoding_.insert(file);
    workers_.start([this, file] {
        QString why;
        Clip clip = decode(file, why);
        if (!clip) qWarning().noquote() << "Sound unusable:" << file << "-" << why;
        QMutexLocker lock(&clipsMutex_);
        decoding_.remove(file);
        decodedClips_.insert(file, clip);
        if (waitingFor_ == file) start(clip, waitingAs_);
    });
}
