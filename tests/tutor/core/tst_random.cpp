// Random picks: floor(n * R + 1), always 1..n.
#include "TestSupport.h"
#include "core/Random.h"

#include <QtTest>

class TestRandom : public QObject {
    Q_OBJECT
private slots:
    void pickFromFedValues_data() {
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("expected");
        QTest::newRow("zero") << 0.0 << 35 << 1;
        // 0.999999 * 35 is 34.999965, and adding 1 then flooring gives 35, the top of the range.
        QTest::newRow("just below one") << 0.999999 << 35 << 35;
        QTest::newRow("middle") << 0.5 << 36 << 19;
        // 2/36 times 36 is 2, plus 1 gives 3. The row checks that a value on a step's edge does
        // not fall to 2.
        QTest::newRow("edge of a step") << 2.0 / 36 << 36 << 3;
    }
    void pickFromFedValues() {
        QFETCH(double, r);
        QFETCH(int, n);
        QFETCH(int, expected);
        // Feeds r so that the next pick uses it instead of a random value.
        Random::feed({r});
        QCOMPARE(Random::pick(n), expected);
    }

    void unfedPicksStayInRange() {
        Random::clearFeed();
        Random::seedFromClock();
        for (int i = 0; i < 10000; ++i) {
            const int p = Random::pick(36);
            QVERIFY(p >= 1 && p <= 36);
        }
    }
};

QTEST_MAIN(TestRandom)
#include "tst_random.moc"
