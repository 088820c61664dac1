// One placement in the build-the-keyboard game must fit well inside one 60 Hz frame
// (16 ms): judging the typed key, giving the key the tile's picture, dealing the
// tile a new letter with its picture (from the picture cache, not the disk), and
// painting the key and the tile.
#include "TestSupport.h"
#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimer.h"
#include "games/AnswerDispatch.h"
#include "platform/ProgramFolder.h"
#include "widgets/KeyBox.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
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

void BM_TypedPlacement(benchmark::State& bench) {
    TestSupport::Env env(false,
                         QStringLiteral("INSERT INTO templates (Template_id, GameNumber, GameName, "
                                        "Panels, dragtype, droptype, backgroundletters) VALUES "
                                        "(7, 7, 'Type', 4, 'Tiles', 'Keys', 0);"));
    writeTilePictures();
    state().TemplateID = 7;
    frmSimpleKeyBoard* kb = startGame();
    for (auto _ : bench) {
        // The last placements hide tiles instead: start a fresh keyboard before then.
        if (state().KeysDealt == 36) {
            bench.PauseTiming();
            kb = startGame();
            bench.ResumeTiming();
        }
        const QString letter = kb->DragKey(0)->tag();
        CheckKey(letter.toLower());
        kb->Keys(int(QByteArray(KeyCharacters).indexOf(letter.toLatin1())))->repaint();
        kb->DragKey(0)->repaint();
    }
    forms().reset();
}

BENCHMARK(BM_TypedPlacement)->Unit(benchmark::kMicrosecond);

} // namespace
