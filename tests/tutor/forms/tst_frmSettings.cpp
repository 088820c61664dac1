// The team-colour screen: each team's time limit and colour, in play mode and in
// hall-of-fame mode, by its button (on release) or its bird (at once on mouse-down).
#include "TestSupport.h"
#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/frmErrmsg.h"
#include "forms/frmHalloffame.h"
#include "forms/frmSettings.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimer.h"
#include "widgets/KeyBox.h"
#include "widgets/OvalButton.h"

#include <QLabel>
#include <QtTest>

namespace {

// Drives the team-colour screen through its four buttons and four birds, checking that a choice
// sets the team's time limit and then either starts the keyboard game with a timer of the team's
// colour or, after askForTable, opens that team's hall-of-fame table. Every test builds its own
// TestSupport::Env, sets TemplateID where a game needs one, and goes through showSettings and
// choose. The teams rows are shared by the play-mode and hall-of-fame tests. One test renames the
// templates table to check that a failed keyboard load leaves the screen up and ready for a second
// try.
frmSettings* showSettings() {
    auto* settings = forms().get<frmSettings>();
    settings->show();
    return settings;
}

// A full click on a button, or a mouse-down alone on a bird.
void choose(const QString& control, Qt::MouseButton button) {
    auto* target = forms().get<frmSettings>()->findChild<QWidget*>(control);
    QVERIFY2(target, qPrintable(control));
    // Birds act at mouse-down, so a press alone must be enough for them; buttons act only on
    // release, so they get a full press-and-release click.
    if (control.startsWith(QLatin1String("Image")))
        QTest::mousePress(target, button);
    else
        QTest::mouseClick(target, button);
}

// Each bird row repeats the seconds, colour and team word of its button's row, so both ways of
// choosing a team must give the same result. The bird numbers do not follow the button order:
// Image2 is blue and Image3 yellow.
void teams() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("teamWord");
    const QColor red(0xFF, 0, 0), yellow(0xFF, 0xFF, 0), green(0, 0xFF, 0), blue(0, 0, 0xFF);
    // The mouse button differs from row to row, which shows that any button chooses a team.
    QTest::newRow("red button") << "redDe" << Qt::LeftButton << 60 << red << "Red";
    QTest::newRow("yellow button, right")
        << "YellowDe" << Qt::RightButton << 120 << yellow << "Yellow";
    QTest::newRow("green button, middle")
        << "GreenDe" << Qt::MiddleButton << 180 << green << "Green";
    QTest::newRow("blue button") << "BlueDe" << Qt::LeftButton << 240 << blue << "Blue";
    QTest::newRow("red bird, right") << "Image1" << Qt::RightButton << 60 << red << "Red";
    QTest::newRow("yellow bird") << "Image3" << Qt::LeftButton << 120 << yellow << "Yellow";
    QTest::newRow("green bird") << "Image4" << Qt::LeftButton << 180 << green << "Green";
    QTest::newRow("blue bird, middle") << "Image2" << Qt::MiddleButton << 240 << blue << "Blue";
}

} // namespace

class TestFrmSettings : public QObject {
    Q_OBJECT
private slots:
    // The database refuses the game's load: the pupil is told, no keyboard is left
    // half loaded, and the same screen takes the next try once the table is back.
    void aFailedKeyboardLoadKeepsTheTeamScreen() {
        TestSupport::Env env(true);
        state().TemplateID = 7;
        frmSettings* settings = showSettings();
        // The screen is already shown, so only the keyboard's own read of the templates table
        // fails.
        env.exec("ALTER TABLE templates RENAME TO templates_away;");
        // Declares the warning that the failed read logs, so it is expected rather than reported
        // as stray output.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Database failure"));
        choose("redDe", Qt::LeftButton);
        QVERIFY(!TestSupport::message().isEmpty());
        QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
        QVERIFY(!forms().ifLoaded<frmTimer>());
        QCOMPARE(forms().ifLoaded<frmSettings>(), settings);
        QVERIFY(settings->isVisible());
        TestSupport::flushDeletes();

        // The error window is closed and the table restored before the same screen is tried again.
        forms().unload<frmErrmsg>();
        env.exec("ALTER TABLE templates_away RENAME TO templates;");
        choose("redDe", Qt::LeftButton);
        auto* kb = forms().ifLoaded<frmSimpleKeyBoard>();
        QVERIFY(kb && kb->isVisible());
        // A visible dealt tile shows that the retry built the whole keyboard, not just its window.
        QVERIFY(kb->DragKey(0)->isVisible()); // a whole keyboard, tiles dealt
        QCOMPARE(state().TimeLimit, 60);
        QVERIFY(!forms().ifLoaded<frmSettings>());
    }

    void aTeamStartsTheGameWithItsLimitAndColour_data() { teams(); }
    void aTeamStartsTheGameWithItsLimitAndColour() {
        QFETCH(QString, control);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, seconds);
        QFETCH(QColor, colour);
        TestSupport::Env env(true);
        env.useBuiltAssets();
        state().TemplateID = 7;
        // A value left from an earlier game: showing the screen must reset it to 0, and starting
        // the game must keep it at 0.
        state().ElapsedSecs = 37; // left from the last game
        showSettings();
        QCOMPARE(state().ElapsedSecs, 0);
        choose(control, button);
        QCOMPARE(state().TimeLimit, seconds);
        QVERIFY(forms().ifLoaded<frmTimer>());
        QCOMPARE(forms().ifLoaded<frmTimer>()->fillColor(), colour);
        QVERIFY(forms().ifLoaded<frmSimpleKeyBoard>() &&
                forms().ifLoaded<frmSimpleKeyBoard>()->isVisible());
        QVERIFY(!forms().ifLoaded<frmSettings>());
        QCOMPARE(state().ElapsedSecs, 0);
        QCOMPARE(state().TemplateID, 7);
    }

    void inHallOfFameModeATeamShowsItsTable_data() { teams(); }
    void inHallOfFameModeATeamShowsItsTable() {
        QFETCH(QString, control);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, seconds);
        QFETCH(QString, teamWord);
        TestSupport::Env env(true);
        state().TemplateID = 7;
        showSettings();
        // An empty instruction is still enough to switch the screen into hall-of-fame mode.
        forms().ifLoaded<frmSettings>()->askForTable(QString());
        choose(control, button);
        QCOMPARE(state().TimeLimit, seconds);
        auto* hall = forms().ifLoaded<frmHalloffame>();
        QVERIFY(hall && hall->isVisible());
        QCOMPARE(hall->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 teamWord + " Team Hall Of Fame");
        // In this mode the hall of fame hides its play-again button.
        QVERIFY(hall->findChild<QWidget*>(QStringLiteral("PlayAgainDe"))->isHidden());
        QVERIFY(!forms().ifLoaded<frmSettings>());
        QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
        QVERIFY(!forms().ifLoaded<frmTimer>());
    }

    // Each button looks pressed while held and acts only on release.
    void aButtonActsOnRelease_data() {
        QTest::addColumn<QString>("button");
        for (const char* name : {"redDe", "YellowDe", "GreenDe", "BlueDe"})
            QTest::newRow(name) << name;
    }
    void aButtonActsOnRelease() {
        QFETCH(QString, button);
        TestSupport::Env env(true);
        env.useBuiltAssets();
        state().TemplateID = 7;
        frmSettings* settings = showSettings();
        auto* oval = settings->findChild<OvalButton*>(button);
        // While only held, the button shows as pressed, no limit is set (still 0) and the screen
        // stays loaded.
        QTest::mousePress(oval, Qt::LeftButton);
        QVERIFY(oval->isPressed());
        QCOMPARE(state().TimeLimit, 0);
        QVERIFY(forms().ifLoaded<frmSettings>());
        QTest::mouseRelease(oval, Qt::LeftButton);
        QVERIFY(!oval->isPressed());
        QVERIFY(state().TimeLimit > 0);
        QVERIFY(!forms().ifLoaded<frmSettings>());
    }

    // Asked for a table, the screen says so in the game list's words.
    void askedForATableItShowsTheInstruction() {
        TestSupport::Env env;
        frmSettings* settings = showSettings();
        auto* label = settings->findChild<QLabel*>(QStringLiteral("lblIT"));
        QCOMPARE(label->text(), QStringLiteral("click your mouse on your team colour."));
        // The screen is in play mode until askForTable is called, which also replaces the label's
        // text with the given words.
        QVERIFY(!settings->picksTable());
        settings->askForTable(QStringLiteral("Please select a team colour"));
        QCOMPARE(label->text(), QStringLiteral("Please select a team colour"));
        QVERIFY(settings->picksTable());
    }
};

QTEST_MAIN(TestFrmSettings)
#include "tst_frmSettings.moc"
