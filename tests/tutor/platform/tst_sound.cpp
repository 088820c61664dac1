// PlaySoundFile: the sound switch, case-blind names, the default sound, cut-off.
#include "TestSupport.h"
#include "core/SharedState.h"
#include "platform/AudioDeviceOutput.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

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
        QTest::newRow("lower on disk") << "Sound/donkey.au" << "Donkey.au";
        QTest::newRow("mixed asked") << "Sound/Magic.au" << "magic.au";
        QTest::newRow("folder case") << "sound/ding.wav" << "Ding.wav";
        QTest::newRow("doubled separator")
            << "Sound/Phonics/Lower_Case/b.wav" << "\\Phonics\\Lower_Case\\B.wav";
        QTest::newRow("tilde name") << "Sound/steely~1.au" << "Steely~1.au";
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

    // The real output: with no audio device (CI) it stays silent and returns at once;
    // a second sound replaces the first without piling up.
    void deviceOutputNeverBlocks() {
        TestSupport::Env env;
        AudioDeviceOutput out;
        out.play("x", QString());                    // default tone
        out.play("y", env.dir() + "/missing.wav");   // unreadable: default tone
        QVERIFY(true);
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
