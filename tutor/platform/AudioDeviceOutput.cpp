#include "platform/AudioDeviceOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QtDebug>
#include <cmath>
#include <sndfile.h>
#include <vector>

namespace {

struct Pcm {
    std::vector<float> samples; // interleaved
    int channels = 1;
    int rate = 22050;
};

bool decode(const QString& file, Pcm& pcm) {
    SF_INFO info{};
    SNDFILE* f = sf_open(file.toLocal8Bit().constData(), SFM_READ, &info);
    if (!f) return false;
    pcm.channels = info.channels;
    pcm.rate = info.samplerate;
    pcm.samples.resize(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t got = sf_readf_float(f, pcm.samples.data(), info.frames);
    sf_close(f);
    pcm.samples.resize(static_cast<size_t>(got) * pcm.channels);
    return got > 0 && pcm.channels > 0 && pcm.rate > 0;
}

// The default sound: a short, soft two-note chime.
Pcm defaultTone() {
    Pcm pcm;
    pcm.rate = 22050;
    const int n = pcm.rate / 4;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / pcm.rate;
        const double f = i < n / 2 ? 660.0 : 880.0;
        const double env = std::exp(-6.0 * t);
        pcm.samples.push_back(float(0.3 * env * std::sin(2 * M_PI * f * t)));
    }
    return pcm;
}

// Converts to the device's own rate, channel count and sample format.
QByteArray render(const Pcm& in, const QAudioFormat& fmt) {
    const int outCh = fmt.channelCount();
    const double ratio = double(in.rate) / fmt.sampleRate();
    const size_t inFrames = in.samples.size() / in.channels;
    const size_t outFrames = size_t(inFrames / ratio);
    QByteArray out;
    out.resize(qsizetype(outFrames * outCh * fmt.bytesPerSample()));
    char* p = out.data();
    for (size_t i = 0; i < outFrames; ++i) {
        const size_t src = std::min(inFrames - 1, size_t(i * ratio));
        for (int c = 0; c < outCh; ++c) {
            const float v = std::clamp(in.samples[src * in.channels + (c % in.channels)], -1.f, 1.f);
            switch (fmt.sampleFormat()) {
            case QAudioFormat::Float: *reinterpret_cast<float*>(p) = v; break;
            case QAudioFormat::Int32: *reinterpret_cast<qint32*>(p) = qint32(v * 2147483647.0); break;
            case QAudioFormat::UInt8: *reinterpret_cast<quint8*>(p) = quint8(128 + v * 127); break;
            default: *reinterpret_cast<qint16*>(p) = qint16(v * 32767); break;
            }
            p += fmt.bytesPerSample();
        }
    }
    return out;
}

} // namespace

AudioDeviceOutput::AudioDeviceOutput() = default;

AudioDeviceOutput::~AudioDeviceOutput() { stop(); }

void AudioDeviceOutput::stop() {
    if (sink_) sink_->stop();
    sink_.reset();
    buffer_.reset();
}

void AudioDeviceOutput::play(const QString& /*requested*/, const QString& file) {
    stop(); // a new sound cuts off the one still playing
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return; // no audio device: silence

    Pcm pcm;
    if (file.isEmpty() || !decode(file, pcm)) pcm = defaultTone();

    const QAudioFormat fmt = device.preferredFormat();
    if (!fmt.isValid()) return;
    buffer_ = std::make_unique<QBuffer>();
    buffer_->setData(render(pcm, fmt));
    buffer_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, fmt);
    sink_->start(buffer_.get());
}
