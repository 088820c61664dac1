// Opening the hall of fame must not slow down as the results pile up: its top ten
// are read through the ranking index, so a million results cost what a hundred do.
// Both sizes show the same ten rows.
#include "TestSupport.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "forms/Forms.h"
#include "forms/frmHalloffame.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The ten best results of game 5 with the red team's limit, the same at every size,
// so each size shows the same table: what changes is only how much lies behind it.
const char* const TopTen =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
    "INSERT INTO Hall_of_Fame (Pupil_id, TimeTaken, TheDate, TimeLimit, Points, GameID, "
    "timeplayed) SELECT i, '0:0' || (i - 1), '2024-06-1' || (i - 1), 60, 100, 5, '09:00:00' FROM n";

// Then the rest, spread over 41 games (111 among them) and the five limits, with
// 50 pupils, never ranking above the ten; made in one statement, so a million
// rows take a few seconds.
void fillHallOfFame(int rows) {
    DB().transaction([&] {
        DB().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                 "WHERE i < 50) INSERT INTO Pupils (PupilName) "
                                 "SELECT 'Pupil ' || i FROM n"));
        DB().exec(QString::fromLatin1(TopTen));
        DB().exec(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                      "INSERT INTO Hall_of_Fame (Pupil_id, TimeTaken, TheDate, TimeLimit, Points, "
                      "GameID, timeplayed) "
                      "SELECT 1 + i % 50, printf('%d:%02d', i % 240 / 60, i % 60), "
                      "date('2024-01-01', '+' || (i % 365) || ' days'), i / 41 % 5 * 60, "
                      "i * 7919 % 100, CASE WHEN i % 41 = 0 THEN 111 ELSE i % 41 END, '10:00:00' "
                      "FROM n"),
                  {rows - 10});
    });
}

// A fresh database for this run, copied from one filled once per size: the
// filled files outlive every run, the runs' own databases end with them.
std::unique_ptr<TestSupport::Env> hallOfFameOf(int rows) {
    static QTemporaryDir filled;
    const QString file = filled.filePath(QStringLiteral("hall%1.mdb").arg(rows));
    auto env = std::make_unique<TestSupport::Env>();
    if (!QFileInfo::exists(file)) {
        fillHallOfFame(rows);
        DB().close();
        if (!QFile::copy(env->dbPath(), file)) qFatal("cannot keep %s", qPrintable(file));
    } else {
        DB().close();
        QFile::remove(env->dbPath());
        if (!QFile::copy(file, env->dbPath())) qFatal("cannot copy %s", qPrintable(file));
    }
    OpenDataFile(env->dbPath());
    state().TemplateID = 5;
    state().TimeLimit = 60;
    return env;
}

// The ten rows as shown; every size must show exactly the ten best.
QString shownRows(QWidget* hall) {
    QStringList rows;
    for (int i = 1; i <= 10; ++i)
        for (const char* column : {"Pname", "Ptime", "Points", "TheDate"})
            rows << hall->findChild<QLineEdit*>(
                            QStringLiteral("%1(%2)").arg(QLatin1String(column)).arg(i))
                        ->text();
    return rows.join('|');
}

bool showsTheTopTen(benchmark::State& bench, QWidget* hall) {
    QStringList expected;
    for (int i = 1; i <= 10; ++i)
        expected << QStringLiteral("Pupil %1").arg(i) << QStringLiteral("0:0%1").arg(i - 1)
                 << QStringLiteral("100")
                 << QLocale().toString(QDate(2024, 6, 9 + i), QLocale::ShortFormat);
    const QString shown = shownRows(hall);
    if (shown == expected.join('|')) return true;
    bench.SkipWithError(qPrintable("not the ten best: " + shown));
    return false;
}

// Showing the window: its controls are built and its load fills the table.
void BM_OpenHallOfFame(benchmark::State& bench) {
    const auto env = hallOfFameOf(int(bench.range(0)));
    for (auto _ : bench) {
        forms().show<frmHalloffame>();
        bench.PauseTiming();
        const bool right = showsTheTopTen(bench, forms().get<frmHalloffame>());
        forms().reset();
        bench.ResumeTiming();
        if (!right) break;
    }
}

// The load alone, again and again on an open window.
void BM_LoadHallOfFame(benchmark::State& bench) {
    const auto env = hallOfFameOf(int(bench.range(0)));
    auto* hall = forms().get<frmHalloffame>();
    for (auto _ : bench)
        hall->onLoad();
    showsTheTopTen(bench, hall);
    forms().reset();
}

BENCHMARK(BM_OpenHallOfFame)->Arg(100)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHallOfFame)->Arg(100)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
