// The entry point of every benchmark: Qt's offscreen platform, then Google Benchmark.
// A benchmark that reports an error makes the whole run fail, as a crash does.
// A run prints its figures and real problems, not the offscreen platform's limits.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The offscreen platform warns at every window raised, lowered or sized that it
// cannot do so ("This plugin does not support raise()"): thousands of lines in a run
// that say nothing about our code. Every other message goes to Qt's own handler.
QtMessageHandler qtHandler = nullptr;

void dropPlatformLimits(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support ")))
        return;
    qtHandler(type, context, text);
}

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
    qtHandler = qInstallMessageHandler(dropPlatformLimits);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    FailingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.failed) std::fprintf(stderr, "%s: a benchmark failed\n", argv[0]);
    return reporter.failed ? 1 : 0;
}
