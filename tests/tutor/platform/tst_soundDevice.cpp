// The real audio output under a real sound server: what the server mixes (its null
// sink's monitor, recorded) holds each sound asked for, from the clip's start, and
// a new sound cuts off the one playing, fading it out, also after hundreds of
// sounds back to back as fast typing asks for them. No call yields to the event
// loop. With nothing to play the output rests and the server suspends its sink; a
// server that goes and comes back is heard again. Runs its own PulseAudio server;
// skips, saying why, only where none can start.
#include "SoundServer.h"
#include "TestSupport.h"
#include "core/SharedState.h"
#include "platform/AudioDeviceOutput.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QtTest>
#include <cmath>
#include <numbers>
#include <sndfile.h>

using TestSupport::Clock;
using TestSupport::MonitorRecording;
using TestSupport::toneIn;

namespace {

// Counts the events posted to it that the event loop has delivered.
class EventCounter : public QObject {
public:
    int delivered = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) ++delivered;
        return QObject::event(e);
    }
};

// A sound of two tones, one after the other, at half of full scale.
struct TwoTones {
    double firstHz;
    int firstMs;
    double thenHz;
    int thenMs;
};

// Writes `tones` as a 16-bit file of this format, rate and channel count.
void writeTones(const QString& path, int format, int rate, int channels, TwoTones tones) {
    QDir().mkpath(QFileInfo(path).path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    QVERIFY2(f, sf_strerror(nullptr));
    const int first = tones.firstMs * rate / 1000, total = first + tones.thenMs * rate / 1000;
    std::vector<float> frames;
    for (int i = 0; i < total; ++i) {
        const double hz = i < first ? tones.firstHz : tones.thenHz;
        const float v = float(0.5 * std::sin(2 * std::numbers::pi * hz * i / rate));
        frames.insert(frames.end(), size_t(channels), v);
    }
    sf_writef_float(f, frames.data(), total);
    sf_close(f);
}

// A WAV file whose header claims 1 Hz: refused, so the default chime plays.
void writeOneHertzWav(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QByteArray head;
    QDataStream out(&head, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + 8000);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(1) << quint32(2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(8000);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(head + QByteArray(8000, '\x40'));
}

// The default chime: 125 ms at 660 Hz, then 125 ms at 880 Hz, fading.
const TwoTones DefaultChime{660, 125, 880, 125};

// A sound of `ms` of silence, then a tone of `hz` for `toneMs`, at `level` (0..1).
void writeQuietThenTone(const QString& path, int rate, int ms, double hz, int toneMs,
                        double level) {
    QDir().mkpath(QFileInfo(path).path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    QVERIFY2(f, sf_strerror(nullptr));
    const int quiet = ms * rate / 1000;
    std::vector<float> frames(size_t(quiet + toneMs * rate / 1000), 0.f);
    for (size_t i = size_t(quiet); i < frames.size(); ++i)
        frames[i] = float(level * std::sin(2 * std::numbers::pi * hz * double(i - quiet) / rate));
    sf_writef_float(f, frames.data(), sf_count_t(frames.size()));
    sf_close(f);
}

// The time spent and the times it was woken of the output's own thread (named
// tastora-sound), from what the kernel counts for it.
struct ThreadUse {
    qint64 ticks = -1;   // user and system, in clock ticks
    qint64 wakeUps = -1; // context switches
};

ThreadUse soundThreadUse() {
    QDirIterator tasks("/proc/self/task", QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        const QString task = tasks.next();
        QFile comm(task + "/comm");
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "tastora-sound")
            continue;
        ThreadUse use;
        QFile stat(task + "/stat");
        if (stat.open(QIODevice::ReadOnly)) {
            // Fields after the name in brackets: state is field 3, utime 14, stime 15.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (f.size() > 12) use.ticks = f[11].toLongLong() + f[12].toLongLong();
        }
        QFile status(task + "/status");
        if (status.open(QIODevice::ReadOnly)) {
            use.wakeUps = 0;
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.contains("ctxt_switches:"))
                    use.wakeUps += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        return use;
    }
    return {};
}

// The largest step of `s` away from its own course: the second difference, which
// for a low tone is tiny and for a sound cut off in one step is as large as the
// step.
float largestStep(const std::vector<float>& s) {
    float step = 0;
    for (size_t i = 2; i < s.size(); ++i)
        step = std::max(step, std::fabs(s[i] - 2 * s[i - 1] + s[i - 2]));
    return step;
}

} // namespace

Q_DECLARE_METATYPE(TwoTones)

class TestSoundDevice : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSupport::PrivateSoundServer> server_;
    std::unique_ptr<MonitorRecording> recording_;

    // Asks for `name` and checks what the server mixed after the request: silence
    // before, then the two tones of `tones` in order and at their lengths (so the
    // clip played from its start and whole), then silence again.
    void verifyHeard(const QString& name, TwoTones tones) {
        const Clock::time_point asked = Clock::now();
        PlaySoundFile(name);
        const qint64 from = recording_->frameAt(asked);
        QVERIFY(from >= 0);
        const qint64 before = std::max<qint64>(0, from - MonitorRecording::frames(100));
        QVERIFY2(TestSupport::peakOf(recording_->samples(before, from)) < 0.01f,
                 "the server mixed sound before it was asked for");
        // The window for the start is wide for a busy machine; bench_sound
        // measures how soon it really comes.
        const qint64 onset =
            recording_->firstLoud(from, from + MonitorRecording::frames(400), 0.02f);
        QVERIFY2(onset >= 0, qPrintable(name + " never reached the sound server"));

        const auto part = [&](int fromMs, int toMs) {
            return recording_->samples(onset + MonitorRecording::frames(fromMs),
                                       onset + MonitorRecording::frames(toMs));
        };
        const int end = tones.firstMs + tones.thenMs;
        const std::vector<float> first = part(10, tones.firstMs - 10);
        const std::vector<float> then = part(tones.firstMs + 10, end - 10);
        QVERIFY2(toneIn(first, tones.firstHz) > 0.05f && toneIn(first, tones.thenHz) < 0.02f,
                 qPrintable(QString("the start of %1: %2 Hz at %3, %4 Hz at %5")
                                .arg(name)
                                .arg(tones.firstHz)
                                .arg(toneIn(first, tones.firstHz))
                                .arg(tones.thenHz)
                                .arg(toneIn(first, tones.thenHz))));
        QVERIFY2(toneIn(then, tones.thenHz) > 0.05f && toneIn(then, tones.firstHz) < 0.02f,
                 qPrintable(name + ": its second tone is not where it belongs"));
        QVERIFY2(TestSupport::peakOf(part(end + 25, end + 150)) < 0.01f,
                 qPrintable(name + " went on after its end"));
        // Heard whole, from its first sample: as long as the clip, to a millisecond.
        const std::vector<float> all = part(0, end + 25);
        qint64 last = qint64(all.size()) - 1;
        while (last > 0 && std::fabs(all[size_t(last)]) <= 0.02f)
            --last;
        const double heardMs = double(last) * 1000 / MonitorRecording::Rate;
        QVERIFY2(
            std::abs(heardMs - end) < 2,
            qPrintable(QString("%1 was heard for %2 ms, not %3").arg(name).arg(heardMs).arg(end)));
    }

    // Waits for the stream to rest (corked or gone) and the sink to be suspended,
    // noting what the server said on the way.
    void verifyRests(AudioDeviceOutput* out) {
        QStringList seen;
        const auto note = [&] {
            const QString state =
                server_->sinkState() + QString(" with %1 flowing").arg(server_->flowingStreams());
            if (seen.isEmpty() || seen.last() != state) seen << state;
            return state;
        };
        // The stream corks within a second of the sound's end.
        QTRY_VERIFY2_WITH_TIMEOUT(server_->flowingStreams() == 0, qPrintable(seen.join(", ")),
                                  1000);
        note();
        QTRY_VERIFY2_WITH_TIMEOUT(note().startsWith("SUSPENDED"), qPrintable(seen.join(", ")),
                                  4000);
        QVERIFY(out->deviceOpen()); // resting, not gone
        qInfo().noquote() << "at rest:" << seen.join(" -> ");
        // Nothing wakes the output's thread while it rests.
        const ThreadUse before = soundThreadUse();
        QVERIFY2(before.wakeUps >= 0, "the output's thread was not found");
        QTest::qWait(1500);
        const ThreadUse after = soundThreadUse();
        QVERIFY2(after.wakeUps - before.wakeUps <= 1,
                 qPrintable(QString("the resting output woke %1 times in 1.5 s")
                                .arg(after.wakeUps - before.wakeUps)));
        QCOMPARE(server_->sinkState(), QString("SUSPENDED"));
    }

    // The first frame, from `from` on and within two seconds, of the first 5 ms
    // that hold a loud sine of `hz`; -1 if none.
    qint64 onsetOf(qint64 from, double hz) {
        const qint64 step = MonitorRecording::frames(5);
        for (qint64 at = from; at < from + MonitorRecording::frames(2000); at += step)
            if (toneIn(recording_->samples(at, at + step), hz) > 0.15f) return at;
        return -1;
    }

    AudioDeviceOutput* openOutput() {
        Sound::setOutput(std::make_unique<AudioDeviceOutput>());
        auto* out = static_cast<AudioDeviceOutput*>(Sound::output());
        out->openDevice();
        return out;
    }

private slots:
    void initTestCase() {
        server_ = std::make_unique<TestSupport::PrivateSoundServer>();
        if (!server_->whyNot().isEmpty())
            QSKIP(qPrintable("no sound server: " + server_->whyNot()));
        recording_ = std::make_unique<MonitorRecording>();
        QVERIFY2(recording_->error().isEmpty(), qPrintable(recording_->error()));
    }

    // A test's sounds end with it: its output goes (with what it had queued), and
    // the next test begins once the server has mixed silence for a while, so that
    // test's look at what came before its own sound never hears this one's.
    void cleanup() {
        Sound::setOutput(nullptr);
        QTest::qWait(200);
    }

    void cleanupTestCase() {
        recording_.reset();
        server_.reset();
    }

    void clipIsHeardFromItsStart_data() {
        QTest::addColumn<QString>("file"); // written into the Sound folder, or not
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<TwoTones>("tones"); // what must be heard
        const TwoTones tones{600, 150, 1200, 250};
        QTest::newRow("wav, 44.1 kHz stereo")
            << "tones.wav" << int(SF_FORMAT_WAV) << 44100 << 2 << tones;
        QTest::newRow("Sun au, 8 kHz mono, resampled")
            << "tones.au" << int(SF_FORMAT_AU) << 8000 << 1 << tones;
        QTest::newRow("missing file: the default chime") << "" << 0 << 0 << 0 << DefaultChime;
        QTest::newRow("1 Hz header: the default chime") << "bad.wav" << 0 << 1 << 1 << DefaultChime;
    }
    void clipIsHeardFromItsStart() {
        QFETCH(QString, file);
        QFETCH(int, format);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(TwoTones, tones);
        TestSupport::Env env;
        const QString path = env.dir() + "/Sound/" + file;
        if (format)
            writeTones(path, format, rate, channels, tones);
        else if (!file.isEmpty())
            writeOneHertzWav(path);
        openOutput();
        QTRY_VERIFY_WITH_TIMEOUT(static_cast<AudioDeviceOutput*>(Sound::output())->deviceOpen(),
                                 5000);
        verifyHeard(file.isEmpty() ? "NoSuch.au" : file, tones);
        Sound::setOutput(nullptr);
    }

    // A long sound cut off by a short one: from where the second sound begins,
    // only it is mixed, and after it silence, not the rest of the first. Places in
    // the recording are found by what is heard, not by the clock.
    void secondSoundReplacesTheFirst() {
        TestSupport::Env env;
        writeTones(env.dir() + "/Sound/long.wav", SF_FORMAT_WAV, 22050, 1, {500, 500, 500, 500});
        writeTones(env.dir() + "/Sound/short.wav", SF_FORMAT_WAV, 22050, 1, {1500, 100, 1500, 100});
        AudioDeviceOutput* out = openOutput();
        QTRY_VERIFY_WITH_TIMEOUT(out->deviceOpen(), 5000);

        const Clock::time_point first = Clock::now();
        PlaySoundFile("long.wav");
        const qint64 from = recording_->frameAt(first);
        QVERIFY(from >= 0);
        const qint64 a = onsetOf(from, 500);
        QVERIFY2(a >= 0, "the first sound was not heard");
        // Cut off once 400 ms of it have been mixed, however long it took to decode.
        QVERIFY(recording_->waitFor(a + MonitorRecording::frames(400)));
        PlaySoundFile("short.wav");
        const qint64 b = onsetOf(a, 1500);
        QVERIFY2(b >= 0, "the second sound was not heard");
        const auto at = [&](qint64 onset, int fromMs, int toMs) {
            return recording_->samples(onset + MonitorRecording::frames(fromMs),
                                       onset + MonitorRecording::frames(toMs));
        };
        QVERIFY2(b - a > MonitorRecording::frames(300), "the second sound began too soon");
        QVERIFY2(toneIn(at(a, 20, 280), 500) > 0.2f, "the first sound was not heard whole");
        const std::vector<float> secondAlone = at(b, 10, 190);
        QVERIFY2(toneIn(secondAlone, 1500) > 0.2f, "the second sound was not heard whole");
        QVERIFY2(toneIn(secondAlone, 500) < 0.02f,
                 qPrintable(QString("the first sound still plays under the second (%1)")
                                .arg(toneIn(secondAlone, 500))));
        // The first sound would have gone on until 600 ms after the second began.
        QVERIFY2(TestSupport::peakOf(at(b, 230, 700)) < 0.01f,
                 "the first sound came back after the second");
        Sound::setOutput(nullptr);
    }

    // Fast typing: hundreds of sounds, each cutting off the one before, through
    // PlaySoundFile and the real output with the built sounds. None yields, the
    // server hears them, and the sound asked for after them is heard whole.
    void soundsBackToBack() {
        TestSupport::Env env;
        env.useBuiltAssets();
        AudioDeviceOutput* out = openOutput();
        QTRY_VERIFY_WITH_TIMEOUT(out->deviceOpen(), 5000);

        const QStringList names = {"Steely~1.au", "Cling.au", "\\Phonics\\Lower_Case\\B.wav",
                                   "Donkey.au",   "magic.au", "Applause.wav",
                                   "NoSuch.au"};
        EventCounter counter;
        const Clock::time_point began = Clock::now();
        for (int i = 0; i < 600; ++i) {
            const int before = counter.delivered;
            QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
            PlaySoundFile(names[i % names.size()]);
            QCOMPARE(counter.delivered, before); // the call never ran the event loop
            if (i % 6 == 5)
                QTest::qWait(5); // a key now and then, as a class types
            else
                QCoreApplication::processEvents();
        }
        const Clock::time_point ended = Clock::now();
        QVERIFY2(TestSupport::peakOf(recording_->samples(recording_->frameAt(began),
                                                         recording_->frameAt(ended))) > 0.05f,
                 "the 600 sounds were not heard");
        QVERIFY(out->deviceOpen());

        // The last of them must not run into the next sound's check.
        PlaySoundFile("NoSuch.au");
        QTest::qWait(400);
        ProgramFolder::set(env.dir());
        writeTones(env.dir() + "/Sound/tones.wav", SF_FORMAT_WAV, 44100, 2, {600, 150, 1200, 250});
        verifyHeard("tones.wav", {600, 150, 1200, 250});
        verifyHeard("NoSuch.au", DefaultChime);
        Sound::setOutput(nullptr);
    }

    // After a sound, nothing flows: the stream corks, the output's thread sleeps and
    // the server suspends its sink. The next sound wakes it all and is heard from
    // its first sample, and again after the next rest.
    void restsWhenNothingPlays() {
        TestSupport::Env env;
        writeTones(env.dir() + "/Sound/tones.wav", SF_FORMAT_WAV, 44100, 2, {600, 150, 1200, 250});
        AudioDeviceOutput* out = openOutput();
        QTRY_VERIFY_WITH_TIMEOUT(out->deviceOpen(), 5000);
        verifyHeard("tones.wav", {600, 150, 1200, 250});
        verifyRests(out);
        verifyHeard("tones.wav", {600, 150, 1200, 250});
        verifyRests(out);
        verifyHeard("NoSuch.au", DefaultChime);
        Sound::setOutput(nullptr);
    }

    // A sound cut off by the next one fades out within a few milliseconds: what
    // the server mixes at the cut never steps by more than -50 dBFS. The second
    // sound begins with silence, so the cut is heard alone.
    void cutFadesOut_data() {
        QTest::addColumn<bool>("decodedBefore");
        QTest::newRow("by a sound decoded before") << true;
        QTest::newRow("by a sound still to decode") << false;
    }
    void cutFadesOut() {
        QFETCH(bool, decodedBefore);
        TestSupport::Env env;
        writeQuietThenTone(env.dir() + "/Sound/low.wav", 44100, 0, 300, 2000, 0.5);
        writeQuietThenTone(env.dir() + "/Sound/next.wav", 44100, 150, 1500, 200, 0.5);
        AudioDeviceOutput* out = openOutput();
        QTRY_VERIFY_WITH_TIMEOUT(out->deviceOpen(), 5000);
        if (decodedBefore) {
            PlaySoundFile("next.wav");
            QTRY_VERIFY(out->decoded(env.dir() + "/Sound/next.wav"));
            QTest::qWait(500);
        }

        const Clock::time_point first = Clock::now();
        PlaySoundFile("low.wav");
        const qint64 from = recording_->frameAt(first);
        QVERIFY(from >= 0);
        const qint64 a = onsetOf(from, 300);
        QVERIFY2(a >= 0, "the first sound was not heard");
        // Cut off once 300 ms of it have been mixed, however long it took to decode.
        QVERIFY(recording_->waitFor(a + MonitorRecording::frames(300)));
        PlaySoundFile("next.wav");
        const qint64 b = onsetOf(a, 1500);
        QVERIFY2(b >= 0, "the second sound was not heard");
        const auto at = [&](qint64 onset, int fromMs, int toMs) {
            return recording_->samples(onset + MonitorRecording::frames(fromMs),
                                       onset + MonitorRecording::frames(toMs));
        };
        QVERIFY2(toneIn(at(a, 20, 200), 300) > 0.3f, "the first sound was not heard whole");
        QVERIFY2(TestSupport::peakOf(at(b, -120, -10)) < 0.003f,
                 "the first sound went on after it was cut off");
        // From the first sound's start to the second's, past the cut.
        const std::vector<float> cut =
            recording_->samples(a + MonitorRecording::frames(10), b - MonitorRecording::frames(10));
        const float step = largestStep(cut);
        QVERIFY2(step < std::pow(10.f, -50.f / 20),
                 qPrintable(QString("a step of %1 dBFS at the cut").arg(20 * std::log10(step))));
        // The fade is short: from half the tone's level to silence within 10 ms.
        qint64 loud = qint64(cut.size()) - 1;
        while (loud > 0 && std::fabs(cut[size_t(loud)]) < 0.25f)
            --loud;
        qint64 quiet = loud;
        while (quiet < qint64(cut.size()) && std::fabs(cut[size_t(quiet)]) > 0.003f)
            ++quiet;
        QVERIFY2(quiet - loud < MonitorRecording::frames(10),
                 qPrintable(QString("the fade took %1 ms")
                                .arg(double(quiet - loud) * 1000 / MonitorRecording::Rate)));
        Sound::setOutput(nullptr);
    }

    // A sound asked for and still being decoded, then another, already decoded:
    // the second plays whole and the first, decoded late, never takes its place.
    void lateDecodeNeverReplacesANewerSound() {
        TestSupport::Env env;
        // Long enough to take a while to decode.
        writeQuietThenTone(env.dir() + "/Sound/slow.wav", 96000, 0, 700, 20000, 0.5);
        writeTones(env.dir() + "/Sound/tones.wav", SF_FORMAT_WAV, 44100, 2, {600, 150, 1200, 250});
        AudioDeviceOutput* out = openOutput();
        QTRY_VERIFY_WITH_TIMEOUT(out->deviceOpen(), 5000);
        verifyHeard("tones.wav", {600, 150, 1200, 250});
        QTest::qWait(300);

        const QString slow = env.dir() + "/Sound/slow.wav";
        const Clock::time_point asked = Clock::now();
        PlaySoundFile("slow.wav");
        QVERIFY(!out->decoded(slow));
        PlaySoundFile("tones.wav");
        QTRY_VERIFY_WITH_TIMEOUT(out->decoded(slow), 20000);
        const Clock::time_point decodedAt = Clock::now();
        const qint64 from = recording_->frameAt(asked);
        QVERIFY(from >= 0);
        const qint64 onset =
            recording_->firstLoud(from, from + MonitorRecording::frames(400), 0.02f);
        QVERIFY2(onset >= 0, "the decoded sound was not heard");
        const std::vector<float> heard = recording_->samples(onset + MonitorRecording::frames(10),
                                                             onset + MonitorRecording::frames(390));
        QVERIFY2(toneIn(heard, 700) < 0.02f, "the sound decoded late was heard");
        QVERIFY2(toneIn(recording_->samples(onset + MonitorRecording::frames(160),
                                            onset + MonitorRecording::frames(390)),
                        1200) > 0.05f,
                 "the decoded sound was not heard whole");
        // Nor later, once it was decoded. (Where the sink was suspended before then,
        // nothing played at all, and the recording ends there.)
        qint64 until = recording_->frameAt(decodedAt + std::chrono::milliseconds(300));
        if (until < 0) until = recording_->recorded();
        until = std::max(until, onset + MonitorRecording::frames(600));
        QVERIFY2(TestSupport::peakOf(
                     recording_->samples(onset + MonitorRecording::frames(425), until)) < 0.01f,
                 "the sound decoded late played after the other");
        Sound::setOutput(nullptr);
    }

    // The server goes away and comes back, or comes up only after the tutor: while
    // it is away the calls return at once and the output's thread stays nearly
    // idle, and once it is back sounds are heard again, without a new output.
    void comesBackWithTheServer_data() {
        QTest::addColumn<bool>("tutorFirst");
        QTest::newRow("server restarted") << false;
        QTest::newRow("server started after the tutor") << true;
    }
    void comesBackWithTheServer() {
        QFETCH(bool, tutorFirst);
        TestSupport::Env env;
        writeTones(env.dir() + "/Sound/tones.wav", SF_FORMAT_WAV, 44100, 2, {600, 150, 1200, 250});
        AudioDeviceOutput* out = nullptr;
        if (!tutorFirst) {
            out = openOutput();
            QTRY_VERIFY_WITH_TIMEOUT(out->deviceOpen(), 5000);
            verifyHeard("tones.wav", {600, 150, 1200, 250});
        }
        recording_.reset();
        server_->stop();
        if (tutorFirst) out = openOutput();
        QTRY_VERIFY_WITH_TIMEOUT(!out->deviceOpen(), 5000);

        QTRY_VERIFY(soundThreadUse().ticks >= 0); // named once it runs
        const ThreadUse before = soundThreadUse();
        for (int i = 0; i < 20; ++i) {
            EventCounter counter;
            QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
            PlaySoundFile(i % 2 ? "tones.wav" : "NoSuch.au");
            QCOMPARE(counter.delivered, 0); // the call never ran the event loop
            QTest::qWait(100);
        }
        QTest::qWait(1000);
        const ThreadUse after = soundThreadUse();
        QVERIFY(before.ticks >= 0 && after.ticks >= 0);
        qInfo() << "without a server, 3 s:" << after.ticks - before.ticks << "ticks,"
                << after.wakeUps - before.wakeUps << "wake-ups";
        QVERIFY2(after.ticks - before.ticks <= 10, "the output is busy while the server is away");
        QVERIFY2(after.wakeUps - before.wakeUps <= 100,
                 "the output is woken too often while the server is away");
        QVERIFY(!out->deviceOpen());

        QVERIFY2(server_->start(), qPrintable(server_->whyNot()));
        recording_ = std::make_unique<MonitorRecording>();
        QVERIFY2(recording_->error().isEmpty(), qPrintable(recording_->error()));
        // The first sound asked for brings the output back and is heard.
        verifyHeard("tones.wav", {600, 150, 1200, 250});
        QVERIFY(out->deviceOpen());
        verifyHeard("NoSuch.au", DefaultChime);
        Sound::setOutput(nullptr);
    }
};

QTEST_MAIN(TestSoundDevice)
#include "tst_soundDevice.moc"
