// The typing test, through its window: what it shows, how it judges the keys typed,
// its clock, its end in the score window and the hall of fame, and Skip.
#include "TestSupport.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "forms/Forms.h"
#include "forms/frmErrmsg.h"
#include "forms/frmGames.h"
#include "forms/frmHalloffame.h"
#include "forms/frmScore.h"
#include "forms/frmTypingTest.h"
#include "platform/Pictures.h"
#include "platform/ProgramFolder.h"
#include "widgets/KeyBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QtTest>

namespace {

const QString Sentence = QStringLiteral("the quick brown fox jumps over the lazy dog");

const char* const Pupils = "INSERT INTO Pupils (Pupil_ID, PupilName) VALUES (1, 'Ann'), (2, 'Ben');"
                           "INSERT INTO templates (Template_id, GameNumber, GameName) VALUES"
                           " (27, 29, 'Typing test'), (28, 30, 'Typing test in capitals');";

// The built key pictures, beside the test's own data.mdb.
void useBuiltPictures(const QString& programFolder) {
    if (!QFile::link(TestSupport::programDir() + "/KeyPictures", programFolder + "/KeyPictures"))
        qWarning("cannot link the built key pictures");
    ProgramFolder::clearCache();
}

// Opens the test as the game list does, and waits until it has the keyboard.
frmTypingTest* openTest(int templateId) {
    state().TemplateID = templateId;
    state().TimeLimit = 0;
    auto* test = forms().get<frmTypingTest>();
    test->show();
    if (!QTest::qWaitForWindowActive(test)) qWarning("the typing test never became active");
    return test;
}

// Types on whatever has the keyboard focus, as a pupil does.
void typeText(const QString& text) {
    for (QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus, "nothing has the keyboard focus");
        QTest::keyClick(focus, c.toLatin1());
    }
}

QString shown(QWidget* test) {
    return test->findChild<QLabel*>("BuildTest")->text();
}
QTimer* clock(QWidget* test) {
    return test->findChild<QTimer*>("TestTimer");
}
QWidget* outline(QWidget* test) {
    return test->findChild<QWidget*>("PanBorder");
}

int resultCount() {
    Statement count(DB(), "SELECT COUNT(*) FROM Hall_of_Fame");
    return count.step() ? count.value(0).toInt() : -1;
}

} // namespace

class TestTypingTest : public QObject {
    Q_OBJECT
private slots:
    void opensUntimedAndNotTopMost() {
        TestSupport::Env env(false, Pupils);
        useBuiltPictures(env.dir());
        state().ElapsedSecs = 75; // left by an earlier game
        auto* test = openTest(27);
        QVERIFY(!(test->windowFlags() & Qt::WindowStaysOnTopHint)); // the one window that is not
        QCOMPARE(test->size(), QSize(638, 451));                    // 9570 x 6765 twips
        QCOMPARE(state().ElapsedSecs, 0);
        QCOMPARE(test->findChild<QLabel*>("Label1")->text(),
                 "The quick brown fox jumps over the lazy dog.");
        QCOMPARE(test->findChild<QLabel*>("Label2")->text(),
                 "Please use your keyboard to type the sentence below.");
        QCOMPARE(shown(test), QString());
        QVERIFY(!clock(test)->isActive());
        QVERIFY(!outline(test)->isVisible());
        QCOMPARE(QApplication::focusWidget(), test->findChild<QWidget*>("Picture1"));
    }

    // The test opens the data.mdb beside the program afresh. Should that fail, the
    // pupil is told and the tutor goes on with the database it had.
    void opensTheDatabaseAgain_data() {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QString>("greeting");
        QTest::newRow("opened afresh") << true << "Zoe your time was:";
        QTest::newRow("cannot be opened") << false << "Ann your time was:";
    }
    void opensTheDatabaseAgain() {
        QFETCH(bool, fileThere);
        QFETCH(QString, greeting);
        TestSupport::Env env(false, Pupils); // open: pupil 1 is Ann
        QTemporaryDir folder;
        if (fileThere)
            TestSupport::makeDatabase(
                folder.path() + "/data.mdb", false,
                "INSERT INTO Pupils (Pupil_ID, PupilName) VALUES (1, 'Zoe');");
        ProgramFolder::set(folder.path());
        useBuiltPictures(folder.path());
        state().PupilID = 1;
        auto* test = openTest(27);
        QCOMPARE(TestSupport::message().isEmpty(), fileThere);
        if (!fileThere) {
            TestSupport::click(forms().ifLoaded<frmErrmsg>(), "ContinueDe");
            test->activateWindow(); // the pupil clicks on the test
            QVERIFY(QTest::qWaitForWindowActive(test));
        }
        QVERIFY(DB().isOpen());
        typeText(Sentence);
        auto* score = forms().ifLoaded<frmScore>();
        QVERIFY(score);
        QCOMPARE(score->findChild<QLabel*>("Label4")->text(), greeting);
    }

    // Opened from the game list or played again from the hall of fame, the test has
    // the keyboard at once: the pupil just types.
    void typedAtOnceWhereverOpened_data() {
        QTest::addColumn<bool>("fromHallOfFame");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("templateId");
        QTest::newRow("game list, 29") << false << "29. Typing test" << 27;
        QTest::newRow("game list, 30") << false << "30. Typing test in capitals" << 28;
        QTest::newRow("play again, 27") << true << "" << 27;
        QTest::newRow("play again, 111") << true << "" << 111;
    }
    void typedAtOnceWhereverOpened() {
        QFETCH(bool, fromHallOfFame);
        QFETCH(QString, entry);
        QFETCH(int, templateId);
        TestSupport::Env env(false, Pupils);
        useBuiltPictures(env.dir());
        state().PupilID = 1;
        if (fromHallOfFame) {
            state().TemplateID = templateId;
            auto* hall = forms().get<frmHalloffame>();
            hall->show();
            QVERIFY(QTest::qWaitForWindowActive(hall));
            TestSupport::click(hall, "PlayAgainDe");
        } else {
            auto* list = forms().get<frmGames>();
            list->show();
            QVERIFY(QTest::qWaitForWindowActive(list));
            auto* games = list->findChild<QListWidget*>("List1");
            const auto found = games->findItems(entry, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            games->scrollToItem(found.first());
            const QPoint at = games->visualItemRect(found.first()).center();
            QTest::mouseClick(games->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(games->viewport(), Qt::LeftButton, {}, at);
        }
        auto* test = forms().ifLoaded<frmTypingTest>();
        QVERIFY(test);
        QVERIFY(QTest::qWaitForWindowActive(test));
        QCOMPARE(state().TemplateID, templateId);
        typeText(Sentence);
        QVERIFY(forms().ifLoaded<frmScore>());
    }

    // The on-screen keyboard shows the pictures of its style, one per key tag.
    void keyPictures_data() {
        QTest::addColumn<int>("templateId");
        QTest::addColumn<QString>("folder");
        QTest::newRow("27: small letters") << 27 << "lower";
        QTest::newRow("28: capitals") << 28 << "upper";
        QTest::newRow("111: capitals") << 111 << "upper";
    }
    void keyPictures() {
        QFETCH(int, templateId);
        QFETCH(QString, folder);
        TestSupport::Env env(false, Pupils);
        useBuiltPictures(env.dir());
        auto* test = openTest(templateId);
        const QString tags = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
        for (int i = 0; i < 36; ++i) {
            auto* key = test->findChild<KeyBox*>(QStringLiteral("Keys(%1)").arg(i));
            QVERIFY(key);
            QCOMPARE(key->tag(), QString(tags[i]));
            const QImage want =
                Pictures::load("KeyPictures\\Simple\\Back\\" + folder + "\\" + tags[i] + ".bmp")
                    .toImage();
            QVERIFY2(!want.isNull(), qPrintable(tags[i]));
            QVERIFY2(key->picture().toImage() == want, qPrintable(tags[i]));
        }
        QCOMPARE(test->findChild<KeyBox*>("Keys(16)")->geometry(), QRect(56, 201, 48, 44));  // Q
        QCOMPARE(test->findChild<KeyBox*>("Keys(35)")->geometry(), QRect(517, 151, 48, 44)); // 0
    }

    // What the line under the sentence shows after the keys typed, and whether the
    // clock runs.
    void judging_data() {
        QTest::addColumn<int>("templateId");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("clockRuns");
        QTest::newRow("nothing typed yet") << 27 << ""
                                           << "" << false;
        QTest::newRow("small t first") << 27 << "t"
                                       << "t" << true;
        QTest::newRow("capital T first shows small") << 27 << "T"
                                                     << "t" << true;
        QTest::newRow("capital Q refused, q goes on") << 27 << "The Qq"
                                                      << "the q" << true;
        QTest::newRow("Caps Lock: only the first") << 27 << "THE"
                                                   << "t" << true;
        QTest::newRow("wrong first key starts the clock") << 27 << "x"
                                                          << "" << true;
        QTest::newRow("wrong key waits") << 27 << "thxe "
                                         << "the " << true;
        QTest::newRow("two spaces: one counts") << 27 << "the  q"
                                                << "the q" << true;
        QTest::newRow("capitals test wants small letters") << 28 << "tHe"
                                                           << "t" << true;
        QTest::newRow("capitals test, small") << 28 << "The quick"
                                              << "the quick" << true;
        QTest::newRow("all but the last")
            << 27 << Sentence.chopped(1) << Sentence.chopped(1) << true;
    }
    void judging() {
        QFETCH(int, templateId);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, clockRuns);
        TestSupport::Env env(false, Pupils);
        useBuiltPictures(env.dir());
        auto* test = openTest(templateId);
        typeText(typed);
        QCOMPARE(::shown(test), shown);
        QCOMPARE(clock(test)->isActive(), clockRuns);
        QCOMPARE(forms().ifLoaded<frmTypingTest>(), test); // still going
        QVERIFY(!forms().ifLoaded<frmScore>());
        QCOMPARE(QApplication::focusWidget(), test->findChild<QWidget*>("Picture1"));
    }

    // While a key is held, the key wanted at that moment is outlined; any release
    // takes the outline away; a space wanted outlines nothing.
    void outlineWhileAKeyIsHeld_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<char>("held");
        QTest::addColumn<QString>("outlined"); // object name of the key, or empty
        QTest::newRow("first key, right") << "" << 't' << "Keys(19)";
        QTest::newRow("first key, wrong") << "" << 'x' << "Keys(19)";
        QTest::newRow("space wanted") << "the" << ' ' << "";
        QTest::newRow("after a space") << "the " << 'w' << "Keys(16)";
        QTest::newRow("a digit key held") << "th" << '7' << "Keys(4)";
    }
    void outlineWhileAKeyIsHeld() {
        QFETCH(QString, before);
        QFETCH(char, held);
        QFETCH(QString, outlined);
        TestSupport::Env env(false, Pupils);
        useBuiltPictures(env.dir());
        auto* test = openTest(27);
        typeText(before);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyPress(focus, held);
        QCOMPARE(outline(test)->isVisible(), !outlined.isEmpty());
        if (!outlined.isEmpty()) {
            const QRect key = test->findChild<QWidget*>(outlined)->geometry();
            // 25 twips above and left of the key, 795 x 750 twips.
            QCOMPARE(outline(test)->geometry(), QRect(key.topLeft() - QPoint(2, 2), QSize(53, 50)));
        }
        QTest::keyRelease(focus, held);
        QVERIFY(!outline(test)->isVisible());
    }

    // The seconds counted from the first key to the last character give the time
    // and, untimed, the points of the score window.
    void score_data() {
        QTest::addColumn<int>("ticksBefore"); // before any key
        QTest::addColumn<int>("ticksDuring"); // after the first key
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("points");
        QTest::newRow("within a second") << 0 << 0 << "0:00"
                                         << "0";
        QTest::newRow("waiting does not count") << 20 << 5 << "0:05"
                                                << "5";
        QTest::newRow("75 seconds") << 0 << 75 << "1:15"
                                    << "75";
    }
    void score() {
        QFETCH(int, ticksBefore);
        QFETCH(int, ticksDuring);
        QFETCH(QString, time);
        QFETCH(QString, points);
        TestSupport::Env env(false, Pupils);
        useBuiltPictures(env.dir());
        state().PupilID = 1;
        auto* test = openTest(27);
        for (int i = 0; i < ticksBefore; ++i)
            test->Tick();
        typeText("T");
        for (int i = 0; i < ticksDuring; ++i)
            test->Tick();
        typeText(Sentence.mid(1)); // no full stop: the g of dog ends the test
        QCOMPARE(state().ElapsedSecs, ticksDuring);
        QVERIFY(!forms().ifLoaded<frmTypingTest>());
        auto* score = forms().ifLoaded<frmScore>();
        QVERIFY(score && score->isVisible());
        QCOMPARE(score->findChild<QLineEdit*>("txtTime")->text(), time);
        QCOMPARE(score->findChild<QLineEdit*>("txtpoints")->text(), points);
        QCOMPARE(resultCount(), 0); // saved only by the score window's button
    }

    // Keys never restart the clock: typed faster than one a second, the seconds still
    // pass on the running clock and reach the score.
    void keysDoNotRestartTheClock() {
        TestSupport::Env env(false, Pupils);
        useBuiltPictures(env.dir());
        state().PupilID = 1;
        auto* test = openTest(27);
        typeText("t");
        QVERIFY(clock(test)->isActive());
        QTest::qWait(300);
        const int leftBefore = clock(test)->remainingTime();
        typeText("h");
        // A restart would set the next tick a whole second away again.
        QVERIFY2(clock(test)->remainingTime() <= leftBefore,
                 qPrintable(QStringLiteral("the next tick went from %1 ms to %2 ms away")
                                .arg(leftBefore)
                                .arg(clock(test)->remainingTime())));
        // Keys 250 ms apart for more than a second: at least one tick comes through.
        for (QChar c : QStringLiteral("e qu")) {
            QTest::qWait(250);
            typeText(QString(c));
        }
        typeText(Sentence.mid(6));
        QVERIFY(state().ElapsedSecs >= 1);
        auto* score = forms().ifLoaded<frmScore>();
        QVERIFY(score);
        QVERIFY(score->findChild<QLineEdit*>("txtTime")->text() != "0:00");
    }

    // Once the last character is in, nothing more counts: not a key pressed at that
    // moment, not the rest of the same key press, not Skip, not the clock.
    void nothingCountsAfterTheEnd_data() {
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("skip");
        QTest::newRow("a key") << "g" << false;
        QTest::newRow("the full stop") << "." << false;
        QTest::newRow("the whole sentence again") << Sentence << false;
        QTest::newRow("skip") << "" << true;
        QTest::newRow("a key and skip") << "." << true;
    }
    void nothingCountsAfterTheEnd() {
        QFETCH(QString, after);
        QFETCH(bool, skip);
        TestSupport::Env env(false, Pupils);
        useBuiltPictures(env.dir());
        state().PupilID = 1;
        QPointer<frmTypingTest> test = openTest(27);
        typeText("T");
        test->Tick();
        test->Tick();
        QWidget* picture1 = test->findChild<QWidget*>("Picture1");
        // The last key press carries one more character behind the g.
        QKeyEvent last(QEvent::KeyPress, Qt::Key_G, Qt::NoModifier, "g.");
        typeText(Sentence.mid(1).chopped(1));
        QApplication::sendEvent(picture1, &last);
        auto* score = forms().ifLoaded<frmScore>();
        QVERIFY(score);
        // The window is gone from the registry but not yet deleted: input queued for
        // it still arrives.
        QVERIFY(test);
        for (QChar c : after)
            QTest::keyClick(picture1, c.toLatin1());
        test->Tick();
        if (skip) TestSupport::click(test, "skip_de");
        QCOMPARE(state().ElapsedSecs, 2);
        QCOMPARE(shown(test), Sentence);
        QVERIFY(!forms().ifLoaded<frmTypingTest>());
        QVERIFY(!forms().ifLoaded<frmGames>());
        QCOMPARE(forms().ifLoaded<frmScore>(), score);
        QCOMPARE(score->findChild<QLineEdit*>("txtTime")->text(), "0:02");
        TestSupport::flushDeletes();
        QVERIFY(!test);
    }

    void skipWritesNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("before the test") << "";
        QTest::newRow("during the test") << "the quick";
        QTest::newRow("before the last character") << Sentence.chopped(1);
    }
    void skipWritesNothing() {
        QFETCH(QString, typed);
        TestSupport::Env env(false, Pupils);
        useBuiltPictures(env.dir());
        auto* test = openTest(27);
        typeText(typed);
        TestSupport::click(test, "skip_de");
        QVERIFY(!forms().ifLoaded<frmTypingTest>());
        QVERIFY(!forms().ifLoaded<frmScore>());
        QVERIFY(forms().ifLoaded<frmGames>() && forms().ifLoaded<frmGames>()->isVisible());
        QCOMPARE(state().ElapsedSecs, 0);
        QCOMPARE(resultCount(), 0);
    }

    // Saved from the score window, the result takes its place in the typing test's
    // table: fewest seconds first.
    void theHallOfFameRanksFewestSecondsFirst_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QStringList>("points");
        QTest::newRow("best") << 10 << QStringList{"10", "30", "90"};
        QTest::newRow("between") << 45 << QStringList{"30", "45", "90"};
        QTest::newRow("last") << 120 << QStringList{"30", "90", "120"};
    }
    void theHallOfFameRanksFewestSecondsFirst() {
        QFETCH(int, seconds);
        QFETCH(QStringList, points);
        TestSupport::Env env(false, Pupils);
        useBuiltPictures(env.dir());
        env.exec(
            "INSERT INTO Hall_of_Fame (Pupil_id, TimeTaken, TheDate, TimeLimit, Points, GameID,"
            " timeplayed) VALUES (2, '1:30', '2024-03-05', 0, 90, 27, '10:00:00'),"
            " (2, '0:30', '2024-03-05', 0, 30, 27, '10:00:00'),"
            " (2, '0:05', '2024-03-05', 60, 91, 27, '10:00:00'),"
            " (2, '0:01', '2024-03-05', 0, 1, 28, '10:00:00');");
        state().PupilID = 1;
        auto* test = openTest(27);
        typeText("t");
        for (int i = 0; i < seconds; ++i)
            test->Tick();
        typeText(Sentence.mid(1));
        TestSupport::click(forms().ifLoaded<frmScore>(), "HallDe");
        auto* hall = forms().ifLoaded<frmHalloffame>();
        QVERIFY(hall && hall->isVisible());
        QStringList names, shownPoints;
        for (int row = 1; row <= 3; ++row) {
            names << hall->findChild<QLineEdit*>(QStringLiteral("Pname(%1)").arg(row))->text();
            shownPoints
                << hall->findChild<QLineEdit*>(QStringLiteral("Points(%1)").arg(row))->text();
        }
        QCOMPARE(shownPoints, points);
        QCOMPARE(names.count("Ann"), 1);
        QCOMPARE(hall->findChild<QLineEdit*>("Pname(4)")->text(), QString());
        Statement saved(DB(),
                        "SELECT TimeLimit, Points, GameID FROM Hall_of_Fame WHERE Pupil_id = 1");
        QVERIFY(saved.step());
        QCOMPARE(saved.value(0).toInt(), 0);
        QCOMPARE(saved.value(1).toInt(), seconds);
        QCOMPARE(saved.value(2).toInt(), 27);
    }
};

QTEST_MAIN(TestTypingTest)
#include "tst_frmTypingTest.moc"
