// The pupil chooser: its sorted list refilled at every activation, picking a name,
// its two messages, New Player, the hidden Alt+D and Exit.
#include "TestSupport.h"
#include "TextChecks.h"
#include "core/SharedState.h"
#include "data/Pupils.h"
#include "forms/Forms.h"
#include "forms/frmDeletePupils.h"
#include "forms/frmErrmsg.h"
#include "forms/frmGames.h"
#include "forms/frmNewPupil.h"
#include "forms/frmSelectGame.h"
#include "forms/frmSentence.h"
#include "forms/frmWord.h"
#include "platform/TextFit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QtTest>

namespace {

using TestSupport::click;
using TestSupport::itemsOf;
using TestSupport::message;
using TestSupport::nameBox;
using TestSupport::pickPupil;

// Stored in an order that is neither alphabetical nor the view's.
const char* Pupils6 = "INSERT INTO Pupils (PupilName) VALUES "
                      "('Sam'), ('zoe'), ('Émile'), ('amy'), ('O''Brien'), ('OBrien');";

// A view that lists the pupils by id, so its first name is not the list's first.
const char* ById = "DROP VIEW SortedPupils;"
                   "CREATE VIEW SortedPupils AS SELECT PupilName AS Pupilname FROM Pupils"
                   " ORDER BY Pupil_ID;";

// The chooser fills its list when it becomes active, so tests wait for activation before reading
// the box. A timeout only warns.
frmSelectGame* showChooser() {
    auto* chooser = forms().get<frmSelectGame>();
    chooser->show();
    if (!QTest::qWaitForWindowActive(chooser)) qWarning("the chooser never became active");
    return chooser;
}

} // namespace

// Each test builds its own Env. With Pupils6, ids run 1 to 6 in insertion order, which puts
// O'Brien at id 5.
class TestFrmSelectGame : public QObject {
    Q_OBJECT
private slots:
    // The box shows the view's first name, Sam, while the list is sorted ignoring case and
    // accents, with the apostrophe sorting O'Brien before OBrien.
    void freshStartShowsTheViewsFirstNameOverASortedList() {
        TestSupport::Env env(false, QString::fromUtf8(Pupils6) + QString::fromUtf8(ById));
        showChooser();
        QCOMPARE(nameBox()->currentText(), QStringLiteral("Sam"));
        QCOMPARE(itemsOf(nameBox()),
                 (QStringList{"amy", "Émile", "O'Brien", "OBrien", "Sam", "zoe"}));
    }

    // ADAM comes before Ann, bob before Carl, and éva before Eve: case is ignored, é sorts with e,
    // and then 'a' < 'e' in the third letter.
    void theListSortsItselfWhateverOrderNamesComeIn() {
        TestSupport::Env env(false, "INSERT INTO Pupils (PupilName) VALUES ('bob'), ('Ann'), "
                                    "('éva'), ('Carl'), ('ADAM'), ('Eve');");
        showChooser();
        QCOMPARE(itemsOf(nameBox()), (QStringList{"ADAM", "Ann", "bob", "Carl", "éva", "Eve"}));
    }

    void theCurrentPupilIsShownOrTheFirstNameWhenGone_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("shown");
        // A current pupil who is still stored is shown; a deleted one falls back to the view's
        // first name, Sam.
        QTest::newRow("current pupil") << "zoe"
                                       << "zoe";
        QTest::newRow("deleted since") << "Émile"
                                       << "Sam";
    }
    void theCurrentPupilIsShownOrTheFirstNameWhenGone() {
        QFETCH(QString, current);
        QFETCH(QString, shown);
        TestSupport::Env env(false, QString::fromUtf8(Pupils6) + QString::fromUtf8(ById));
        // The id is looked up before removal, so PupilID points at a pupil no longer stored.
        state().PupilID = Pupils::idOf(current);
        if (current != shown) Pupils::remove(state().PupilID);
        showChooser();
        QCOMPARE(nameBox()->currentText(), shown);
        // The shown name appears once in the list, not as an extra item.
        QCOMPARE(itemsOf(nameBox()).count(shown), 1);
    }

    void theListIsRefilledEachTimeTheChooserComesBack() {
        TestSupport::Env env(false, QString::fromUtf8(Pupils6));
        frmSelectGame* chooser = showChooser();
        // Newton is added while the chooser is shown, so only a refill on its return can list him.
        Pupils::add(QStringLiteral("Newton"));
        // Away to the add-a-pupil screen and back.
        chooser->hide();
        // A round trip through another window makes the chooser come back.
        forms().show<frmNewPupil>();
        QVERIFY(QTest::qWaitForWindowActive(forms().get<frmNewPupil>()));
        forms().unload<frmNewPupil>();
        showChooser();
        QVERIFY(itemsOf(nameBox()).contains(QStringLiteral("Newton")));
        // Six seeded names plus Newton.
        QCOMPARE(itemsOf(nameBox()).size(), 7);
    }

    // Coming back fills the list once, in one batch, not once per name and not again
    // when the chooser becomes active.
    void comingBackFillsTheListOnce() {
        TestSupport::Env env(false, QString::fromUtf8(Pupils6));
        frmSelectGame* chooser = showChooser();
        chooser->hide();
        Pupils::add(QStringLiteral("Newton"));
        int batches = 0;
        // rowsInserted fires once per insertion batch. The count tells one bulk fill apart from
        // one insert per name or a second fill.
        connect(nameBox()->model(), &QAbstractItemModel::rowsInserted, this, [&] { ++batches; });
        showChooser();
        QTest::qWait(50); // any late activation has come
        QCOMPARE(batches, 1);
        QCOMPARE(itemsOf(nameBox()),
                 (QStringList{"amy", "Émile", "Newton", "O'Brien", "OBrien", "Sam", "zoe"}));
    }

    // A press in the name box, not only on its arrow, opens the list, and the
    // release of that press leaves it open for the pupil to pick from.
    // The name in the box is set smaller to fit; a name longer still shows its start.
    // The list opens as wide as its longest name, as far as the screen allows.
    void longNamesFitTheBoxOrShowTheirStart_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        // Names under 20 characters must show whole; longer ones need only show their start.
        for (const TextChecks::Name& n : TextChecks::longNames())
            QTest::newRow(n.row) << n.name << (n.name.size() < 20);
    }
    void longNamesFitTheBoxOrShowTheirStart() {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        TestSupport::Env env(false, QString::fromUtf8(Pupils6));
        // Making the long name current puts it in the box when the chooser shows.
        state().PupilID = Pupils::add(name);
        showChooser();
        QLineEdit* shown = nameBox()->lineEdit();
        QCOMPARE(shown->text(), name);
        QVERIFY(shown->font().pixelSize() >= TextFit::MinPixels);
        if (whole) QCOMPARE(TextChecks::cutOff(shown, name), QString());
        nameBox()->window()->grab(); // painted: the box has scrolled to its cursor
        // A cursor at 0, with its rectangle within 6 pixels of the left, means the box shows the
        // start of the name rather than its end.
        QCOMPARE(shown->cursorPosition(), 0);
        QVERIFY(shown->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() <= 6);

        nameBox()->showPopup();
        const QRect list = nameBox()->view()->window()->geometry();
        const QRect screen = nameBox()->screen()->geometry();
        // The opened list must stay inside the screen.
        QVERIFY(screen.contains(list));
        const int needed = QFontMetrics(nameBox()->view()->font()).horizontalAdvance(name);
        // The list is wide enough for the name, but the width needed is capped at the screen width
        // less 80 pixels.
        QVERIFY2(nameBox()->view()->viewport()->width() >= qMin(needed, screen.width() - 80),
                 qPrintable(QStringLiteral("%1 pixels for a name of %2")
                                .arg(nameBox()->view()->viewport()->width())
                                .arg(needed)));
        nameBox()->hidePopup();
    }

    void aPressInTheBoxOpensTheListAndItsReleaseKeepsItOpen() {
        TestSupport::Env env(false, QString::fromUtf8(Pupils6));
        showChooser();
        QComboBox* box = nameBox();
        // The press lands in the text area, not on the arrow.
        const QPoint inText = box->lineEdit()->rect().center();
        QTest::mousePress(box->lineEdit(), Qt::LeftButton, {}, inText);
        QVERIFY(box->view()->isVisible());
        // Waiting past the double-click interval makes the release arrive on its own, not as part
        // of a quick click.
        QTest::qWait(qApp->doubleClickInterval() + 50); // a slow hand
        QTest::mouseRelease(box->lineEdit(), Qt::LeftButton, {}, inText);
        QTest::qWait(50);
        QVERIFY(box->view()->isVisible());
        // Then a click on a name picks it.
        const QRect zoe = box->view()->visualRect(box->model()->index(5, 0));
        QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {}, zoe.center());
        // QTRY_VERIFY polls, because the game list may open after the click returns.
        QTRY_VERIFY(forms().ifLoaded<frmGames>());
        QCOMPARE(state().PupilID, Pupils::idOf(QStringLiteral("zoe")));
    }

    void pickingANameMakesThePupilCurrentAndOpensTheGameList() {
        TestSupport::Env env(false, QString::fromUtf8(Pupils6));
        frmSelectGame* chooser = showChooser();
        pickPupil(QStringLiteral("zoe"));
        QCOMPARE(state().PupilID, Pupils::idOf(QStringLiteral("zoe")));
        QVERIFY(forms().ifLoaded<frmGames>() && forms().ifLoaded<frmGames>()->isVisible());
        QCOMPARE(forms().ifLoaded<frmSelectGame>(), chooser); // hidden, not unloaded
        QVERIFY(!chooser->isVisible());
    }

    // A name with an apostrophe is found exactly, never another pupil, never a crash.
    void aNameWithAnApostropheIsFoundExactly() {
        TestSupport::Env env(false, QString::fromUtf8(Pupils6));
        showChooser();
        pickPupil(QStringLiteral("O'Brien"));
        // O'Brien was inserted fifth, so it must resolve to id 5, never to OBrien beside it.
        QCOMPARE(state().PupilID, 5);
        QVERIFY(!forms().ifLoaded<frmErrmsg>());
        QVERIFY(forms().ifLoaded<frmGames>());
    }

    void anEmptyBoxAsksForAName() {
        TestSupport::Env env;
        state().PupilID = 7;
        frmSelectGame* chooser = showChooser();
        // With no pupils stored, the box is empty.
        QCOMPARE(nameBox()->count(), 0);
        // RunGame returns false, shows the message and leaves PupilID at 7.
        QVERIFY(!chooser->RunGame());
        QCOMPARE(message(), QStringLiteral("Please choose your name from the list above"));
        QCOMPARE(state().PupilID, 7);
    }

    // The view lists a name that the table lacks.
    void aNameWithNoPupilSendsToNewPlayer() {
        // UNION ALL adds 'Ghost' to the view, so the name is listed but has no Pupils row.
        TestSupport::Env env(false, "INSERT INTO Pupils (PupilName) VALUES ('Sam');"
                                    "DROP VIEW SortedPupils;"
                                    "CREATE VIEW SortedPupils AS SELECT PupilName AS Pupilname"
                                    " FROM Pupils UNION ALL SELECT 'Ghost';");
        state().PupilID = 1;
        frmSelectGame* chooser = showChooser();
        pickPupil(QStringLiteral("Ghost"));
        QCOMPARE(message(), QStringLiteral("There is no pupil with that name, if you have not "
                                           "played before click new player"));
        // The current pupil is cleared to 0, the chooser stays shown and no game list opens.
        QCOMPARE(state().PupilID, 0);
        QVERIFY(chooser->isVisible());
        QVERIFY(!forms().ifLoaded<frmGames>());
    }

    void typingIntoTheNameBoxChangesNothing() {
        TestSupport::Env env(false, QString::fromUtf8(Pupils6) + QString::fromUtf8(ById));
        showChooser();
        nameBox()->lineEdit()->setFocus();
        // Keys typed into the box neither change the selection from Sam nor pick a pupil.
        QTest::keyClicks(nameBox()->lineEdit(), QStringLiteral("zo"));
        QTest::keyClick(nameBox()->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(nameBox()->currentText(), QStringLiteral("Sam"));
        QCOMPARE(state().PupilID, 0);
        QVERIFY(!forms().ifLoaded<frmGames>());
    }

    void newPlayerOpensTheAddAPupilScreen() {
        TestSupport::Env env;
        frmSelectGame* chooser = showChooser();
        click(chooser, "NewPlay_De");
        QVERIFY(forms().ifLoaded<frmNewPupil>() && forms().ifLoaded<frmNewPupil>()->isVisible());
        QVERIFY(forms().ifLoaded<frmSelectGame>() && !chooser->isVisible());
    }

    void altDOpensTheDeleteScreen_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("opens");
        // Alt with D opens the delete screen, with or without Shift or Ctrl. D without Alt, or Alt
        // with another letter, does not.
        QTest::newRow("Alt+D") << int(Qt::Key_D) << Qt::KeyboardModifiers(Qt::AltModifier) << true;
        QTest::newRow("Alt+Shift+D")
            << int(Qt::Key_D) << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+Alt+D")
            << int(Qt::Key_D) << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ControlModifier)
            << true;
        QTest::newRow("D") << int(Qt::Key_D) << Qt::KeyboardModifiers() << false;
        QTest::newRow("Shift+D") << int(Qt::Key_D) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << false;
        QTest::newRow("Ctrl+D") << int(Qt::Key_D) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << false;
        QTest::newRow("Alt+E") << int(Qt::Key_E) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    }
    void altDOpensTheDeleteScreen() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, opens);
        TestSupport::Env env(false, QString::fromUtf8(Pupils6));
        showChooser();
        // Whichever control has the focus: here the name box.
        nameBox()->lineEdit()->setFocus();
        QTest::keyClick(nameBox()->lineEdit(), Qt::Key(key), modifiers);
        QCOMPARE(bool(forms().ifLoaded<frmDeletePupils>()), opens);
        // Opening the delete screen unloads the chooser; otherwise the chooser stays.
        QCOMPARE(bool(forms().ifLoaded<frmSelectGame>()), !opens);
    }

    void altDDoesNothingWhileAMessageIsOpen() {
        TestSupport::Env env;
        showChooser();
        // With a message open, Alt+D is ignored and the chooser stays loaded.
        ShowMessage(QStringLiteral("x"));
        QTest::keyClick(nameBox()->lineEdit(), Qt::Key_D, Qt::AltModifier);
        QVERIFY(!forms().ifLoaded<frmDeletePupils>());
        QVERIFY(forms().ifLoaded<frmSelectGame>());
    }

    void exitUnloadsTheChooserAndTheGameSideWindows() {
        TestSupport::Env env;
        int ended = 0;
        // The callback counts how many times the last loaded form is unloaded.
        forms().setOnLastUnloaded([&] { ++ended; });
        frmSelectGame* chooser = showChooser();
        // Side windows that stand on their own (the others come with the keyboard).
        forms().get<frmWord>();
        forms().get<frmSentence>();
        click(chooser, "Exitde");
        // Exit unloads every form, the side windows included, and the callback fires exactly once.
        QVERIFY(!forms().anyLoaded());
        QCOMPARE(ended, 1);
    }

    void exitWithAMessageOpenEndsTheTutorOnlyAfterContinue() {
        TestSupport::Env env;
        int ended = 0;
        forms().setOnLastUnloaded([&] { ++ended; });
        frmSelectGame* chooser = showChooser();
        // Exit then unloads the chooser, but the open message keeps the callback from firing until
        // Continue closes it.
        chooser->RunGame(); // empty box: a message
        click(chooser, "Exitde");
        QVERIFY(!forms().ifLoaded<frmSelectGame>());
        QCOMPARE(ended, 0);
        click(forms().get<frmErrmsg>(), "ContinueDe");
        QCOMPARE(ended, 1);
    }
};

QTEST_MAIN(TestFrmSelectGame)
#include "tst_frmSelectGame.moc"
