// The end of a game by its goal: score shown, clock stopped, counters back to 0, and
// the game's windows unloaded in its order; nothing of the game is written.
#include "TestSupport.h"
#include "core/SharedState.h"
#include "data/RecordSet.h"
#include "forms/Forms.h"
#include "forms/GameEnd.h"
#include "forms/frmScore.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimer.h"

#include <QPointer>
#include <QtTest>

// Each data row pairs a template id with the window names expected to be destroyed, in the order
// their destroyed signals fire; every row starts with the keyboard and stopwatch, and rows 7 and 3
// expect nothing beyond those two.
class TestGameEnd : public QObject {
    Q_OBJECT
private slots:
    void unloadsTheGameWindowsInItsOrder_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("order");
        const QStringList kbAndTimer{"frmSimpleKeyBoard", "frmTimer"};
        QTest::newRow("1 rhymes") << 1 << kbAndTimer + QStringList{"frmWord", "frmWordsUsed"};
        QTest::newRow("14 rhymes") << 14 << kbAndTimer + QStringList{"frmWord", "frmWordsUsed"};
        QTest::newRow("13 spell") << 13
                                  << kbAndTimer + QStringList{"frmPictureCard", "frmWordsUsed"};
        QTest::newRow("26 first letter") << 26 << kbAndTimer + QStringList{"frmPictureCard"};
        QTest::newRow("25 word type")
            << 25 << kbAndTimer + QStringList{"frmSentence", "frmWordsUsed"};
        QTest::newRow("29 word type")
            << 29 << kbAndTimer + QStringList{"frmSentence", "frmWordsUsed"};
        QTest::newRow("7 build") << 7 << kbAndTimer;
        QTest::newRow("3 build by dragging") << 3 << kbAndTimer;
    }
    void unloadsTheGameWindowsInItsOrder() {
        QFETCH(int, id);
        QFETCH(QStringList, order);
        TestSupport::Env env(true);
        state().TemplateID = id;
        state().PupilID = 1;
        state().TimeLimit = 60;
        state().ElapsedSecs = 12;
        forms().show<frmSimpleKeyBoard>(); // opens the stopwatch and the side windows
        forms().get<frmTimer>()->Start();
        // The rule must exist before EndGame, so that the later liveRule check shows EndGame
        // itself released it.
        QVERIFY(forms().ifLoaded<frmSimpleKeyBoard>()->rule());

        QStringList unloaded;
        // Only windows named in the row are watched, so other windows closing never enter the
        // list; the lambda holds a copy of the name and does not read it from the object being
        // destroyed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (order.contains(w->objectName()))
                connect(w, &QObject::destroyed, this,
                        [&unloaded, name = w->objectName()] { unloaded << name; });
        // A QPointer turns null if the timer is deleted, so the check after EndGame shows the
        // stopwatch is still alive and merely stopped.
        QPointer<frmTimer> timer = forms().ifLoaded<frmTimer>();

        EndGame();

        QVERIFY(forms().ifLoaded<frmScore>() && forms().ifLoaded<frmScore>()->isVisible());
        QVERIFY(timer && !timer->clockRunning());
        QVERIFY(!TestSupport::liveRule<GameRule>()); // the game's rule is out of reach
        QCOMPARE(state().ElapsedSecs, 12);           // kept for the score
        QCOMPARE(forms().loadedCount(), 1);          // the score window alone
        // The registry already counts one window, but the objects are deleted later; until this
        // flush no destroyed signal has fired and the list would still be empty.
        TestSupport::flushDeletes();
        QCOMPARE(unloaded, order);
        // No row in Hall_of_Fame means EndGame stored no result for pupil 1.
        QCOMPARE(RecordSet::open("SELECT * FROM Hall_of_Fame")->recordCount(), 0);
    }
};

QTEST_MAIN(TestGameEnd)
#include "tst_GameEnd.moc"
