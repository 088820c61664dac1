// One answer of the rhyme game, judged whole (the look-up of the candidate included),
// must cost about the same on a word table of 100,000 rows as on the shipped one:
// the candidate is found through the word index, not by reading the table.
#include "TestSupport.h"
#include "core/Random.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "forms/AnswerDispatch.h"
#include "forms/Forms.h"
#include "forms/GameWindows.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimer.h"
#include "forms/frmWord.h"
#include "forms/frmWordsUsed.h"
#include "games/GameTypes.h"
#include "games/RhymeGame.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Shipped = 0; // the table as content.sql ships it

// Fills Words_Keystage1 up to `rows` rows with words of groups no round plays.
void fillWordTable(int rows) {
    DB().transaction([&] {
        DB().exec(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                      "? - (SELECT COUNT(*) FROM Words_Keystage1)) "
                      "INSERT INTO Words_Keystage1 (word, id, \"end\") "
                      "SELECT printf('Zw%06d', i * 7919 % 1000003), 8 + i % 1000, 'w' FROM n"),
                  {rows});
    });
}

// A rhyme game of template 14 after Start, on a database of its own. The caller keeps
// the database and lets it go before the application does.
std::unique_ptr<TestSupport::Env> startGame(int rows) {
    auto env = std::make_unique<TestSupport::Env>(true);
    if (rows != Shipped) fillWordTable(rows);
    env->useBuiltAssets();
    state().TemplateID = 14;
    state().TimeLimit = 240;
    state().SoundOn = false;
    Random::feed({0, 0});
    forms().show<frmSimpleKeyBoard>();
    frmTimer* timer = forms().ifLoaded<frmTimer>();
    if (!timer || !forms().ifLoaded<frmWord>() || !forms().ifLoaded<frmWordsUsed>())
        qFatal("bench_rhyme: the rhyme game did not open");
    timer->Start();
    return env;
}

// Two keys whose candidates are common words of the shown word's group: rhymes the
// round may ask for.
QStringList rhymeKeys() {
    const frmWord* w = forms().ifLoaded<frmWord>();
    Statement st(DB(),
                 QStringLiteral("SELECT DISTINCT lower(substr(word, 1, 1)) FROM Words_Keystage1 "
                                "WHERE id = 1 AND common <> 0 AND word <> ? COLLATE NOCASE "
                                "ORDER BY rowid"),
                 {w->word()});
    QStringList keys;
    while (keys.size() < 2 && st.step())
        keys << st.value(0).toString();
    if (keys.size() < 2) qFatal("bench_rhyme: the first group has too few rhymes");
    return keys;
}

// A key that makes no word: looked up, refused.
void BM_WrongAnswer(benchmark::State& bench) {
    const auto env = startGame(int(bench.range(0)));
    for (auto _ : bench)
        CheckKey(QStringLiteral("7"));
    const auto* rule = TestSupport::liveRule<RhymeGame>();
    if (!rule || rule->progress().Typed != "7" + forms().ifLoaded<frmWord>()->ending())
        qFatal("bench_rhyme: the answer was not judged");
    forms().reset();
}

// A rhyme found: looked up, counted, written to the strip and the count line. Each
// timed answer goes to a fresh game on the same windows (made untimed), whose first
// round asks for three rhymes or more, after one rhyme already found in it: reading
// the round's group passes over the whole table, and the first answer brings the
// caches back to where they stand in a game under way.
void BM_RhymeFound(benchmark::State& bench) {
    const auto env = startGame(int(bench.range(0)));
    frmSimpleKeyBoard* keyboard = forms().ifLoaded<frmSimpleKeyBoard>();
    frmWordsUsed* strip = forms().ifLoaded<frmWordsUsed>();
    std::unique_ptr<RhymeGame> game;
    int asked = 0;
    auto freshGame = [&] {
        game = std::make_unique<RhymeGame>(*keyboard, rhymeWordTable(14));
        Random::feed({0.99, 0.99}); // the most rhymes the first group asks for
        game->start(loadedSideViews());
        asked = game->progress().WordsToFind;
        if (asked < 3) qFatal("bench_rhyme: the first round asks for too few rhymes");
    };
    freshGame();
    const QStringList keys = rhymeKeys();
    for (auto _ : bench) {
        bench.PauseTiming();
        freshGame();
        game->typedKey(keys[0]);
        strip->clear();
        bench.ResumeTiming();
        game->typedKey(keys[1]);
    }
    if (game->progress().WordsToFind != asked - 2 || strip->text().isEmpty())
        qFatal("bench_rhyme: no rhyme was found");
    forms().reset();
}

BENCHMARK(BM_WrongAnswer)->Arg(Shipped)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RhymeFound)->Arg(Shipped)->Arg(100'000)->Unit(benchmark::kMicrosecond);

} // namespace
