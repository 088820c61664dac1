// Installing the release must cost about what copying its tree does: setup against
// `cp -r` of the same Tastora/ folder, both from a warm cache into a fresh folder.
// The goal is a ratio of at most 1.2; above it the benchmark fails (exit 1).
#include "Installer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const QString Dist = QStringLiteral(TASTORA_DIST_DIR);
constexpr double Goal = 1.2;

void needRelease() {
    if (!QFile::exists(Dist + "/Setup/FileList.Dat"))
        qFatal("no release folder at %s: run make dist", qPrintable(Dist));
}

double installOnce() {
    QTemporaryDir tmp;
    Installer installer(Dist, tmp.path() + "/opt/Brenlow/Tastora");
    installer.setShortcutFolders(tmp.path() + "/Desktop", tmp.path() + "/applications");
    QElapsedTimer t;
    t.start();
    installer.makeInstallFolder();
    int steps = 0;
    installer.install([&](const Installer::Step&) { ++steps; });
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (steps == 0) qFatal("the release installed no files");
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

void BM_InstallRelease(benchmark::State& state) {
    needRelease();
    for (auto _ : state)
        state.SetIterationTime(installOnce() / 1e3);
}

void BM_CopyTree(benchmark::State& state) {
    needRelease();
    for (auto _ : state)
        state.SetIterationTime(copyOnce() / 1e3);
}

// The two, taken in turns, compared by the best of each: the cost of the work itself,
// with as little as may be of what else the machine was doing.
void BM_InstallVsCopy(benchmark::State& state) {
    needRelease();
    for (auto _ : state) {
        copyOnce(); // warm the cache
        std::vector<double> install, copy;
        for (int i = 0; i < 15; ++i) {
            install.push_back(installOnce());
            copy.push_back(copyOnce());
        }
        std::sort(install.begin(), install.end());
        std::sort(copy.begin(), copy.end());
        const double ratio = install[0] / copy[0];
        state.counters["install_ms"] = install[0];
        state.counters["cp_ms"] = copy[0];
        state.counters["ratio"] = ratio;
        std::printf("install %.1f ms, cp -r %.1f ms: ratio %.2f (goal at most %.1f)\n", install[0],
                    copy[0], ratio, Goal);
        if (ratio > Goal) {
            std::fprintf(stderr, "bench_install: installing takes %.2f times cp -r, above %.1f\n",
                         ratio, Goal);
            std::exit(1);
        }
    }
}

BENCHMARK(BM_InstallRelease)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyTree)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstallVsCopy)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
