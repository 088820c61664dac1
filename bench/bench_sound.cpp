// How soon a sound asked for is heard: from the request to the first sample of
// the clip that the sound server mixes (its null sink's monitor, recorded), over
// 100 requests through PlaySoundFile and the real output; and the same for the
// built letter sounds, to their first audible sample, after the output has rested
// for a moment, long enough to cork its stream, or long enough for the server to
// suspend its sink. Goal: within 50 ms. And how soon sound comes back when the
// server is restarted: the first sound asked for once it runs again, and the
// output finding the server by itself, with no sound asked for. Goals: a sound
// heard within 0.4 s, the server found within 2 s.
// Runs its own PulseAudio server.
#include "SoundServer.h"
#include "TestSupport.h"
#include "platform/AudioDeviceOutput.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>
#include <sndfile.h>
#include <vector>

namespace {

using TestSupport::Clock;
using TestSupport::MonitorRecording;

// 100 ms of a tone, loud from its first sample on.
void writeTone(const QString& path, double hz) {
    QDir().mkpath(QFileInfo(path).path());
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f) qFatal("cannot write %s", qPrintable(path));
    std::vector<float> s(4410);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float(0.5 * std::cos(2 * std::numbers::pi * hz * double(i) / 44100));
    sf_writef_float(f, s.data(), sf_count_t(s.size()));
    sf_close(f);
}

// The private server and a recording of what it mixes; whyNot() says why a
// benchmark cannot run.
struct Listening {
    TestSupport::PrivateSoundServer server;
    MonitorRecording recording;
    QString whyNot() const {
        if (!server.whyNot().isEmpty()) return "no sound server: " + server.whyNot();
        return recording.error();
    }
};

// The tutor's real output, opened on the server; null when the server never took
// its stream.
AudioDeviceOutput* openOutput() {
    Sound::setOutput(std::make_unique<AudioDeviceOutput>());
    auto* out = static_cast<AudioDeviceOutput*>(Sound::output());
    out->openDevice();
    for (int i = 0; i < 500 && !out->deviceOpen(); ++i)
        QThread::msleep(10);
    return out->deviceOpen() ? out : nullptr;
}

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void reportSpread(benchmark::State& bench, const std::vector<double>& ms) {
    bench.counters["median_ms"] = percentile(ms, 0.5);
    bench.counters["p95_ms"] = percentile(ms, 0.95);
    bench.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
}

// Two sounds taking turns, neither decoded before its first request (the first
// two requests include decoding the file). Between requests the sound ends, so
// each start is heard against silence.
void BM_RequestToServer(benchmark::State& bench) {
    Listening listening;
    if (!listening.whyNot().isEmpty()) {
        bench.SkipWithError(qPrintable(listening.whyNot()));
        return;
    }
    MonitorRecording& recording = listening.recording;
    TestSupport::Env env;
    writeTone(env.dir() + "/Sound/low.wav", 500);
    writeTone(env.dir() + "/Sound/high.wav", 1000);
    AudioDeviceOutput* out = openOutput();
    if (!out) {
        bench.SkipWithError("the sound server never took the playback stream");
        return;
    }

    std::vector<double> ms;
    for (auto _ : bench) {
        for (int i = 0; i < 100; ++i) {
            const Clock::time_point asked = Clock::now();
            PlaySoundFile(i % 2 ? "high.wav" : "low.wav");
            const qint64 from = recording.frameAt(asked);
            const qint64 heard =
                recording.firstLoud(from, from + MonitorRecording::frames(1000), 0.05f);
            if (from < 0 || heard < 0) {
                bench.SkipWithError("a sound never reached the server");
                return;
            }
            ms.push_back(msBetween(asked, recording.timeOf(heard)));
            QThread::msleep(150); // the sound ends
            QCoreApplication::processEvents();
        }
    }
    reportSpread(bench, ms);
    Sound::setOutput(nullptr);
}

BENCHMARK(BM_RequestToServer)->Iterations(1)->Unit(benchmark::kMillisecond);

// A letter sound as a key asks for it, the letters in turn, each after a rest of
// `range(0)` ms after the end of the one before: 100 ms (the stream still flows),
// 600 ms (corked) or 2500 ms (the server has suspended its sink, after 1 s idle).
void BM_LetterSound(benchmark::State& bench) {
    const int restMs = int(bench.range(0));
    Listening listening;
    if (!listening.whyNot().isEmpty()) {
        bench.SkipWithError(qPrintable(listening.whyNot()));
        return;
    }
    MonitorRecording& recording = listening.recording;
    TestSupport::Env env;
    env.useBuiltAssets();
    AudioDeviceOutput* out = openOutput();
    if (!out) {
        bench.SkipWithError("the sound server never took the playback stream");
        return;
    }
    const QString letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    const auto name = [&](int i) {
        return QStringLiteral("\\Phonics\\Lower_Case\\%1.wav").arg(letters[i % letters.size()]);
    };
    // Each decoded once, as after the first keys of a game.
    for (int i = 0; i < int(letters.size()); ++i) {
        PlaySoundFile(name(i));
        for (int k = 0; k < 500 && out->playing() != name(i); ++k)
            QThread::msleep(2);
    }
    QThread::msleep(1000);

    const int presses = restMs > 1000 ? 12 : 36;
    std::vector<double> ms;
    for (auto _ : bench) {
        for (int i = 0; i < presses; ++i) {
            const Clock::time_point asked = Clock::now();
            PlaySoundFile(name(i));
            const qint64 from = recording.frameAt(asked);
            const qint64 heard =
                recording.firstLoud(from, from + MonitorRecording::frames(1000), 100.f / 32768);
            if (from < 0 || heard < 0) {
                bench.SkipWithError("a letter sound never reached the server");
                return;
            }
            ms.push_back(msBetween(asked, recording.timeOf(heard)));
            while (!out->playing().isEmpty())
                QThread::msleep(5);
            QThread::msleep(unsigned(restMs));
            QCoreApplication::processEvents();
        }
    }
    reportSpread(bench, ms);
    Sound::setOutput(nullptr);
}

// The server stopped for 3 s (the output's back-off grows meanwhile) and started
// again, five times: from the start to the first audible sample of a sound asked
// for at once (sound_ms), and, the next times, from the start to the output's
// stream being back with no sound asked for (found_ms).
void BM_BackAfterRestart(benchmark::State& bench) {
    TestSupport::PrivateSoundServer server;
    if (!server.whyNot().isEmpty()) {
        bench.SkipWithError(qPrintable("no sound server: " + server.whyNot()));
        return;
    }
    TestSupport::Env env;
    writeTone(env.dir() + "/Sound/low.wav", 500);
    AudioDeviceOutput* out = openOutput();
    if (!out) {
        bench.SkipWithError("the sound server never took the playback stream");
        return;
    }
    std::vector<double> heardMs, foundMs;
    for (auto _ : bench) {
        for (int round = 0; round < 10; ++round) {
            server.stop();
            QThread::msleep(3000);
            const Clock::time_point started = Clock::now();
            if (!server.start()) {
                bench.SkipWithError(qPrintable(server.whyNot()));
                return;
            }
            if (round % 2) {
                while (!out->deviceOpen() && Clock::now() - started < std::chrono::seconds(20))
                    QThread::msleep(1);
                foundMs.push_back(msBetween(started, Clock::now()));
                continue;
            }
            MonitorRecording recording;
            const Clock::time_point asked = Clock::now();
            PlaySoundFile("low.wav");
            const qint64 from = recording.frameAt(asked);
            const qint64 heard =
                recording.firstLoud(from, from + MonitorRecording::frames(2000), 0.05f);
            if (!recording.error().isEmpty() || from < 0 || heard < 0) {
                bench.SkipWithError("the sound after the restart never reached the server");
                return;
            }
            heardMs.push_back(msBetween(started, recording.timeOf(heard)));
            QThread::msleep(300);
        }
    }
    bench.counters["sound_median_ms"] = percentile(heardMs, 0.5);
    bench.counters["sound_max_ms"] = *std::max_element(heardMs.begin(), heardMs.end());
    bench.counters["found_median_ms"] = percentile(foundMs, 0.5);
    bench.counters["found_max_ms"] = *std::max_element(foundMs.begin(), foundMs.end());
    Sound::setOutput(nullptr);
}

BENCHMARK(BM_BackAfterRestart)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_LetterSound)
    ->ArgName("rest_ms")
    ->Arg(100)
    ->Arg(600)
    ->Arg(2500)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
