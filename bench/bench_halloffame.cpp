// Opening the hall of fame must not slow down as the results pile up: its top ten
// are read through the ranking index, so a million results cost what a hundred do.
#include "TestSupport.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "forms/Forms.h"
#include "forms/frmHalloffame.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// Results spread over 41 games (111 among them) and the five limits, with
// 50 pupils; made in one statement, so a million rows take a few seconds.
void fillHallOfFame(int rows) {
    DB().transaction([&] {
        DB().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                 "WHERE i < 50) INSERT INTO Pupils (PupilName) "
                                 "SELECT 'Pupil ' || i FROM n"));
        DB().exec(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                      "INSERT INTO Hall_of_Fame (Pupil_id, TimeTaken, TheDate, TimeLimit, Points, "
                      "GameID, timeplayed) "
                      "SELECT 1 + i % 50, printf('%d:%02d', i % 240 / 60, i % 60), "
                      "date('2024-01-01', '+' || (i % 365) || ' days'), i / 41 % 5 * 60, "
                      "i * 7919 % 101, CASE WHEN i % 41 = 0 THEN 111 ELSE i % 41 END, '10:00:00' "
                      "FROM n"),
                  {rows});
    });
}

// One database per size, made once and opened again when its turn comes.
void useHallOfFameOf(int rows) {
    static std::map<int, std::unique_ptr<TestSupport::Env>> envs;
    auto& env = envs[rows];
    if (!env) {
        env = std::make_unique<TestSupport::Env>();
        fillHallOfFame(rows);
    } else {
        OpenDataFile(env->dbPath());
    }
    state().TemplateID = 5;
    state().TimeLimit = 60;
}

// Showing the window: its controls are built and its load fills the table.
void BM_OpenHallOfFame(benchmark::State& bench) {
    useHallOfFameOf(int(bench.range(0)));
    for (auto _ : bench) {
        forms().show<frmHalloffame>();
        bench.PauseTiming();
        forms().reset();
        bench.ResumeTiming();
    }
}

// The load alone, again and again on an open window.
void BM_LoadHallOfFame(benchmark::State& bench) {
    useHallOfFameOf(int(bench.range(0)));
    auto* hall = forms().get<frmHalloffame>();
    for (auto _ : bench)
        hall->onLoad();
    forms().reset();
}

BENCHMARK(BM_OpenHallOfFame)->Arg(100)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHallOfFame)->Arg(100)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
