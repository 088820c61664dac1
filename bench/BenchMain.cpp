// The entry point of every benchmark: Qt's offscreen platform, then Google Benchmark.
// A benchmark that reports an error makes the whole run fail, as a crash does.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

class FailingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            failed = failed || run.error_occurred;
        ConsoleReporter::ReportRuns(runs);
    }
    bool failed = false;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    FailingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.failed) std::fprintf(stderr, "%s: a benchmark failed\n", argv[0]);
    return reporter.failed ? 1 : 0;
}
