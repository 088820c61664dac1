// The real audio output under a real sound server: sounds played back to back, as
// fast typing asks for them, never yield to the event loop (so no key is judged
// inside another) and never take the output down. Runs its own PulseAudio server
// with a null sink; skips where none can run.
#include "TestSupport.h"
#include "core/SharedState.h"
#include "platform/AudioDeviceOutput.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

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

} // namespace

class TestSoundDevice : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;
    QProcess server_;

private slots:
    void initTestCase() {
        const QString pulse = QStandardPaths::findExecutable("pulseaudio");
        if (pulse.isEmpty()) QSKIP("no sound server here: pulseaudio is not installed");
        QVERIFY(runtime_.isValid());
        const QString socket = runtime_.filePath("native");
        // Everything of the server lives in our own folder; the tutor finds it
        // through PULSE_SERVER before Qt first looks for an audio device.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", runtime_.path());
        env.insert("PULSE_RUNTIME_PATH", runtime_.path());
        env.insert("PULSE_STATE_PATH", runtime_.path());
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(pulse, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                              "--system=false", "--log-level=error", "-L",
                              "module-native-protocol-unix socket=" + socket + " auth-anonymous=1",
                              "-L", "module-null-sink"});
        if (!server_.waitForStarted(5000)) QSKIP("the sound server would not start");
        QDeadlineTimer ready(5000);
        while (!QFileInfo::exists(socket) && !ready.hasExpired() &&
               server_.state() == QProcess::Running)
            QTest::qWait(20);
        if (!QFileInfo::exists(socket)) QSKIP("the sound server gave no socket (no audio here)");
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        if (QMediaDevices::defaultAudioOutput().isNull())
            QSKIP("Qt sees no audio output on the private sound server");
    }

    void cleanupTestCase() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(5000)) server_.kill();
    }

    // Fast typing: hundreds of sounds, each cutting off the one before, through
    // PlaySoundFile and the real output with the built sounds.
    void soundsBackToBack() {
        TestSupport::Env env;
        env.useBuiltAssets();
        Sound::setOutput(std::make_unique<AudioDeviceOutput>());
        auto* out = static_cast<AudioDeviceOutput*>(Sound::output());
        QTRY_VERIFY_WITH_TIMEOUT(out->deviceOpen(), 5000);

        const QStringList names = {"Steely~1.au", "Cling.au", "\\Phonics\\Lower_Case\\B.wav",
                                   "Donkey.au",   "magic.au", "Applause.wav",
                                   "NoSuch.au"};
        EventCounter counter;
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
        PlaySoundFile("Cling.au");
        QTRY_COMPARE(out->playing(), QString("Cling.au"));
        QVERIFY(out->deviceOpen());
        QTest::qWait(100);
        QVERIFY(out->deviceOpen());
        Sound::setOutput(nullptr);
    }
};

QTEST_MAIN(TestSoundDevice)
#include "tst_soundDevice.moc"
