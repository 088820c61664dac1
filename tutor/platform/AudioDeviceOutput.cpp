#include "platform/AudioDeviceOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QMutex>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <sndfile.h>
#include <utility>
#include <vector>

namespace {

constexpr int OutRate = 44100;
constexpr int OutChannels = 2;
constexpr int BytesPerFrame = OutChannels * int(sizeof(qint16));
constexpr int MinRate = 4000, MaxRate = 192000, MaxChannels = 8;

QAudioFormat outputFormat() {
    QAudioFormat fmt;
    fmt.setSampleRate(OutRate);
    fmt.setChannelCount(OutChannels);
    fmt.setSampleFormat(QAudioFormat::Int16);
    return fmt;
}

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

// The sound the device hears: the current clip from its start, then silence for
// as long as the device reads. Starting a clip takes the place of the one playing.
class SoundStream : public QIODevice {
public:
    SoundStream() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }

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

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return (1 << 20) + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 max) override {
        max -= max % BytesPerFrame;
        QMutexLocker lock(&mutex_);
        qint64 n = 0;
        if (clip_) {
            n = std::min(max, qint64(clip_->pcm.size()) - at_);
            std::memcpy(data, clip_->pcm.constData() + at_, size_t(n));
            at_ += n;
        }
        std::memset(data + n, 0, size_t(max - n));
        return max;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    mutable QMutex mutex_;
    Clip clip_;
    QString name_;
    qint64 at_ = 0;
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
    audioThread_.setObjectName(QStringLiteral("Tastora sound"));
    audioThread_.start();
    host_ = new QObject;
    host_->moveToThread(&audioThread_);
    // The device opens from the event loop, never inside the rule that asks for the
    // first sound; it closes when the application quits, while Qt is still whole.
    QMetaObject::invokeMethod(this, &AudioDeviceOutput::openDevice, Qt::QueuedConnection);
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &AudioDeviceOutput::closeDevice);
}

AudioDeviceOutput::~AudioDeviceOutput() {
    closeDevice();
}

void AudioDeviceOutput::openDevice() {
    if (opening_ || !host_) return;
    opening_ = true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return; // no audio device: silence
    // The sink is made, fed and destroyed on the sound thread: whatever its calls
    // do there (PulseAudio's run an event loop), no key is judged inside them.
    QMetaObject::invokeMethod(host_, [this, device] {
        sink_ = new QAudioSink(device, outputFormat(), host_);
        // A short buffer: a new sound is heard within a few hundredths of a second.
        sink_->setBufferSize(OutRate * BytesPerFrame / 20);
        connect(sink_, &QAudioSink::stateChanged, host_, [this](QAudio::State state) {
            deviceOpen_ = sink_->error() == QAudio::NoError && state != QAudio::StoppedState;
        });
        sink_->start(stream_.get());
        deviceOpen_ = sink_->error() == QAudio::NoError && sink_->state() != QAudio::StoppedState;
    });
}

void AudioDeviceOutput::closeDevice() {
    workers_.waitForDone();
    if (!audioThread_.isRunning()) return;
    QMetaObject::invokeMethod(
        host_,
        [this] {
            if (sink_) QObject::disconnect(sink_, nullptr, host_, nullptr);
            delete std::exchange(sink_, nullptr);
            deviceOpen_ = false;
        },
        Qt::BlockingQueuedConnection);
    audioThread_.quit();
    audioThread_.wait();
    delete host_;
    host_ = nullptr;
}

bool AudioDeviceOutput::deviceOpen() const {
    return deviceOpen_;
}

QString AudioDeviceOutput::playing() const {
    return stream_->playing();
}

QIODevice* AudioDeviceOutput::stream() const {
    return stream_.get();
}

void AudioDeviceOutput::start(const Clip& clip, QString requested) { // a copy: it may be waitingAs_
    waitingFor_.clear();
    waitingAs_.clear();
    stream_->start(clip ? clip : defaultTone_, requested);
}

void AudioDeviceOutput::play(const QString& requested, const QString& file) {
    if (file.isEmpty()) {
        if (!missingWarned_.contains(requested)) {
            missingWarned_.insert(requested);
            qWarning().noquote() << "Sound not found:" << requested;
        }
        start(nullptr, requested);
        return;
    }
    if (auto known = decodedClips_.constFind(file); known != decodedClips_.cend()) {
        start(*known, requested);
        return;
    }
    // Not decoded yet: the old sound stops now, the new one starts once decoded.
    stream_->silence();
    waitingFor_ = file;
    waitingAs_ = requested;
    if (decoding_.contains(file)) return;
    decoding_.insert(file);
    workers_.start([this, file] {
        QString why;
        Clip clip = decode(file, why);
        if (!clip) qWarning().noquote() << "Sound unusable:" << file << "-" << why;
        QMetaObject::invokeMethod(
            this, [this, file, clip] { decoded(file, clip); }, Qt::QueuedConnection);
    });
}

void AudioDeviceOutput::decoded(const QString& file, const Clip& clip) {
    decoding_.remove(file);
    decodedClips_.insert(file, clip);
    if (waitingFor_ == file) start(clip, waitingAs_);
}
