// The window registry: load on first touch, one of each, unload, the last one out ends the tutor.
#include "TestSupport.h"
#include "data/Database.h"
#include "forms/Forms.h"

#include <QPointer>
#include <QtTest>

namespace {

int loads = 0;

class frmProbeA : public Form {
public:
    frmProbeA() : Form("frmProbeA", 1500, 1500) {}
    void onLoad() override { ++loads; }
};

// Unloads itself from its own handler, as every exit button does.
class frmProbeB : public Form {
public:
    frmProbeB() : Form("frmProbeB", 1500, 1500) {}
    void selfUnload() {
        forms().unload<frmProbeB>();
        touchedAfterUnload = objectName(); // the object is still alive in its handler
    }
    QString touchedAfterUnload;
};

// Its load reaches itself through the registry: must not make a second one.
class frmProbeC : public Form {
public:
    frmProbeC() : Form("frmProbeC", 1500, 1500) {}
    void onLoad() override { self = forms().get<frmProbeC>(); }
    frmProbeC* self = nullptr;
};

// Its load fails, as a load does when the database refuses it.
class frmProbeFailing : public Form {
public:
    frmProbeFailing() : Form("frmProbeFailing", 1500, 1500) {}
    void onLoad() override { throw DbError("no such table: templates"); }
};

} // namespace

namespace {
QWidget* findChildWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}
} // namespace

class TestForms : public QObject {
    Q_OBJECT
private slots:
    void init() { loads = 0; }

    void loadsOnFirstTouchOnly() {
        TestSupport::Env env;
        QVERIFY(!forms().ifLoaded<frmProbeA>());
        frmProbeA* a = forms().get<frmProbeA>();
        QCOMPARE(forms().get<frmProbeA>(), a);
        QCOMPARE(loads, 1);
        QCOMPARE(a->windowTitle(), QStringLiteral("frmProbeA"));
        QCOMPARE(a->objectName(), QStringLiteral("frmProbeA"));
        QVERIFY(a->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(a->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    // Nothing half loaded stays behind: the next touch loads the window afresh.
    void aFailedLoadLeavesNoWindow() {
        TestSupport::Env env;
        forms().show<frmProbeA>();
        bool quit = false;
        forms().setOnLastUnloaded([&] { quit = true; });
        QVERIFY_THROWS_EXCEPTION(DbError, forms().get<frmProbeFailing>());
        QVERIFY(!forms().ifLoaded<frmProbeFailing>());
        QCOMPARE(forms().loadedCount(), 1);
        QVERIFY(!quit); // the windows loaded before stay, and so does the tutor
        TestSupport::flushDeletes();
        QVERIFY(findChildWindow("frmProbeFailing") == nullptr);
        forms().setOnLastUnloaded([] {});
    }

    void loadStepsSeeTheWindowAlreadyRegistered() {
        TestSupport::Env env;
        frmProbeC* c = forms().get<frmProbeC>();
        QCOMPARE(c->self, c);
        QCOMPARE(forms().loadedCount(), 1);
    }

    void unloadDestroysAndReloadStartsAfresh() {
        TestSupport::Env env;
        QPointer<frmProbeA> first = forms().get<frmProbeA>();
        forms().get<frmProbeB>();
        forms().unload<frmProbeA>();
        QVERIFY(!forms().ifLoaded<frmProbeA>());
        TestSupport::flushDeletes();
        QVERIFY(first.isNull());
        forms().unload<frmProbeA>(); // not loaded: nothing happens
        QCOMPARE(forms().loadedCount(), 1);
        QVERIFY(forms().get<frmProbeA>() != nullptr);
        QCOMPARE(loads, 2);
    }

    void unloadFromOwnHandlerIsSafe() {
        TestSupport::Env env;
        forms().get<frmProbeA>();
        frmProbeB* b = forms().get<frmProbeB>();
        b->selfUnload();
        QCOMPARE(b->touchedAfterUnload, QStringLiteral("frmProbeB"));
        QVERIFY(!forms().ifLoaded<frmProbeB>());
    }

    void theLastWindowOutEndsTheTutorOnce() {
        TestSupport::Env env;
        int ended = 0;
        forms().setOnLastUnloaded([&] { ++ended; });
        forms().get<frmProbeA>();
        forms().get<frmProbeB>();
        forms().unload<frmProbeB, frmProbeA>();
        QCOMPARE(ended, 1);
        forms().unload<frmProbeA>(); // nothing loaded any more: no second end
        QCOMPARE(ended, 1);
    }

    // Alt+F4 from the desktop: the window stays, loaded and shown.
    void theDesktopCannotCloseAWindow() {
        TestSupport::Env env;
        auto* a = forms().get<frmProbeA>();
        a->show();
        QVERIFY(!a->close());
        QVERIFY(a->isVisible());
        QCOMPARE(forms().ifLoaded<frmProbeA>(), a);
    }

    void unloadedWindowStopsItsTimersAtOnce() {
        TestSupport::Env env;
        auto* a = forms().get<frmProbeA>();
        auto* t = new QTimer(a);
        t->start(1000);
        forms().unload<frmProbeA>();
        QVERIFY(!t->isActive());
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
