// Start-up reads every page of data.mdb before anything writes to it, so a damaged
// file is refused untouched. What that check costs at start, from 100 results in
// the hall of fame to a million, and what it costs another tutor saving a result
// meanwhile. Each run starts with no database open, as the tutor does. The sound
// device is not opened here: the tutor opens it after the chooser's first paint.
#include "TestSupport.h"
#include "data/Database.h"
#include "data/Results.h"
#include "forms/Forms.h"
#include "forms/StartUp.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A class's games with `rows` results spread over 41 games, the five limits and
// 50 pupils, made in one statement.
std::map<int, std::unique_ptr<TestSupport::Env>>& envs() {
    static std::map<int, std::unique_ptr<TestSupport::Env>> made;
    return made;
}

TestSupport::Env& databaseWith(int rows) {
    if (envs().empty())
        // Gone while the application still stands: they unload windows.
        qAddPostRoutine([] { envs().clear(); });
    auto& env = envs()[rows];
    if (!env) {
        env = std::make_unique<TestSupport::Env>(true);
        DB().transaction([&] {
            DB().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                     "FROM n WHERE i < 50) INSERT INTO Pupils (PupilName) "
                                     "SELECT 'Pupil ' || i FROM n"));
            DB().exec(QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                          "i < ?) INSERT INTO Hall_of_Fame (Pupil_id, TimeTaken, TheDate, "
                          "TimeLimit, Points, GameID, timeplayed) "
                          "SELECT 1 + i % 50, printf('%d:%02d', i % 240 / 60, i % 60), "
                          "date('2024-01-01', '+' || (i % 365) || ' days'), i / 41 % 5 * 60, "
                          "i * 7919 % 101, CASE WHEN i % 41 = 0 THEN 111 ELSE i % 41 END, "
                          "'10:00:00' FROM n"),
                      {rows});
        });
        DB().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    return *env;
}

// Opening data.mdb: the file checks, the read-only check of every page, the switch
// to the rollback journal that is emptied at each commit.
void BM_OpenDataFile(benchmark::State& bench) {
    const QString path = databaseWith(int(bench.range(0))).dbPath();
    for (auto _ : bench) {
        bench.PauseTiming();
        DB().close();
        bench.ResumeTiming();
        OpenDataFile(path);
    }
    bench.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}

// The whole start procedure: the database, the start values and the chooser.
void BM_StartUp(benchmark::State& bench) {
    ProgramFolder::set(databaseWith(int(bench.range(0))).dir());
    // The offscreen platform warns at every raise of the chooser.
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
            if (type != QtWarningMsg) fprintf(stderr, "%s\n", qPrintable(msg));
        });
    for (auto _ : bench) {
        if (!Main(std::make_unique<TestSupport::RecordingSound>())) qFatal("start-up refused");
        bench.PauseTiming();
        forms().reset();
        TestSupport::flushDeletes();
        DB().close();
        bench.ResumeTiming();
    }
    qInstallMessageHandler(before);
}

// Another tutor starting again and again, in a process of its own, until it goes.
class AnotherTutorStarting {
public:
    explicit AnotherTutorStarting(const QString& path) : child_(fork()) {
        if (child_ != 0) return;
        for (;;) {
            Database db;
            try {
                db.open(path);
            } catch (const DbError&) {
            }
        }
    }
    ~AnotherTutorStarting() {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }

private:
    pid_t child_;
};

// One result saved into a hall of fame of a million, alone (0) or while another
// tutor starts over and over (1). Wall time: a save that waits sleeps. longest_ms:
// the longest save.
void BM_SaveResult(benchmark::State& bench) {
    const QString path = databaseWith(1'000'000).dbPath();
    // The other process starts with no connection to the file: one shared across the
    // fork would let SQLite take the parent's locks for its own.
    DB().close();
    std::optional<AnotherTutorStarting> other;
    if (bench.range(0)) other.emplace(path);
    OpenDataFile(path);
    QThread::msleep(500); // the other well into its starts
    qint64 longest = 0;
    int i = 0;
    for (auto _ : bench) {
        // Saves come now and then, at any moment of the other's start; back to back
        // they would keep it from ever reading.
        bench.PauseTiming();
        QThread::msleep(++i * 37 % 250);
        bench.ResumeTiming();
        QElapsedTimer took;
        took.start();
        Results::save({1, QStringLiteral("0:42"), QDateTime::currentDateTime(), 60, 30, 7});
        longest = std::max(longest, took.nsecsElapsed());
    }
    other.reset();
    DB().close();
    bench.counters["longest_ms"] = double(longest) / 1e6;
}

BENCHMARK(BM_OpenDataFile)->Arg(100)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)->Arg(100)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveResult)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(50)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
