// The time-up window: its three ways on.
#include "TestSupport.h"
#include "TextChecks.h"
#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/frmGames.h"
#include "forms/frmSelectGame.h"
#include "forms/frmSettings.h"
#include "forms/frmTimeUp.h"
#include "widgets/ImageButton.h"

#include <QLabel>
#include <QListWidget>
#include <QtTest>

namespace {

using TestSupport::click;

// What a game that ran out of time leaves: the hidden chooser and this window.
frmTimeUp* timeUp() {
    // The chooser is hidden rather than unloaded, so the registry holds what a timed-out game
    // leaves behind.
    forms().get<frmSelectGame>()->hide();
    auto* w = forms().get<frmTimeUp>();
    w->show();
    return w;
}

} // namespace

class TestFrmTimeUp : public QObject {
    Q_OBJECT
private slots:
    void saysTheTimeIsUp() {
        TestSupport::Env env;
        auto* label = timeUp()->findChild<QLabel*>(QStringLiteral("Label1"));
        QCOMPARE(label->text(), QStringLiteral("Your time is up"));
        // Whole, on the window as shown.
        timeUp()->show();
        QCOMPARE(TextChecks::cutOff(label), QString());
        QVERIFY(TextChecks::inkWhole(label) > 0);
        QCOMPARE(TextChecks::inkShown(label), TextChecks::inkWhole(label));
    }

    void playAgainAsksForATeamColour() {
        TestSupport::Env env;
        // A template and a running count are set first so the test can see Play again zero the
        // seconds but keep the same game.
        state().TemplateID = 7;
        state().ElapsedSecs = 60;
        click(timeUp(), "PlayAgainDe");
        QVERIFY(!forms().ifLoaded<frmTimeUp>());
        QVERIFY(forms().ifLoaded<frmSettings>() && forms().ifLoaded<frmSettings>()->isVisible());
        QCOMPARE(state().ElapsedSecs, 0);
        QCOMPARE(state().TemplateID, 7);
    }

    void anotherGameOpensTheGameListAfresh() {
        TestSupport::Env env(false, "INSERT INTO templates (Template_id, GameNumber, GameName)"
                                    " VALUES (7, 1, 'Match the letters');");
        // Sound is off here so the game list must open with its sound-off picture on top.
        state().SoundOn = false;
        click(timeUp(), "AnotherDe");
        QVERIFY(!forms().ifLoaded<frmTimeUp>());
        auto* list = forms().ifLoaded<frmGames>();
        QVERIFY(list && list->isVisible());
        auto* list1 = list->findChild<QListWidget*>(QStringLiteral("List1"));
        // The one inserted template row gives exactly one entry, and nothing is selected, so the
        // list starts fresh.
        QCOMPARE(list1->count(), 1);
        QVERIFY(list1->selectedItems().isEmpty());
        const QRect sound = list->findChild<QWidget*>(QStringLiteral("Snd_On"))->geometry();
        // childAt returns the topmost widget at that point, so sndOff must lie over Snd_On's
        // place.
        QCOMPARE(list->childAt(sound.center())->objectName(), QStringLiteral("sndOff"));
    }

    void exitEndsTheTutor() {
        TestSupport::Env env;
        int ended = 0;
        // The hook's count shows the last unload happened exactly once after Exit.
        forms().setOnLastUnloaded([&] { ++ended; });
        click(timeUp(), "Exitde");
        QVERIFY(!forms().anyLoaded());
        QCOMPARE(ended, 1);
    }

    void eachButtonLooksPressedWhileHeld_data() {
        QTest::addColumn<QString>("button");
        // Each row is named after the button's object name and carries that name to the test.
        for (const char* name : {"PlayAgainDe", "AnotherDe", "Exitde"})
            QTest::newRow(name) << name;
    }
    void eachButtonLooksPressedWhileHeld() {
        QFETCH(QString, button);
        TestSupport::Env env;
        auto* w = timeUp()->findChild<ImageButton*>(button);
        // Pressing alone should only change the button's look; the window closes on release.
        QTest::mousePress(w, Qt::LeftButton);
        QVERIFY(w->isPressed());
        QVERIFY(forms().ifLoaded<frmTimeUp>()); // nothing happens until the release
        QTest::mouseRelease(w, Qt::LeftButton);
        QVERIFY(!forms().ifLoaded<frmTimeUp>());
    }
};

// QTEST_MAIN builds the application and runs each private slot, feeding every _data slot's rows to
// its test.
QTEST_MAIN(TestFrmTimeUp)
#include "tst_frmTimeUp.moc"
