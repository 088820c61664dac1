// Scoring a finished game: the time text and the points.
#include "core/Scoring.h"

#include <QtTest>

class TestScoring : public QObject {
    Q_OBJECT
private slots:
    void timeText_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0 s") << 0 << "0:00";
        QTest::newRow("5 s") << 5 << "0:05";
        QTest::newRow("59 s") << 59 << "0:59";
        QTest::newRow("60 s") << 60 << "1:00";
        QTest::newRow("65 s") << 65 << "1:05";
        QTest::newRow("75 s typing test") << 75 << "1:15";
        QTest::newRow("600 s") << 600 << "10:00";
        // Minutes are not carried into hours: 3661 s is 61 minutes and 1 second, shown as 61:01.
        QTest::newRow("3600 s, no hours") << 3600 << "60:00";
        QTest::newRow("3661 s") << 3661 << "61:01";
    }
    void timeText() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(Scoring::timeText(seconds), text);
    }

    void points_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("points");
        QTest::newRow("won at once") << 0 << 60 << 100;
        // 100 * 59 / 60 is 98.33, truncated to 98.
        QTest::newRow("60 s limit, 1 s") << 1 << 60 << 98;
        QTest::newRow("60 s limit, 30 s") << 30 << 60 << 50;
        QTest::newRow("60 s limit, 59 s") << 59 << 60 << 1;
        QTest::newRow("120 s limit, 1 s") << 1 << 120 << 99;
        // 100 * 1 / 120 is 0.83, so the last second before the limit scores 0.
        QTest::newRow("120 s limit, 119 s") << 119 << 120 << 0;
        QTest::newRow("240 s limit, 239 s") << 239 << 240 << 0;
        // With a limit of 0 the points are the seconds themselves: 75 s gives 75.
        QTest::newRow("untimed typing test, 75 s") << 75 << 0 << 75;
        QTest::newRow("untimed, 0 s") << 0 << 0 << 0;
        QTest::newRow("past the limit truncates toward zero") << 90 << 60 << -50;
        // 100 * -1 / 60 is -1.67. Truncation gives -1, where flooring would give -2.
        QTest::newRow("past the limit, -1.67 gives -1") << 61 << 60 << -1;
    }
    void points() {
        QFETCH(int, seconds);
        QFETCH(int, limit);
        QFETCH(int, points);
        QCOMPARE(Scoring::points(seconds, limit), points);
    }

    // Within the limit the points are the exact share left, truncated: the
    // double arithmetic never lands just below a whole number.
    void pointsWithinEveryTeamLimitAreTheExactShare() {
        // The expected value uses integer division, which truncates exactly. A double result a
        // hair under a whole number would show here as one point short.
        for (int limit : {60, 120, 180, 240})
            for (int t = 0; t < limit; ++t)
                QCOMPARE(Scoring::points(t, limit), 100 * (limit - t) / limit);
    }
};

QTEST_MAIN(TestScoring)
#include "tst_scoring.moc"
