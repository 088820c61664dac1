// The pupil chooser must come up as fast for a big school as for one class: its
// name list is filled once per showing, in one pass over the sorted view, so
// 10,000 pupils cost about what their number says, not its square.
#include "TestSupport.h"
#include "forms/Forms.h"
#include "forms/frmSelectGame.h"

#include <QComboBox>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Names in an order that is not alphabetical, a third of them in lower case.
QString pupils(int n) {
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
               "INSERT INTO Pupils (PupilName) SELECT CASE WHEN i % 3 = 0 THEN 'pupil ' "
               "ELSE 'Pupil ' END || printf('%05d', i * 7919 % %2) FROM n;")
        .arg(n - 1)
        .arg(n);
}

bool listHoldsEveryone(benchmark::State& bench, int n) {
    if (TestSupport::nameBox()->count() == n) return true;
    bench.SkipWithError("the list does not hold every pupil");
    return false;
}

// The chooser shown for the first time: built, then its list filled.
void BM_ShowChooser(benchmark::State& bench) {
    const int n = int(bench.range(0));
    TestSupport::Env env(false, pupils(n));
    for (auto _ : bench) {
        forms().show<frmSelectGame>();
        QCoreApplication::processEvents(); // its activation comes too
        bench.PauseTiming();
        const bool right = listHoldsEveryone(bench, n);
        forms().reset();
        TestSupport::flushDeletes();
        bench.ResumeTiming();
        if (!right) break;
    }
}

// Back to the chooser from the game list: shown again, its list filled afresh.
void BM_BackToChooser(benchmark::State& bench) {
    const int n = int(bench.range(0));
    TestSupport::Env env(false, pupils(n));
    auto* chooser = forms().get<frmSelectGame>();
    for (auto _ : bench) {
        chooser->show();
        QCoreApplication::processEvents();
        bench.PauseTiming();
        chooser->hide();
        bench.ResumeTiming();
    }
    listHoldsEveryone(bench, n);
}

BENCHMARK(BM_ShowChooser)->Arg(30)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackToChooser)->Arg(30)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace
