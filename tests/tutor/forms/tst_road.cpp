// The road through the real windows: chooser, game list, team colour, the game,
// time-up and back again, with the message window on the way.
#include "TestSupport.h"
#include "core/SharedState.h"
#include "data/Pupils.h"
#include "forms/Forms.h"
#include "forms/frmErrmsg.h"
#include "forms/frmGames.h"
#include "forms/frmHalloffame.h"
#include "forms/frmSelectGame.h"
#include "forms/frmSettings.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimeUp.h"
#include "forms/frmTimer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

namespace {

using TestSupport::itemsOf;
using TestSupport::nameBox;
using TestSupport::click;

// The rows go in as Sam, amy, Zoe, but the tests expect the chooser to list amy, Sam, Zoe.
// Insertion order fails that check, and so does a case-sensitive sort, which would put the
// upper-case names first.
const char* Class = "INSERT INTO Pupils (PupilName) VALUES ('Sam'), ('amy'), ('Zoe');";

// Uses ifLoaded, so asking never creates the window. It returns null both for a window that is not
// loaded and for one that is loaded but hidden, so QVERIFY(shown<T>()) means the window is on
// screen.
template <class T> T* shown() {
    T* w = forms().ifLoaded<T>();
    return w && w->isVisible() ? w : nullptr;
}




// As the tutor starts: the chooser, active.
void start() {
    // Waiting until the chooser is active lets later clicks and key presses reach it rather than
    // another window.
    forms().show<frmSelectGame>();
    QVERIFY(QTest::qWaitForWindowActive(forms().get<frmSelectGame>()));
}

void pickPupilToGames(const QString& name) {
    // The picked pupil must lead straight to the game list, which the next check requires to be
    // visible.
    TestSupport::pickPupil(name);
    QVERIFY(shown<frmGames>());
}

QListWidget* gameList() {
    // The list is found by its object name, so renaming the widget in the form breaks every game
    // helper below.
    return forms().get<frmGames>()->findChild<QListWidget*>(QStringLiteral("List1"));
}

QListWidgetItem* entry(const QString& text) {
    // Returns null when no title matches exactly or when more than one does, so selectGame fails
    // and prints the wanted text.
    const auto found = gameList()->findItems(text, Qt::MatchExactly);
    return found.size() == 1 ? found.first() : nullptr;
}

void selectGame(const QString& text) {
    QListWidgetItem* item = entry(text);
    QVERIFY2(item, qPrintable(text));
    // Scrolling first matters because visualItemRect of an item outside the viewport lies outside
    // it, and the click would miss.
    gameList()->scrollToItem(item);
    QTest::mouseClick(gameList()->viewport(), Qt::LeftButton, {},
                      gameList()->visualItemRect(item).center());
}

void doubleClickGame(const QString& text) {
    selectGame(text);
    // The item is looked up again and hit at the same centre, so the double click lands where the
    // single click selected it.
    QTest::mouseDClick(gameList()->viewport(), Qt::LeftButton, {},
                       gameList()->visualItemRect(entry(text)).center());
}

// Chooser to a running game's start: pupil, game, team.
void playUpToStart(const QString& pupil, const QString& game, const char* team) {
    pickPupilToGames(pupil);
    doubleClickGame(game);
    QVERIFY(shown<frmSettings>());
    // The team button's object name, such as "GreenDe", chooses the colour and time limit the
    // tests check afterwards.
    click(forms().get<frmSettings>(), team);
}

// Start, then let the stopwatch run out.
void runOutOfTime() {
    frmTimer* timer = forms().ifLoaded<frmTimer>();
    QVERIFY(timer);
    timer->Start();
    // Stops after at most TimeLimit ticks (180 for green), or as soon as the timer window is
    // unloaded or replaced. This keeps Tick from being called on a timer that time-up has already
    // removed.
    for (int s = 0; s < state().TimeLimit && forms().ifLoaded<frmTimer>() == timer; ++s)
        timer->Tick();
    QVERIFY(shown<frmTimeUp>());
}

// Counts the times a window becomes the active window.
struct ActivationCounter : QObject {
    // The counter watches the window through an event filter, so the window's own handling is
    // untouched.
    explicit ActivationCounter(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) ++count;
        // Returning false lets the activation go on to the window; the filter only counts it.
        return false;
    }
    int count = 0;
};

QString inFront(QWidget* window, const char* picture) {
    // geometry() is relative to the picture's parent, so this matches window coordinates only
    // while the picture is a direct child of the window.
    const QRect place = window->findChild<QWidget*>(QLatin1String(picture))->geometry();
    // childAt returns the topmost child under the picture's centre, so two stacked pictures show
    // which one is in front, for example "sndOff" over "Snd_On".
    return window->childAt(place.center())->objectName();
}

} // namespace

class TestRoad : public QObject {
    Q_OBJECT
private slots:
    void fromTheChooserToAGame() {
        TestSupport::Env env(true, Class);
        env.useBuiltAssets();
        // Set to 12 beforehand so the check below proves that starting a game resets it to 0.
        state().ElapsedSecs = 12;
        start();
        QCOMPARE(nameBox()->currentText(), QStringLiteral("amy"));
        playUpToStart(QStringLiteral("Sam"), QStringLiteral("1. Match the letters"), "GreenDe");

        QCOMPARE(state().PupilID, Pupils::idOf(QStringLiteral("Sam")));
        QCOMPARE(state().TemplateID, 7);
        // The team decides the limit: green gives 180 here, and the data rows give 60 for red and
        // 240 for blue.
        QCOMPARE(state().TimeLimit, 180);
        QCOMPARE(state().ElapsedSecs, 0);
        QCOMPARE(forms().ifLoaded<frmTimer>()->fillColor(), QColor(0x00, 0xFF, 0x00));
        QVERIFY(shown<frmSimpleKeyBoard>());
        QVERIFY(shown<frmTimer>());
        // The chooser stays loaded but hidden during a game, while the game list and the team
        // screen are unloaded.
        QVERIFY(forms().ifLoaded<frmSelectGame>() && !shown<frmSelectGame>());
        QVERIFY(!forms().ifLoaded<frmGames>());
        QVERIFY(!forms().ifLoaded<frmSettings>());
    }

    void backShowsTheCurrentPupilAndANewPickFindsTheListAfresh() {
        TestSupport::Env env(true, Class);
        start();
        pickPupilToGames(QStringLiteral("Zoe"));
        selectGame(QStringLiteral("2. Drag the letters home"));
        // Back is pressed with a game still selected, to show that the selection does not carry
        // over to the next visit.
        click(forms().get<frmGames>(), "BackDe");

        QVERIFY(QTest::qWaitForWindowActive(forms().get<frmSelectGame>()));
        QCOMPARE(nameBox()->currentText(), QStringLiteral("Zoe"));
        // Going back must refill the names without adding duplicates, in the same case-insensitive
        // order.
        QCOMPARE(itemsOf(nameBox()), (QStringList{"amy", "Sam", "Zoe"}));

        pickPupilToGames(QStringLiteral("Sam"));
        QCOMPARE(state().PupilID, Pupils::idOf(QStringLiteral("Sam")));
        QVERIFY(gameList()->count() > 0);
        // The list has entries again, but the earlier selection of game 2 is gone.
        QVERIFY(gameList()->selectedItems().isEmpty());
    }

    void timeUpThenPlayAgainStartsTheSameGameAfresh_data() {
        QTest::addColumn<QString>("team");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QColor>("colour");
        // The first game in this test is red, so this row plays the same team again and the next
        // row switches to blue.
        QTest::newRow("the same team") << "redDe" << 60 << QColor(0xFF, 0, 0);
        QTest::newRow("another team") << "BlueDe" << 240 << QColor(0, 0, 0xFF);
    }
    void timeUpThenPlayAgainStartsTheSameGameAfresh() {
        QFETCH(QString, team);
        QFETCH(int, seconds);
        QFETCH(QColor, colour);
        TestSupport::Env env(true, Class);
        env.useBuiltAssets();
        start();
        playUpToStart(QStringLiteral("Sam"), QStringLiteral("1. Match the letters"), "redDe");
        runOutOfTime();
        // Time-up unloads the keyboard and its stopwatch rather than just hiding them.
        QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
        QVERIFY(!forms().ifLoaded<frmTimer>());

        click(forms().get<frmTimeUp>(), "PlayAgainDe");
        QVERIFY(shown<frmSettings>());
        QCOMPARE(state().ElapsedSecs, 0);
        click(forms().get<frmSettings>(), team.toLatin1());
        QCOMPARE(state().TemplateID, 7);
        QCOMPARE(state().TimeLimit, seconds);
        QCOMPARE(state().ElapsedSecs, 0);
        QCOMPARE(forms().ifLoaded<frmTimer>()->fillColor(), colour);
        QVERIFY(shown<frmSimpleKeyBoard>());
        QVERIFY(!forms().ifLoaded<frmTimeUp>());
    }

    void timeUpThenAnotherGameKeepsTheSwitches() {
        TestSupport::Env env(true, Class);
        env.useBuiltAssets();
        start();
        pickPupilToGames(QStringLiteral("Sam"));
        // Sound is switched off on the game list before playing; later checks expect it to survive
        // time-up and Another.
        click(forms().get<frmGames>(), "Snd_On");
        doubleClickGame(QStringLiteral("1. Match the letters"));
        click(forms().get<frmSettings>(), "YellowDe");
        runOutOfTime();

        click(forms().get<frmTimeUp>(), "AnotherDe");
        auto* list = shown<frmGames>();
        QVERIFY(list);
        QVERIFY(gameList()->selectedItems().isEmpty());
        QCOMPARE(inFront(list, "Snd_On"), QStringLiteral("sndOff"));
        // Phonics was never touched, so its "on" picture stays in front.
        QCOMPARE(inFront(list, "Phon_On"), QStringLiteral("Phon_On"));
        QVERIFY(!state().SoundOn);
        QVERIFY(state().PhonicsOn);
    }

    void timeUpThenExitEndsTheTutor() {
        TestSupport::Env env(true, Class);
        env.useBuiltAssets();
        int ended = 0;
        forms().setOnLastUnloaded([&] { ++ended; });
        start();
        playUpToStart(QStringLiteral("Sam"), QStringLiteral("1. Match the letters"), "redDe");
        runOutOfTime();
        QCOMPARE(forms().loadedCount(), 2); // time-up and the hidden chooser
        click(forms().get<frmTimeUp>(), "Exitde");
        QVERIFY(!forms().anyLoaded());
        QCOMPARE(ended, 1);
    }

    // After a red-team game the typing test's table is still the untimed one,
    // where its results are saved.
    void hallOfFameOfATypingTestAfterARedGame() {
        TestSupport::Env env(true, Class);
        env.useBuiltAssets();
        start();
        const int zoe = Pupils::idOf(QStringLiteral("Zoe"));
        // Zoe's row is saved with TimeLimit 0. The red game leaves TimeLimit at 60, so the later
        // check expects the typing test's hall of fame to set it back to 0 and list this row
        // first.
        env.exec(QStringLiteral("INSERT INTO Hall_of_Fame (Pupil_id, TimeTaken, TheDate,"
                                " TimeLimit, Points, GameID, timeplayed)"
                                " VALUES (%1, '1:05', '2024-05-02', 0, 65, 27, '09:30:00');")
                     .arg(zoe));
        playUpToStart(QStringLiteral("Sam"), QStringLiteral("1. Match the letters"), "redDe");
        runOutOfTime();
        click(forms().get<frmTimeUp>(), "AnotherDe");

        selectGame(QStringLiteral("29. Typing test"));
        click(forms().get<frmGames>(), "hall_De");
        auto* hall = shown<frmHalloffame>();
        QVERIFY(hall);
        QCOMPARE(state().TimeLimit, 0);
        QCOMPARE(hall->findChild<QLineEdit*>(QStringLiteral("Pname(1)"))->text(),
                 QStringLiteral("Zoe"));
        // When the hall of fame is opened from the game list, it offers no Play Again.
        QVERIFY(hall->findChild<QWidget*>(QStringLiteral("PlayAgainDe"))->isHidden());
        QVERIFY(!forms().ifLoaded<frmSettings>());
    }

    // A message keeps the focus on the road too, and holds the tutor open.
    void exitWithAMessageOpenEndsTheTutorAfterContinue() {
        TestSupport::Env env(true, Class);
        int ended = 0;
        forms().setOnLastUnloaded([&] { ++ended; });
        start();
        pickPupilToGames(QStringLiteral("Sam"));
        auto* list = forms().get<frmGames>();
        QVERIFY(QTest::qWaitForWindowActive(list));
        // Asking for the hall of fame with no game selected brings up the message window.
        click(list, "hall_De"); // nothing selected
        auto* msg = shown<frmErrmsg>();
        QVERIFY(msg);
        // QTRY_COMPARE polls because window activation arrives asynchronously from the window
        // system.
        QTRY_COMPARE(QApplication::activeWindow(), msg);

        ActivationCounter listActivations(list);
        list->activateWindow();
        // The count proves the list really was activated, so the next check shows the message
        // window takes the focus back.
        QTRY_COMPARE(listActivations.count, 1);
        QTRY_COMPARE(QApplication::activeWindow(), msg);

        click(list, "Exitde");
        QVERIFY(!forms().ifLoaded<frmGames>());
        QVERIFY(!forms().ifLoaded<frmSelectGame>());
        // Both windows are gone, but the message window is still loaded, so the tutor has not
        // ended yet.
        QCOMPARE(ended, 0);
        // Continue unloads the last window, and that fires the end callback exactly once.
        click(msg, "ContinueDe");
        QCOMPARE(ended, 1);
    }
};

// QTEST_MAIN supplies main with a QApplication, which the real windows need. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRoad)
#include "tst_road.moc"
