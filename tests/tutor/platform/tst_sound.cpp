// PlaySoundFile: the sound switch, case-blind names, the default sound, cut-off.
#include "TestSupport.h"
#include "core/SharedState.h"
#include "platform/AudioDeviceOutput.h"
#include "platform/ProgramFolder.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QtEndian>
#include <QtTest>

namespace {

struct Header {
    int rate, channels, bits, dataBytes;
};

// A WAV or (by its suffix) Sun AU file of one constant level, with the header
// saying what it is told to, true or not. `claimedBytes` overrides the length field.
void writeWav(const QString& path, Header h, double level, quint32 claimedBytes = 0) {
    QByteArray data(h.dataBytes, Qt::Uninitialized);
    for (int i = 0; i + 1 < h.dataBytes; i += 2)
        qToLittleEndian(qint16(level * 32767), data.data() + i);
    const quint32 claimed = claimedBytes ? claimedBytes : quint32(h.dataBytes);
    QByteArray head;
    QDataStream out(&head, QIODevice::WriteOnly);
    if (path.endsWith(".au")) {
        for (int i = 0; i + 1 < h.dataBytes; i += 2)
            qToBigEndian(qint16(level * 32767), data.data() + i);
        out.setByteOrder(QDataStream::BigEndian);
        out << quint32(0x2e736e64) << quint32(24) << claimed << quint32(3) << quint32(h.rate)
            << quint32(h.channels);
    } else {
        out.setByteOrder(QDataStream::LittleEndian);
        const int block = h.channels * h.bits / 8;
        out.writeRawData("RIFF", 4);
        out << quint32(36 + claimed);
        out.writeRawData("WAVEfmt ", 8);
        out << quint32(16) << quint16(1) << quint16(h.channels) << quint32(h.rate)
            << quint32(h.rate * block) << quint16(block) << quint16(h.bits);
        out.writeRawData("data", 4);
        out << claimed;
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(head + data);
}

// Collects the warning lines about sounds, from any thread, while it lives.
struct WarningLines {
    WarningLines() {
        instance = this;
        previous = qInstallMessageHandler(handler);
    }
    ~WarningLines() {
        qInstallMessageHandler(previous);
        instance = nullptr;
    }
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg && text.startsWith("Sound")) {
            QMutexLocker lock(&instance->mutex);
            instance->lines << text;
            return;
        }
        instance->previous(type, context, text);
    }
    static inline WarningLines* instance = nullptr;
    QtMessageHandler previous = nullptr;
    QMutex mutex;
    QStringList lines;
};

// An event posted before a call: seen() tells whether the event loop ran since.
class PostedEventSeen : public QObject {
public:
    PostedEventSeen() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    bool seen() const { return seen_; }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) seen_ = true;
        return QObject::event(e);
    }

private:
    bool seen_ = false;
};

} // namespace

class TestSound : public QObject {
    Q_OBJECT

    static void touch(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    void soundOffPlaysNothing() {
        TestSupport::Env env;
        touch(env.dir() + "/Sound/donkey.au");
        state().SoundOn = false;
        PlaySoundFile("Donkey.au");
        QVERIFY(env.sound().played.isEmpty());
        state().SoundOn = true;
        PlaySoundFile("Donkey.au");
        QCOMPARE(env.sound().played.size(), 1);
    }

    void findsTheFileWhateverItsCase_data() {
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<QString>("asked");
        QTest::newRow("lower on disk") << "Sound/donkey.au"
                                       << "Donkey.au";
        QTest::newRow("mixed asked") << "Sound/Magic.au"
                                     << "magic.au";
        QTest::newRow("folder case") << "sound/ding.wav"
                                     << "Ding.wav";
        QTest::newRow("doubled separator") << "Sound/Phonics/Lower_Case/b.wav"
                                           << "\\Phonics\\Lower_Case\\B.wav";
        QTest::newRow("tilde name") << "Sound/steely~1.au"
                                    << "Steely~1.au";
    }
    void findsTheFileWhateverItsCase() {
        QFETCH(QString, onDisk);
        QFETCH(QString, asked);
        TestSupport::Env env;
        touch(env.dir() + '/' + onDisk);
        PlaySoundFile(asked);
        QCOMPARE(env.sound().played.size(), 1);
        QCOMPARE(env.sound().played[0].requested, asked);
        QCOMPARE(env.sound().played[0].file, env.dir() + '/' + onDisk);
    }

    void missingFileGivesTheDefaultSound() {
        TestSupport::Env env;
        PlaySoundFile("Applause.wav");
        QCOMPARE(env.sound().played.size(), 1);
        QVERIFY(env.sound().played[0].file.isEmpty()); // empty file: the default tone
    }

    void nameCannotLeaveTheSoundFolder() {
        TestSupport::Env env;
        touch(env.dir() + "/data.wav");
        PlaySoundFile("..\\data.wav");
        QVERIFY(env.sound().played[0].file.isEmpty());
    }

    // The real output decodes the file, then feeds it to the device; a second sound
    // takes the place of the first at once. Neither call yields to the event loop,
    // with or without an audio device.
    void secondSoundReplacesTheFirst() {
        TestSupport::Env env;
        const QString first = env.dir() + "/first.wav", second = env.dir() + "/second.wav";
        writeWav(first, {22050, 1, 16, 22050 * 2}, 0.5);
        writeWav(second, {22050, 1, 16, 22050 * 2}, -0.25);
        AudioDeviceOutput out;
        PostedEventSeen posted;
        out.play("first", first);
        QVERIFY(!posted.seen());
        QTRY_COMPARE(out.playing(), QString("first"));
        out.play("second", second);
        QCOMPARE(out.playing(), QString()); // the first stops while the second is decoded
        QTRY_COMPARE(out.playing(), QString("second"));
        // Once decoded, a sound starts within the call, and the call never yields.
        PostedEventSeen again;
        out.play("first", first);
        QCOMPARE(out.playing(), QString("first"));
        out.play("second", second);
        QCOMPARE(out.playing(), QString("second"));
        QVERIFY(!again.seen());
        // What the device reads from here on is the second sound, not a mix.
        const QByteArray pcm = out.takeSamples(4 * 1000);
        QCOMPARE(pcm.size(), 4 * 1000);
        const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
        for (int i = 0; i < pcm.size() / 2; ++i)
            QVERIFY2(qAbs(s[i] + 8192) < 64, qPrintable(QString::number(s[i])));
        out.play("gone", QString()); // not found: the default sound
        QCOMPARE(out.playing(), QString("gone"));
    }

    // A sound cut off after some of it was read fades out under the new one over a
    // few milliseconds, never in one step; a sound not yet read is not heard at all.
    void cutSoundFadesOut() {
        TestSupport::Env env;
        const QString first = env.dir() + "/first.wav", second = env.dir() + "/second.wav";
        writeWav(first, {22050, 1, 16, 22050 * 2}, 0.5);
        writeWav(second, {22050, 1, 16, 22050 * 2}, -0.25);
        AudioDeviceOutput out;
        out.play("first", first);
        QTRY_COMPARE(out.playing(), QString("first"));
        out.play("second", second);
        QTRY_COMPARE(out.playing(), QString("second"));
        out.takeSamples(4 * 100);
        out.play("first", first); // the second, heard for 100 frames, is cut off
        QCOMPARE(out.playing(), QString("first"));
        const QByteArray pcm = out.takeSamples(4 * 1000);
        const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
        // Left channel: from -0.25 + 0.5 towards 0.5, in small steps, then the first alone.
        QVERIFY2(qAbs(s[0] - 8192) < 200, qPrintable(QString::number(s[0])));
        int largest = 0;
        for (int i = 2; i < pcm.size() / 2; i += 2)
            largest = std::max(largest, qAbs(s[i] - s[i - 2]));
        QVERIFY2(largest < 200, qPrintable(QString("a step of %1").arg(largest)));
        QVERIFY2(qAbs(s[2 * 300] - 16383) < 64, "the fade took longer than a few milliseconds");
        QVERIFY2(qAbs(s[2 * 999] - 16383) < 64, qPrintable(QString::number(s[2 * 999])));
    }

    // A sound asked for and still being decoded, then one already decoded: the
    // second plays, and the first, decoded late, never takes its place.
    void lateDecodeNeverReplacesANewerSound() {
        TestSupport::Env env;
        const QString slow = env.dir() + "/slow.wav", quick = env.dir() + "/quick.wav";
        writeWav(slow, {96000, 1, 16, 96000 * 2 * 20}, 0.5); // takes a while to decode
        writeWav(quick, {22050, 1, 16, 22050 * 2}, -0.25);
        AudioDeviceOutput out;
        out.play("quick", quick);
        QTRY_COMPARE(out.playing(), QString("quick"));
        out.play("slow", slow);
        QVERIFY(!out.decoded(slow));
        out.play("quick", quick);
        QCOMPARE(out.playing(), QString("quick"));
        QTRY_VERIFY_WITH_TIMEOUT(out.decoded(slow), 20000);
        QCOMPARE(out.playing(), QString("quick"));
        const QByteArray pcm = out.takeSamples(4 * 1000);
        const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
        for (int i = 0; i < pcm.size() / 2; ++i)
            QVERIFY2(qAbs(s[i] + 8192) < 64, qPrintable(QString::number(s[i])));
    }

    // A header that makes no sense is refused with one warning line, however often
    // the sound is asked for, and the default sound plays in its place. A sound at
    // 1 Hz would otherwise be stretched into gigabytes.
    void implausibleHeaderIsRefused_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("dataBytes");
        QTest::addColumn<QString>("why");
        QTest::newRow("wav at 1 Hz") << "one.wav" << 1 << 1 << 44100 << "sample rate 1 Hz";
        QTest::newRow("au at 1 Hz") << "one.au" << 1 << 1 << 44100 << "sample rate 1 Hz";
        QTest::newRow("wav at 10 MHz") << "fast.wav" << 10'000'000 << 1 << 44100 << "sample rate";
        QTest::newRow("200 channels") << "wide.au" << 22050 << 200 << 40000 << "200 channels";
        QTest::newRow("no frames") << "empty.wav" << 22050 << 1 << 0 << "";
        QTest::newRow("31 seconds")
            << "long.wav" << 8000 << 1 << 8000 * 31 * 2 << "248000 frames at 8000 Hz";
    }
    void implausibleHeaderIsRefused() {
        QFETCH(QString, file);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, dataBytes);
        QFETCH(QString, why);
        TestSupport::Env env;
        const QString path = env.dir() + '/' + file;
        writeWav(path, {rate, channels, 16, dataBytes}, 0.5);
        WarningLines warnings;
        AudioDeviceOutput out;
        for (int i = 0; i < 3; ++i) {
            out.play("bad", path);
            QTRY_COMPARE(out.playing(), QString("bad")); // the default sound
        }
        QCOMPARE(warnings.lines.size(), 1);
        QVERIFY2(warnings.lines[0].startsWith("Sound unusable: " + path + " - " + why),
                 qPrintable(warnings.lines[0]));
    }

    // Where no sound server runs, opening the device and playing are silent: no
    // warning, no waiting, and the sounds still take their turns.
    void noSoundServerIsSilence() {
        TestSupport::Env env;
        const QByteArray before = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", ("unix:" + env.dir() + "/no-server-here").toLocal8Bit());
        WarningLines warnings;
        {
            AudioDeviceOutput out;
            PostedEventSeen posted;
            out.openDevice();
            out.play("gone", QString());
            QVERIFY(!posted.seen());
            QCOMPARE(out.playing(), QString("gone"));
            QTest::qWait(200);
            QVERIFY(!out.deviceOpen());
        }
        QCOMPARE(warnings.lines, QStringList({"Sound not found: gone"}));
        if (before.isNull())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", before);
    }

    // A length field that claims more than the file holds is no harm: what is
    // there plays.
    void overstatedLengthPlaysWhatIsThere() {
        TestSupport::Env env;
        const QString path = env.dir() + "/short.wav";
        writeWav(path, {22050, 1, 16, 2205 * 2}, 0.5, 0x7FFFFF00u);
        WarningLines warnings;
        AudioDeviceOutput out;
        out.play("short", path);
        QTRY_COMPARE(out.playing(), QString("short"));
        QVERIFY(warnings.lines.isEmpty());
        const QByteArray pcm = out.takeSamples(4);
        QVERIFY(qAbs(reinterpret_cast<const qint16*>(pcm.constData())[0] - 16383) < 64);
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
