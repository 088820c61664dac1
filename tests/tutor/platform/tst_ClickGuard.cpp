// A double click stays on its own screen: when its first click opens a new window
// under the pointer, the second click does nothing there. Driven through the window
// system's mouse, which makes a double click of any second press that comes soon
// enough at the same place, whichever window it lands on.
#include "TestSupport.h"

#include "core/Random.h"
#include "core/SharedState.h"
#include "data/Pupils.h"
#include "forms/Forms.h"
#include "forms/frmErrmsg.h"
#include "forms/frmGames.h"
#include "forms/frmHalloffame.h"
#include "forms/frmNewPupil.h"
#include "forms/frmSelectGame.h"
#include "forms/frmSettings.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimeUp.h"
#include "forms/frmTimer.h"
#include "widgets/KeyBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QtTest>

using TestSupport::Env;
using TestSupport::message;

namespace {

const QString Fixture = QStringLiteral("INSERT INTO Pupils (Pupil_ID, PupilName) VALUES "
                                       "(3, 'Anna'), (7, 'Ben');");

// The mouse as the window system drives it: each event goes to a window at a point
// of the screen, stamped with its time in milliseconds.
class Pointer {
public:
    void press(QWidget* window, QPoint at) {
        send(window, at, Qt::LeftButton, QEvent::MouseButtonPress);
    }
    void move(QWidget* window, QPoint at) { send(window, at, Qt::LeftButton, QEvent::MouseMove); }
    void release(QWidget* window, QPoint at) { send(window, at, {}, QEvent::MouseButtonRelease); }
    void wait(int ms) { time_ += ms; }

private:
    static void send(QWidget* window, QPoint at, Qt::MouseButtons held, QEvent::Type type) {
        QWindow* w = window->windowHandle();
        QVERIFY(w);
        qt_handleMouseEvent(w, w->mapFromGlobal(at), at, held, Qt::LeftButton, type, {}, time_);
    }
    static inline int time_ = 1000000;
};

Pointer pointer;

// The one tutor window shown at a point of the screen; none when several are.
QWidget* windowAt(QPoint at) {
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::Popup || !w->geometry().contains(at))
            continue;
        if (found) return nullptr;
        found = w;
    }
    return found;
}

// "window/control" for a widget, naming the control as the window names it.
QString nameOf(QWidget* w) {
    QWidget* control = w;
    while (control && (control->objectName().isEmpty() || control->objectName().startsWith("qt_")))
        control = control->parentWidget();
    return control ? control->window()->objectName() + '/' + control->objectName() : QString();
}

void settle() {
    TestSupport::flushDeletes();
    QCoreApplication::processEvents();
    TestSupport::flushDeletes();
}

// A child's double click at `local` on `control`: the first click lands there; the
// second, soon after at the same place, on whatever window is then shown there.
// Gives the control that lay under the second click.
QString doubleClick(QWidget* control, QPoint local = {}) {
    const QPoint at = control->mapToGlobal(local.isNull() ? control->rect().center() : local);
    QWidget* first = control->window();
    pointer.press(first, at);
    pointer.wait(40);
    pointer.release(first, at);
    settle();
    pointer.wait(80);
    QWidget* second = windowAt(at);
    if (!second) return QStringLiteral("no single window");
    const QString under = nameOf(second->childAt(second->mapFromGlobal(at)));
    pointer.press(second, at);
    pointer.wait(40);
    pointer.release(second, at);
    settle();
    pointer.wait(2000); // the next click is a click of its own
    return under;
}

void click(QWidget* control) {
    const QPoint at = control->mapToGlobal(control->rect().center());
    QWidget* window = control->window();
    pointer.press(window, at);
    pointer.wait(40);
    pointer.release(window, at);
    settle();
    pointer.wait(2000);
}

QWidget* control(QWidget* window, const char* name) {
    auto* w = window ? window->findChild<QWidget*>(QLatin1String(name)) : nullptr;
    if (!w) qWarning("no control %s", name);
    return w;
}

template <class T> bool shown() {
    return forms().ifLoaded<T>() && forms().ifLoaded<T>()->isVisible();
}

QListWidget* gameList() {
    return forms().get<frmGames>()->findChild<QListWidget*>(QStringLiteral("List1"));
}

} // namespace

class TestClickGuard : public QObject {
    Q_OBJECT
private slots:
    void chooserListDoubleClickOpensTheGameListOnly() {
        Env env(true, Fixture);
        forms().show<frmSelectGame>();
        QComboBox* box = TestSupport::nameBox();
        box->showPopup();
        QAbstractItemView* view = box->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        QTest::qWait(QApplication::doubleClickInterval() + 50); // a click, not the opening press
        const QRect ben = view->visualRect(box->model()->index(box->findText("Ben"), 0));

        QCOMPARE(doubleClick(view->viewport(), ben.center()), QStringLiteral("frmGames/List1"));
        QCOMPARE(state().PupilID, 7);
        QVERIFY(shown<frmGames>());
        QCOMPARE(message(), QString());
        QVERIFY(gameList()->selectedItems().isEmpty());
    }

    void newPlayerDoubleClickOpensTheAddScreenOnly() {
        Env env(true, Fixture);
        forms().show<frmSelectGame>();
        QCOMPARE(doubleClick(control(forms().get<frmSelectGame>(), "NewPlay_De")),
                 QStringLiteral("frmNewPupil/NextDe"));
        QVERIFY(shown<frmNewPupil>());
        QCOMPARE(message(), QString());

        // The new screen's own clicks work as ever.
        click(control(forms().get<frmNewPupil>(), "NextDe"));
        QCOMPARE(message(), QStringLiteral("Please type in your name"));
    }

    void nextDoubleClickStoresThePupilAndOpensTheGameListOnly() {
        Env env(true, Fixture);
        forms().get<frmSelectGame>()->hide();
        auto* screen = forms().get<frmNewPupil>();
        screen->show();
        QTest::keyClicks(screen->findChild<QLineEdit*>(QStringLiteral("txtpupilname")), "Dora");

        QCOMPARE(doubleClick(control(screen, "NextDe")), QStringLiteral("frmGames/List1"));
        QVERIFY(shown<frmGames>());
        QVERIFY(!forms().ifLoaded<frmNewPupil>());
        QCOMPARE(message(), QString());
        QCOMPARE(Pupils::all().size(), 3);
        QCOMPARE(Pupils::all().last().name, QStringLiteral("Dora"));
    }

    void continueDoubleClickClosesTheMessageOnly() {
        Env env(true, Fixture);
        forms().show<frmGames>();
        ShowMessage(QStringLiteral("Please choose a game from the list."));

        QCOMPARE(doubleClick(control(forms().get<frmErrmsg>(), "ContinueDe")),
                 QStringLiteral("frmGames/List1"));
        QVERIFY(!forms().ifLoaded<frmErrmsg>());
        QVERIFY(shown<frmGames>());
        QVERIFY(gameList()->selectedItems().isEmpty());
    }

    void timeUpAnotherGameDoubleClickOpensTheGameListOnly() {
        Env env(true, Fixture);
        forms().get<frmSelectGame>()->hide();
        forms().show<frmTimeUp>();

        QCOMPARE(doubleClick(control(forms().get<frmTimeUp>(), "AnotherDe")),
                 QStringLiteral("frmGames/List1"));
        QVERIFY(!forms().ifLoaded<frmTimeUp>());
        QVERIFY(shown<frmGames>());
        QCOMPARE(message(), QString());
    }

    void hallOfFameAnotherGameDoubleClickLeavesTheTutorRunning() {
        Env env(true, Fixture);
        int ended = 0;
        forms().setOnLastUnloaded([&] { ++ended; });
        forms().get<frmSelectGame>()->hide();
        state().TemplateID = 5;
        state().TimeLimit = 60;
        forms().show<frmHalloffame>();

        QCOMPARE(doubleClick(control(forms().get<frmHalloffame>(), "AnotherDe")),
                 QStringLiteral("frmGames/Exitde"));
        QVERIFY(!forms().ifLoaded<frmHalloffame>());
        QVERIFY(shown<frmGames>());
        QVERIFY(forms().ifLoaded<frmSelectGame>());
        QCOMPARE(ended, 0);
    }

    // A double click that begins and ends on the game list's entry starts that game.
    void doubleClickOnAGameStartsIt() {
        Env env(true, Fixture);
        forms().show<frmGames>();
        QListWidget* list = gameList();
        QListWidgetItem* first = list->item(0);

        QCOMPARE(doubleClick(list->viewport(), list->visualItemRect(first).center()),
                 QStringLiteral("frmGames/List1"));
        QVERIFY(shown<frmSettings>());
        QVERIFY(!forms().ifLoaded<frmGames>());
        QCOMPARE(message(), QString());
        QVERIFY(state().TemplateID != 0);
    }

    // The tile holds the mouse from its press: released over a key, it drops there.
    void aTileDraggedOntoItsKeyIsPlaced() {
        Env env(false, "INSERT INTO templates (Template_id, GameNumber, GameName, Panels, "
                       "dragtype, droptype, backgroundletters, background, Split) VALUES "
                       "(2, 2, 'Drag three', 2, 'Tiles', 'Keys', 0, 0, NULL);");
        state().TemplateID = 2;
        state().PupilID = 1;
        state().TimeLimit = 60;
        Random::feed({0.01, 0.04, 0.07}); // deals keys 1, 2 and 3
        forms().show<frmSimpleKeyBoard>();
        forms().ifLoaded<frmTimer>()->Start();
        auto* kb = forms().ifLoaded<frmSimpleKeyBoard>();
        KeyBox* tile = nullptr;
        for (int t = 0; t < 10 && !tile; ++t)
            if (!kb->DragKey(t)->isHidden()) tile = kb->DragKey(t);
        QVERIFY(tile);
        KeyBox* key = nullptr;
        for (int i = 1; i <= 36 && !key; ++i)
            if (kb->Keys(i)->tag() == tile->tag()) key = kb->Keys(i);
        QVERIFY(key);

        const QPoint from = tile->mapToGlobal(tile->rect().center());
        const QPoint to = key->mapToGlobal(key->rect().center());
        pointer.press(kb, from);
        pointer.wait(50);
        pointer.move(kb, (from + to) / 2);
        pointer.wait(50);
        pointer.move(kb, to);
        pointer.wait(50);
        pointer.release(kb, to);
        pointer.wait(2000);
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 1);
    }
};

QTEST_MAIN(TestClickGuard)
#include "tst_ClickGuard.moc"
