// The message window: shows the latest message, keeps the focus while it is open,
// keeps keys from every other screen, and goes on Continue.
#include "TestSupport.h"
#include "forms/Forms.h"
#include "forms/frmErrmsg.h"
#include "forms/frmNewPupil.h"
#include "forms/frmSettings.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Any other window of the tutor, with a box to type into.
class frmProbe : public Form {
public:
    frmProbe() : Form("frmProbe", 3000, 1500) {
        box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("box"));
    }
    QLineEdit* box;
    int activations = 0;

protected:
    void onActivate() override { ++activations; }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) ++windowActivations;
        return Form::event(e);
    }

public:
    int windowActivations = 0;
};

QString shownText() {
    return forms().get<frmErrmsg>()->findChild<QLabel*>(QStringLiteral("ErrMsg"))->text();
}

void clickContinue() {
    QTest::mouseClick(forms().get<frmErrmsg>()->findChild<QWidget*>(QStringLiteral("ContinueDe")),
                      Qt::LeftButton);
}

// The window system's stacking as the tutor asks for it: a window goes on top when
// it appears on screen and whenever it is raised.
class Stacking : public QObject {
public:
    Stacking() { qApp->installEventFilter(this); }
    QString top() const { return order_.isEmpty() ? QString() : order_.last(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        QString name;
        if (e->type() == QEvent::Show && watched->isWindowType()) // the window is mapped next
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->windowHandle() == watched) name = w->objectName();
        if (e->type() == QEvent::ZOrderChange && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            name = watched->objectName();
        if (!name.isEmpty()) {
            order_.removeAll(name);
            order_ << name;
        }
        return false;
    }

private:
    QStringList order_;
};

frmProbe* showProbe() {
    auto* probe = forms().get<frmProbe>();
    probe->show();
    if (!QTest::qWaitForWindowActive(probe)) qWarning("probe window never became active");
    return probe;
}

} // namespace

class TestFrmErrmsg : public QObject {
    Q_OBJECT
private slots:
    void showsTheMessageOnTopAndContinueCloses() {
        TestSupport::Env env;
        showProbe();
        ShowMessage(QStringLiteral("Please choose a game from the list."));
        auto* msg = forms().ifLoaded<frmErrmsg>();
        QVERIFY(msg && msg->isVisible());
        QVERIFY(msg->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(shownText(), QStringLiteral("Please choose a game from the list."));
        QTRY_COMPARE(QApplication::activeWindow(), msg);

        clickContinue();
        QVERIFY(!forms().ifLoaded<frmErrmsg>());
        QVERIFY(!msg->isVisible());
    }

    void aSecondMessageReplacesTheFirstInTheSameWindow() {
        TestSupport::Env env;
        ShowMessage(QStringLiteral("first"));
        auto* msg = forms().ifLoaded<frmErrmsg>();
        ShowMessage(QStringLiteral("second"));
        QCOMPARE(forms().ifLoaded<frmErrmsg>(), msg);
        QCOMPARE(shownText(), QStringLiteral("second"));
        clickContinue();
        QVERIFY(!forms().ifLoaded<frmErrmsg>());
    }

    void continueWorksWithAnyMouseButton() {
        TestSupport::Env env;
        ShowMessage(QStringLiteral("x"));
        auto* cont = forms().get<frmErrmsg>()->findChild<QWidget*>(QStringLiteral("ContinueDe"));
        QTest::mousePress(cont, Qt::RightButton);
        QVERIFY(forms().ifLoaded<frmErrmsg>()); // held: not yet
        QTest::mouseRelease(cont, Qt::RightButton);
        QVERIFY(!forms().ifLoaded<frmErrmsg>());
    }

    // The focus comes back at once, yet the other window is not disabled.
    void anotherTutorWindowActivatedGivesTheFocusBack() {
        TestSupport::Env env;
        frmProbe* probe = showProbe();
        ShowMessage(QStringLiteral("Please choose your name from the list above"));
        auto* msg = forms().ifLoaded<frmErrmsg>();
        QTRY_COMPARE(QApplication::activeWindow(), msg);

        const int before = probe->windowActivations;
        probe->activateWindow();
        QTRY_VERIFY(probe->windowActivations > before);
        QTRY_COMPARE(QApplication::activeWindow(), msg);
        QVERIFY(probe->isEnabled());
        QCOMPARE(probe->activations, 1); // its own activation steps wait for Continue
    }

    // A tutor window shown while the message is open (the team-colour screen after a
    // double click on the game list, the add-a-pupil screen that takes the focus for
    // its name box) lies below the message, which keeps the focus.
    void aWindowShownAfterTheMessageLiesBelowIt_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("any window") << "frmProbe";
        QTest::newRow("team colours") << "frmSettings";
        QTest::newRow("add a pupil") << "frmNewPupil";
    }

    void aWindowShownAfterTheMessageLiesBelowIt() {
        QFETCH(QString, window);
        TestSupport::Env env(true);
        ShowMessage(QStringLiteral("Please choose a game from the list."));
        auto* msg = forms().ifLoaded<frmErrmsg>();
        QTRY_COMPARE(QApplication::activeWindow(), msg);

        Stacking stacking;
        if (window == "frmProbe") forms().show<frmProbe>();
        if (window == "frmSettings") forms().show<frmSettings>();
        if (window == "frmNewPupil") forms().show<frmNewPupil>();
        QCOMPARE(stacking.top(), QStringLiteral("frmErrmsg"));
        QTest::qWait(50);
        QTRY_COMPARE(QApplication::activeWindow(), msg);
        QCOMPARE(stacking.top(), QStringLiteral("frmErrmsg"));
        QVERIFY(msg->isVisible());
    }

    void keysTypedWhileOpenReachNoOtherScreen() {
        TestSupport::Env env;
        frmProbe* probe = showProbe();
        ShowMessage(QStringLiteral("x"));
        QTest::keyClicks(probe->box, QStringLiteral("abc"));
        QCOMPARE(probe->box->text(), QString());

        clickContinue();
        QTest::keyClicks(probe->box, QStringLiteral("abc"));
        QCOMPARE(probe->box->text(), QStringLiteral("abc"));
    }

    void continueHandsTheFocusBackToTheWindowActiveBefore() {
        TestSupport::Env env;
        frmProbe* probe = showProbe();
        ShowMessage(QStringLiteral("x"));
        QTRY_COMPARE(QApplication::activeWindow(), forms().ifLoaded<frmErrmsg>());
        clickContinue();
        QTRY_COMPARE(QApplication::activeWindow(), probe);
        QCOMPARE(probe->activations, 2); // and it runs its activation steps again
    }

    // Exit buttons never unload the message: the tutor ends only after Continue.
    void theTutorEndsOnlyWhenTheMessageCloses() {
        TestSupport::Env env;
        int ended = 0;
        forms().setOnLastUnloaded([&] { ++ended; });
        showProbe();
        ShowMessage(QStringLiteral("x"));
        forms().unload<frmProbe>();
        QCOMPARE(ended, 0);
        clickContinue();
        QCOMPARE(ended, 1);
    }

    void aLongTextWrapsWithinTheLabel() {
        TestSupport::Env env;
        const QString longText = QStringLiteral("word ").repeated(200);
        ShowMessage(longText);
        auto* label = forms().get<frmErrmsg>()->findChild<QLabel*>(QStringLiteral("ErrMsg"));
        QVERIFY(label->wordWrap());
        QCOMPARE(label->geometry(), QRect(9, 4, 663, 238)); // neither wider nor taller
        QVERIFY(label->heightForWidth(label->width()) > label->height()); // the rest is cut
    }
};

QTEST_MAIN(TestFrmErrmsg)
#include "tst_frmErrmsg.moc"
