// The typing test's way out: Skip returns to the game list and records nothing.
#include "TestSupport.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "forms/Forms.h"
#include "forms/frmGames.h"
#include "forms/frmTypingTest.h"

#include <QtTest>

class TestTypingTest : public QObject {
    Q_OBJECT
private slots:
    void skipReturnsToTheGameList() {
        TestSupport::Env env(true);
        auto* test = forms().get<frmTypingTest>();
        test->show();
        QVERIFY(!(test->windowFlags() & Qt::WindowStaysOnTopHint)); // the one window that is not
        TestSupport::click(test, "skip_de");
        QVERIFY(!forms().ifLoaded<frmTypingTest>());
        QVERIFY(forms().ifLoaded<frmGames>() && forms().ifLoaded<frmGames>()->isVisible());
        Statement count(DB(), "SELECT COUNT(*) FROM Hall_of_Fame");
        QVERIFY(count.step());
        QCOMPARE(count.value(0).toInt(), 0);
    }
};

QTEST_MAIN(TestTypingTest)
#include "tst_frmTypingTest.moc"
