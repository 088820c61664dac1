// A database that refuses a write while the tutor runs: the screen stays as it was,
// the pupil is told, and nothing is half written.
#include "TestSupport.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "data/Pupils.h"
#include "forms/Forms.h"
#include "forms/TutorApplication.h"
#include "forms/frmDeletePupils.h"
#include "forms/frmNewPupil.h"

#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

using TestSupport::click;
using TestSupport::message;

class TestTutorApplication : public QObject {
    Q_OBJECT
private slots:
    void refusedAddKeepsTheScreenAndTheName() {
        TestSupport::Env env;
        auto* w = forms().get<frmNewPupil>();
        w->show();
        w->findChild<QLineEdit*>("txtpupilname")->setText("Anna");
        DB().exec("PRAGMA query_only = 1");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Database failure"));
        click(w, "NextDe");
        QVERIFY(message().contains("could not use its data"));
        // The same object is still registered: a refused write neither unloads nor reloads the
        // screen.
        QCOMPARE(forms().ifLoaded<frmNewPupil>(), w);
        QCOMPARE(w->findChild<QLineEdit*>("txtpupilname")->text(), QString("Anna"));
        QCOMPARE(state().PupilID, 0);

        DB().exec("PRAGMA query_only = 0"); // the database is back: the same press works
        click(w, "NextDe");
        // Exactly one pupil after the second press: the refused first attempt left no row behind.
        QCOMPARE(Pupils::all().size(), 1);
        QVERIFY(state().PupilID != 0);
    }

    void refusedDeleteKeepsThePupilAndTheList() {
        TestSupport::Env env(false, "INSERT INTO Pupils (Pupil_ID, PupilName) VALUES (4, 'Ben');");
        auto* w = forms().get<frmDeletePupils>();
        w->show();
        auto* list = w->findChild<QListWidget*>("lbkids");
        list->setCurrentRow(0);
        DB().exec("PRAGMA query_only = 1");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Database failure"));
        click(w, "DeleteDe");
        QVERIFY(message().contains("could not use its data"));
        QCOMPARE(Pupils::all().size(), 1);
        QCOMPARE(list->count(), 1);
        // Entries read "id - name", so the row for pupil 4 is unchanged after the refused delete.
        QCOMPARE(list->item(0)->text(), QString("4 - Ben"));
    }
};

// The tests run under a TutorApplication instead of the plain application QTEST_MAIN would create.
int main(int argc, char** argv) {
    TutorApplication app(argc, argv);
    TestTutorApplication t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_TutorApplication.moc"
