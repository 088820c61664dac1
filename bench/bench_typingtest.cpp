// The typing test opens data.mdb afresh each time it is opened: that must stay quick
// however many results the hall of fame holds (the file, read whole at start, is
// not read whole again). Typing the sentence must keep up with
// the fastest pupil.
#include "TestSupport.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "forms/Forms.h"
#include "forms/frmTypingTest.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// One database per size, with this many typing-test results, made once.
void useResults(int rows) {
    static std::map<int, std::unique_ptr<TestSupport::Env>> envs;
    if (envs.empty())
        // Gone while the application still stands: they unload windows.
        qAddPostRoutine([] { envs.clear(); });
    auto& env = envs[rows];
    if (!env) {
        env = std::make_unique<TestSupport::Env>();
        // The built key pictures beside this database.
        QFile::link(TestSupport::programDir() + QStringLiteral("/KeyPictures"),
                    env->dir() + QStringLiteral("/KeyPictures"));
        DB().transaction([&] {
            DB().exec(
                QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "INSERT INTO Hall_of_Fame (Pupil_id, TimeTaken, TheDate, TimeLimit, Points, "
                    "GameID, timeplayed) SELECT 1 + i % 50, printf('%d:%02d', i % 600 / 60, i % "
                    "60), "
                    "'2024-01-01', 0, i % 600, 27, '10:00:00' FROM n"),
                {rows});
        });
    } else {
        OpenDataFile(env->dbPath());
    }
    ProgramFolder::set(env->dir());
    state().TemplateID = 27;
    state().TimeLimit = 0;
}

// Opening the test: its controls, the database opened again and the 36 key pictures.
void BM_OpenTypingTest(benchmark::State& bench) {
    useResults(int(bench.range(0)));
    for (auto _ : bench) {
        forms().show<frmTypingTest>();
        bench.PauseTiming();
        forms().reset();
        TestSupport::flushDeletes();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTypingTest)->Arg(100)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The 43 characters of the sentence, each judged and shown, up to the last but one.
void BM_TypeTheSentence(benchmark::State& bench) {
    useResults(100);
    const QString sentence = QStringLiteral("the quick brown fox jumps over the lazy do");
    for (auto _ : bench) {
        bench.PauseTiming();
        forms().reset();
        TestSupport::flushDeletes();
        auto* test = forms().get<frmTypingTest>();
        test->show();
        bench.ResumeTiming();
        for (QChar c : sentence) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
            QApplication::sendEvent(test, &press);
        }
    }
    forms().reset();
}
BENCHMARK(BM_TypeTheSentence)->Unit(benchmark::kMicrosecond);

} // namespace
