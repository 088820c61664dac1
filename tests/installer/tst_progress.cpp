// The progress bar's growth (twips) and the percentage under it.
#include "Progress.h"

#include <QTest>

class TestProgress : public QObject {
    Q_OBJECT
private slots:
    void percentages_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("shown");
        // Halves go to the even number: 12.5 and 62.5 down, 37.5 and 87.5 up.
        QTest::newRow("eight files")
            << 8 << QStringList{"12%", "25%", "38%", "50%", "62%", "75%", "88%", "100%"};
        QTest::newRow("three files") << 3 << QStringList{"33%", "67%", "100%"};
        QTest::newRow("one file") << 1 << QStringList{"100%"};
    }
    // Builds the text shown after each of 1..count files, e.g. 3 files give 1/3, 2/3 and 3/3 of
    // 100, shown as 33, 67 and 100.
    void percentages() {
        QFETCH(int, count);
        QFETCH(QStringList, shown);
        QStringList got;
        for (int j = 1; j <= count; ++j)
            got << Progress::percentText(j, count);
        QCOMPARE(got, shown);
    }

    // Double precision, division first, decides values near a half.
    void nearHalves_data() {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("23 of 40") << 23 << 40 << "57%";
        QTest::newRow("109 of 200") << 109 << 200 << "55%";
        QTest::newRow("1 of 200") << 1 << 200 << "0%";
        QTest::newRow("3 of 200") << 3 << 200 << "2%";
    }
    void nearHalves() {
        QFETCH(int, done);
        QFETCH(int, count);
        QFETCH(QString, shown);
        QCOMPARE(Progress::percentText(done, count), shown);
    }

    // One file and five files both end at 7710 twips, so the step must shrink as the count grows
    // and the finished bar stays the same.
    void bar_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<float>("width");
        QTest::newRow("five files") << 5 << 7710.0f;
        QTest::newRow("one file") << 1 << 7710.0f;
        // More than 513 files: the bar stops growing once it reaches the frame.
        QTest::newRow("600 files") << 600 << 7697.0f;
    }
    // Grows the bar once per file from its start width, with the step computed once for the count.
    void bar() {
        QFETCH(int, count);
        QFETCH(float, width);
        float w = Progress::StartWidth;
        const float step = Progress::step(count);
        for (int j = 0; j < count; ++j)
            w = Progress::grow(w, step);
        QCOMPARE(std::round(w), width);
    }

    // The widths rise by exactly 1539 each, from 1554 to 7710, so none of the five steps is cut
    // short by the frame.
    void fiveFilesGrowByEqualSteps() {
        QCOMPARE(Progress::step(5), 1539.0f);
        float w = Progress::StartWidth;
        QList<float> widths;
        for (int j = 0; j < 5; ++j)
            widths << (w = Progress::grow(w, Progress::step(5)));
        QCOMPARE(widths, (QList<float>{1554, 3093, 4632, 6171, 7710}));
    }
};

// Runs without a QApplication, as only Progress's static functions are called.
QTEST_APPLESS_MAIN(TestProgress)
#include "tst_progress.moc"
