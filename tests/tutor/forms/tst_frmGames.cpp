// The game list: its entries, the entry-to-game rule, the double click, the Hall of
// Fame button, the two switches, Back and Exit.
#include "TestSupport.h"
#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/frmErrmsg.h"
#include "forms/frmGames.h"
#include "forms/frmHalloffame.h"
#include "forms/frmSelectGame.h"
#include "forms/frmSentence.h"
#include "forms/frmSettings.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimer.h"
#include "forms/frmTypingTest.h"
#include "forms/frmWord.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

namespace {

using TestSupport::click;
using TestSupport::message;

// Games numbered with one, two and three digits, and a game number (3) that no
// template carries: "345. Huge" reads as game 3.
const char* Games = "INSERT INTO templates (Template_id, GameNumber, GameName) VALUES "
                    "(40, 7, 'Seven'), (41, 12, 'Twelve'), (42, 1, 'One'), (43, 123, 'Big'),"
                    "(44, 345, 'Huge'), (27, 29, 'Typing test'), (28, 30, 'Capitals test');"
                    "INSERT INTO Pupils (PupilName) VALUES ('Tess');";

// Shows the pupil chooser and then hides it, leaving it loaded but hidden. The tests can then
// check whether leaving the list brings the chooser back or keeps it hidden. The games list is
// shown last and returned.
frmGames* showList() {
    forms().show<frmSelectGame>();
    forms().get<frmSelectGame>()->hide(); // as after picking a name
    auto* list = forms().get<frmGames>();
    list->show();
    return list;
}

// Looks the list widget up by object name on each call rather than caching it, so after Back and a
// new showList it finds the widget of the newly loaded form.
QListWidget* list1() {
    return forms().get<frmGames>()->findChild<QListWidget*>(QStringLiteral("List1"));
}

// Item texts from the top row down, so the comparison also checks the order the list shows.
QStringList entries() {
    QStringList texts;
    for (int i = 0; i < list1()->count(); ++i)
        texts << list1()->item(i)->text();
    return texts;
}

// Requires exactly one exact match, so a missing or duplicated entry fails with the entry text as
// the message. The click lands at the centre of the item's rectangle in viewport coordinates,
// which is where visualItemRect measures.
void select(const QString& entry) {
    const auto found = list1()->findItems(entry, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(entry));
    QTest::mouseClick(list1()->viewport(), Qt::LeftButton, {},
                      list1()->visualItemRect(found.first()).center());
}

// Same exact-match rule as select, then a double click at the item's centre through TestSupport.
void doubleClick(const QString& entry) {
    const auto found = list1()->findItems(entry, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(entry));
    TestSupport::doubleClick(list1()->viewport(), list1()->visualItemRect(found.first()).center());
}

// Below the last entry: nothing there to select.
void doubleClickBelowTheEntries() {
    // The point is measured up from the viewport's bottom edge, so it stays inside the viewport
    // whatever its height. It lies below the entries only while the seven entries fill less than
    // the viewport.
    TestSupport::doubleClick(list1()->viewport(), QPoint(20, list1()->viewport()->height() - 5));
}



// The picture in front at a switch's place.
QString inFront(const char* picture) {
    // The on and off pictures share one place, so childAt at the centre returns whichever is
    // topmost. geometry() is in the parent's coordinates, which match childAt on the form only
    // while the picture is a direct child of it.
    auto* list = forms().get<frmGames>();
    auto* w = list->findChild<QWidget*>(QLatin1String(picture));
    return list->childAt(w->geometry().center())->objectName();
}

} // namespace

// Each private slot is a Qt Test case. A slot with the same name plus _data supplies its rows,
// which QFETCH reads column by column.
class TestFrmGames : public QObject {
    Q_OBJECT
private slots:
    // The expected order is numeric by game number. Plain text order would differ, giving "1.
    // One", "12. Twelve", "123. Big", "29. …", "30. …", "345. Huge", "7. Seven". So this also
    // checks that sorting is not by string.
    void listsEveryGameInTheViewsOrderWithNothingSelected() {
        TestSupport::Env env(false, Games);
        showList();
        QCOMPARE(entries(), (QStringList{"1. One", "7. Seven", "12. Twelve", "29. Typing test",
                                         "30. Capitals test", "123. Big", "345. Huge"}));
        QVERIFY(list1()->selectedItems().isEmpty());
    }

    // Worked rows: "12. Twelve" reads as game 12 and template 41. "123. Big" reads only its first
    // digit, game 1, and so gets One's template 42. "345. Huge" reads as game 3, which has no
    // template, so the result is 0.
    void anEntryGivesItsGamesTemplate_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("templateId");
        QTest::newRow("one digit") << "7. Seven" << 40;
        QTest::newRow("two digits") << "12. Twelve" << 41;
        QTest::newRow("three digits: the first alone") << "123. Big" << 42;
        QTest::newRow("no template for the number") << "345. Huge" << 0;
    }
    // TemplateID starts at 99 so a change, even to 0, is seen. TimeLimit starts at 120 to show the
    // double click leaves it alone for non-typing games.
    void anEntryGivesItsGamesTemplate() {
        QFETCH(QString, entry);
        QFETCH(int, templateId);
        TestSupport::Env env(false, Games);
        state().TemplateID = 99;
        state().TimeLimit = 120;
        showList();
        select(entry);
        doubleClick(entry);
        QCOMPARE(state().TemplateID, templateId);
        // Every game but the typing tests goes to the team colour, in play mode.
        QCOMPARE(state().TimeLimit, 120);
        // The settings form opens in play mode, the list unloads, and the chooser stays loaded but
        // hidden, as showList left it.
        QVERIFY(forms().ifLoaded<frmSettings>() && forms().ifLoaded<frmSettings>()->isVisible());
        QVERIFY(!forms().ifLoaded<frmSettings>()->picksTable());
        QVERIFY(!forms().ifLoaded<frmGames>());
        QVERIFY(forms().ifLoaded<frmSelectGame>() && !forms().get<frmSelectGame>()->isVisible());
    }

    void aTypingTestStartsUntimedWithoutTheTeamColour_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("templateId");
        QTest::newRow("lower case") << "29. Typing test" << 27;
        QTest::newRow("capitals") << "30. Capitals test" << 28;
    }
    // TimeLimit starts at 60 so the reset to 0 is visible. TemplateID comes from the two
    // typing-test templates, 27 and 28.
    void aTypingTestStartsUntimedWithoutTheTeamColour() {
        QFETCH(QString, entry);
        QFETCH(int, templateId);
        TestSupport::Env env(false, Games);
        state().TimeLimit = 60;
        forms().get<frmTimer>(); // left from a game: the stopwatch and its keyboard
        // Loading the stopwatch must also load its keyboard. Checking that here is what makes the
        // later check meaningful, proving the double click unloads both.
        QVERIFY(forms().ifLoaded<frmSimpleKeyBoard>());
        showList();
        select(entry);
        doubleClick(entry);
        QCOMPARE(state().TemplateID, templateId);
        QCOMPARE(state().TimeLimit, 0);
        QVERIFY(forms().ifLoaded<frmTypingTest>() &&
                forms().ifLoaded<frmTypingTest>()->isVisible());
        QVERIFY(!forms().ifLoaded<frmSettings>());
        QVERIFY(!forms().ifLoaded<frmTimer>());
        QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
        QVERIFY(!forms().ifLoaded<frmGames>());
        QVERIFY(!forms().get<frmSelectGame>()->isVisible());
    }

    // TemplateID is primed to 99 so the unchanged value proves the miss set nothing. The same
    // pointer at the next check shows the list was neither reloaded nor closed.
    void aDoubleClickWithNothingSelectedAsksForAGame() {
        TestSupport::Env env(false, Games);
        state().TemplateID = 99;
        frmGames* list = showList();
        doubleClickBelowTheEntries();
        QCOMPARE(message(), QStringLiteral("Please choose a game from the list."));
        QCOMPARE(forms().ifLoaded<frmGames>(), list);
        QVERIFY(list->isVisible());
        QCOMPARE(state().TemplateID, 99);
        QVERIFY(!forms().ifLoaded<frmSettings>());
    }

    // No entry is selected, so the Hall of Fame button must only show the message. It opens
    // neither settings nor the hall.
    void hallOfFameWithNothingSelectedAsksForAGame() {
        TestSupport::Env env(false, Games);
        frmGames* list = showList();
        click(list, "hall_De");
        QCOMPARE(message(),
                 QStringLiteral(
                     "Please choose a game from the list before viewing its high score table."));
        QCOMPARE(forms().ifLoaded<frmGames>(), list);
        QVERIFY(!forms().ifLoaded<frmSettings>());
        QVERIFY(!forms().ifLoaded<frmHalloffame>());
    }

    // "345. Huge" has no template, so the name look-up gives 0. The label text therefore ends in
    // "0".
    void hallOfFameAsksForATeamColourNamingTheGame_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("gameName");
        QTest::newRow("a game") << "12. Twelve"
                                << "Twelve";
        QTest::newRow("no template: the look-up's 0") << "345. Huge"
                                                      << "0";
    }
    // TimeLimit is primed to 180 to show the button leaves it alone. Settings opens in
    // table-picking mode (picksTable true), unlike the play mode of a double click.
    void hallOfFameAsksForATeamColourNamingTheGame() {
        QFETCH(QString, entry);
        QFETCH(QString, gameName);
        TestSupport::Env env(false, Games);
        state().TimeLimit = 180;
        frmGames* list = showList();
        select(entry);
        click(list, "hall_De");
        QCOMPARE(state().TimeLimit, 180);
        auto* settings = forms().ifLoaded<frmSettings>();
        QVERIFY(settings && settings->isVisible());
        QVERIFY(settings->picksTable());
        QCOMPARE(settings->findChild<QLabel*>(QStringLiteral("lblIT"))->text(),
                 "Please select a team colour to view the high score table for " + gameName);
        QVERIFY(!forms().ifLoaded<frmGames>());
    }

    // Typing-test results are saved with limit 0: the button shows that table at
    // once, whatever team played last, without its play-again button.
    void hallOfFameOfATypingTestShowsItsUntimedTable_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("templateId");
        QTest::newRow("27") << "29. Typing test" << 27;
        QTest::newRow("28") << "30. Capitals test" << 28;
    }
    // One result with limit 0 is stored for the chosen template. Tess is the only pupil inserted,
    // so she should be the first name in the table.
    void hallOfFameOfATypingTestShowsItsUntimedTable() {
        QFETCH(QString, entry);
        QFETCH(int, templateId);
        TestSupport::Env env(false, Games);
        env.exec(QStringLiteral("INSERT INTO Hall_of_Fame (Pupil_id, TimeTaken, TheDate,"
                                " TimeLimit, Points, GameID, timeplayed)"
                                " VALUES (1, '0:42', '2024-03-01', 0, 42, %1, '10:00:00');")
                     .arg(templateId));
        // The button must reset this to 0, as the check below shows, since the untimed table is
        // the one holding the results.
        state().TimeLimit = 60; // a red-team game was played before
        frmGames* list = showList();
        select(entry);
        click(list, "hall_De");
        QCOMPARE(state().TemplateID, templateId);
        QCOMPARE(state().TimeLimit, 0);
        QVERIFY(!forms().ifLoaded<frmSettings>());
        auto* hall = forms().ifLoaded<frmHalloffame>();
        QVERIFY(hall && hall->isVisible());
        // isHidden reads the button's own hidden flag, so the check does not depend on whether its
        // window is on screen.
        QVERIFY(hall->findChild<QWidget*>(QStringLiteral("PlayAgainDe"))->isHidden());
        QCOMPARE(hall->findChild<QLineEdit*>(QStringLiteral("Pname(1)"))->text(),
                 QStringLiteral("Tess"));
        QVERIFY(!forms().ifLoaded<frmGames>());
    }

    // The first two columns are the object names of a switch's on and off pictures.
    void aSwitchTurnsOffAndOnAgain_data() {
        QTest::addColumn<QString>("onPicture");
        QTest::addColumn<QString>("offPicture");
        QTest::addColumn<bool>("sound"); // which flag: SoundOn, else PhonicsOn
        QTest::newRow("sound") << "Snd_On"
                               << "sndOff" << true;
        QTest::newRow("phonics") << "Phon_On"
                                 << "Phon_OFF" << false;
    }
    // The lambdas read shared state each time they are called, so they see each click's effect.
    // otherFlag being true after the first click shows the switches are independent.
    void aSwitchTurnsOffAndOnAgain() {
        QFETCH(QString, onPicture);
        QFETCH(QString, offPicture);
        QFETCH(bool, sound);
        TestSupport::Env env(false, Games);
        auto flag = [&] { return sound ? state().SoundOn : state().PhonicsOn; };
        auto otherFlag = [&] { return sound ? state().PhonicsOn : state().SoundOn; };
        frmGames* list = showList();
        const QByteArray on = onPicture.toLatin1(), off = offPicture.toLatin1();
        QCOMPARE(inFront(on), onPicture);

        // Clicking the on picture clears the flag and brings the off picture to the front.
        click(list, on);
        QVERIFY(!flag());
        QVERIFY(otherFlag());
        QCOMPARE(inFront(on), offPicture);

        // Leaving the list and coming back shows the switch as last set.
        click(list, "BackDe");
        QVERIFY(!forms().ifLoaded<frmGames>());
        list = showList();
        // After Back and a fresh load, the off picture is still in front, matching the flag that
        // stayed false.
        QCOMPARE(inFront(on), offPicture);
        QVERIFY(!flag());

        // Clicking the off picture sets the flag again and restores the on picture.
        click(list, off);
        QVERIFY(flag());
        QCOMPARE(inFront(on), onPicture);
    }

    // The word and sentence forms are loaded first, so Back is seen to unload them as well as the
    // list.
    void backReturnsToTheChooser() {
        TestSupport::Env env(false, Games);
        forms().get<frmWord>();
        forms().get<frmSentence>();
        frmGames* list = showList();
        click(list, "BackDe");
        QVERIFY(!forms().ifLoaded<frmGames>());
        QVERIFY(!forms().ifLoaded<frmWord>());
        QVERIFY(!forms().ifLoaded<frmSentence>());
        QVERIFY(forms().ifLoaded<frmSelectGame>() &&
                forms().ifLoaded<frmSelectGame>()->isVisible());
    }

    // The callback counts how often the last form unloads. It must be exactly once, even with
    // frmWord loaded beside the list.
    void exitEndsTheTutor() {
        TestSupport::Env env(false, Games);
        int ended = 0;
        forms().setOnLastUnloaded([&] { ++ended; });
        forms().get<frmWord>();
        frmGames* list = showList();
        click(list, "Exitde");
        QVERIFY(!forms().anyLoaded());
        QCOMPARE(ended, 1);
    }
};

QTEST_MAIN(TestFrmGames)
#include "tst_frmGames.moc"
