// Installing the release against copying its tree: what a user runs, setup itself
// (headless, into a staged root), against `cp -r` of the same Tastora/ folder, both
// spawned, both from a warm cache into a fresh folder. setup writes each file beside
// its place and renames it in, and looks after the class's database; the ratio says
// what that costs. The goal (at most 1.2) and the figure are in the README; a ratio
// above it is reported, not failed.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

const QString Dist = QStringLiteral(TASTORA_DIST_DIR);
constexpr double Goal = 1.2;

void needRelease() {
    if (!QFile::exists(Dist + "/Setup/FileList.Dat"))
        qFatal("no release folder at %s: run make dist", qPrintable(Dist));
}

double setupOnce() {
    QTemporaryDir tmp;
    QProcess setup;
    QProcessEnvironment env;
    env.insert("PATH", "/usr/local/bin:/usr/bin:/bin");
    env.insert("HOME", tmp.path() + "/home");
    env.insert("DESTDIR", tmp.path() + "/root");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    setup.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    setup.start(Dist + "/setup", {});
    if (!setup.waitForFinished(120000) || setup.exitStatus() != QProcess::NormalExit ||
        setup.exitCode() != 0)
        qFatal("setup failed: %s", setup.readAllStandardError().constData());
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (!QFile::exists(tmp.path() + "/root/opt/Brenlow/Tastora/Tastora"))
        qFatal("setup installed nothing");
    return ms;
}

double copyOnce() {
    QTemporaryDir tmp;
    QElapsedTimer t;
    t.start();
    if (QProcess::execute("cp", {"-r", Dist + "/Tastora", tmp.path() + "/Tastora"}) != 0)
        qFatal("cp -r failed");
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_Setup(benchmark::State& state) {
    needRelease();
    for (auto _ : state)
        state.SetIterationTime(setupOnce() / 1e3);
}

void BM_CopyTree(benchmark::State& state) {
    needRelease();
    for (auto _ : state)
        state.SetIterationTime(copyOnce() / 1e3);
}

// The two, taken in turns, compared by the best of each: the cost of the work itself,
// with as little as may be of what else the machine was doing.
void BM_SetupVsCopy(benchmark::State& state) {
    needRelease();
    for (auto _ : state) {
        copyOnce(); // warm the cache
        std::vector<double> setup, copy;
        for (int i = 0; i < 15; ++i) {
            setup.push_back(setupOnce());
            copy.push_back(copyOnce());
        }
        std::sort(setup.begin(), setup.end());
        std::sort(copy.begin(), copy.end());
        const double ratio = setup[0] / copy[0];
        state.counters["setup_ms"] = setup[0];
        state.counters["cp_ms"] = copy[0];
        state.counters["ratio"] = ratio;
        std::printf("setup %.1f ms, cp -r %.1f ms: ratio %.2f (goal at most %.1f%s)\n", setup[0],
                    copy[0], ratio, Goal, ratio > Goal ? ", missed" : ", met");
    }
}

BENCHMARK(BM_Setup)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyTree)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetupVsCopy)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
