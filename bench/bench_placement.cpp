// One placement in the build-the-keyboard game must fit well inside one 60 Hz frame
// (16 ms): judging the typed key, giving the key the tile's picture, dealing the
// tile a new letter with its picture (from the picture cache, not the disk), and
// painting the key and the tile. With sound on, the letter sound of each key goes
// to the real audio output, playing on a PulseAudio server of the benchmark's own
// (decoded once, then kept), and must add little (goal: at most 1.2 times the
// time with sound off): the key's repaint never waits for its sound.
#include "SoundServer.h"
#include "TestSupport.h"
#include "core/SharedState.h"
#include "forms/AnswerDispatch.h"
#include "forms/Forms.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimer.h"
#include "platform/AudioDeviceOutput.h"
#include "platform/ProgramFolder.h"
#include "widgets/KeyBox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const char* const KeyCharacters = "?BCDEFGHIJKLMNOPQRSTUVWXYZ1234567890A"; // by key index

// Tiles at the size they are shown, with a letter on each, as the real ones.
void writeTilePictures() {
    const QString dir = ProgramFolder::path() + "/KeyPictures/Simple/Tiles/";
    QDir().mkpath(dir);
    for (int i = 1; i <= 36; ++i) {
        QImage image(44, 40, QImage::Format_RGB32);
        image.fill(QColor(250, 240, 200));
        QPainter p(&image);
        p.drawText(image.rect(), Qt::AlignCenter, QString(QChar(KeyCharacters[i])));
        p.end();
        image.save(dir + QChar(KeyCharacters[i]) + ".bmp", "BMP");
    }
    ProgramFolder::clearCache();
}

frmSimpleKeyBoard* startGame() {
    forms().reset();
    state().TimeLimit = 240;
    forms().show<frmSimpleKeyBoard>();
    forms().ifLoaded<frmTimer>()->Start();
    auto* kb = forms().ifLoaded<frmSimpleKeyBoard>();
    // Until the window is exposed, repaint() paints nothing.
    if (!QTest::qWaitForWindowExposed(kb)) qFatal("the keyboard window was never shown");
    return kb;
}

// The built letter sounds, in this run's program folder.
void copyBuiltSounds() {
    const QDir from(TestSupport::programDir() + "/Sound");
    QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString to = ProgramFolder::path() + "/Sound/" + from.relativeFilePath(file);
        QDir().mkpath(QFileInfo(to).path());
        QFile::copy(file, to);
    }
    ProgramFolder::clearCache();
}

// Every letter sound asked for once and decoded, as after the first keys of a game.
void hearEveryLetterOnce(AudioDeviceOutput& out) {
    for (int i = 1; i <= 36; ++i) {
        const QString name =
            QStringLiteral("\\Phonics\\Lower_Case\\%1.wav").arg(QChar(KeyCharacters[i]));
        PlaySoundFile(name);
        QDeadlineTimer patience(5000);
        while (out.playing() != name && !patience.hasExpired())
            QCoreApplication::processEvents();
        if (out.playing() != name) qFatal("the letter sound %s never played", qPrintable(name));
    }
}

// Argument 1: sound on, through the real audio output; 0: sound off.
void BM_TypedPlacement(benchmark::State& bench) {
    const bool withSound = bench.range(0) == 1;
    TestSupport::Env env(false,
                         QStringLiteral("INSERT INTO templates (Template_id, GameNumber, GameName, "
                                        "Panels, dragtype, droptype, backgroundletters) VALUES "
                                        "(7, 7, 'Type', 4, 'Tiles', 'Keys', 0);"));
    writeTilePictures();
    state().TemplateID = 7;
    state().PhonicsOn = true; // a letter sound with every right key
    state().SoundOn = withSound;
    std::unique_ptr<TestSupport::PrivateSoundServer> server;
    if (withSound) {
        server = std::make_unique<TestSupport::PrivateSoundServer>();
        if (!server->whyNot().isEmpty()) {
            bench.SkipWithError(qPrintable("no sound server: " + server->whyNot()));
            return;
        }
        copyBuiltSounds();
        auto out = std::make_unique<AudioDeviceOutput>();
        AudioDeviceOutput& device = *out;
        Sound::setOutput(std::move(out));
        device.openDevice();
        QDeadlineTimer patience(5000);
        while (!device.deviceOpen() && !patience.hasExpired())
            QThread::msleep(10);
        if (!device.deviceOpen()) {
            bench.SkipWithError("the sound server never took the playback stream");
            return;
        }
        hearEveryLetterOnce(device);
    }
    frmSimpleKeyBoard* kb = startGame();
    for (auto _ : bench) {
        // The last placements hide tiles instead: start a fresh keyboard before then.
        if (TestSupport::buildProgress().KeysDealt == 36) {
            bench.PauseTiming();
            kb = startGame();
            bench.ResumeTiming();
        }
        const QString letter = kb->DragKey(0)->tag();
        CheckKey(letter.toLower());
        kb->Keys(int(QByteArray(KeyCharacters).indexOf(letter.toLatin1())))->repaint();
        kb->DragKey(0)->repaint();
        QCoreApplication::processEvents(); // what the event loop would do next
    }
    forms().reset();
    Sound::setOutput(nullptr);
}

BENCHMARK(BM_TypedPlacement)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
