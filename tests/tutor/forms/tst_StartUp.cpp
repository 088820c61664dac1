// The start procedure: the values every start begins from, whatever a previous run
// left, and no window at all when the database cannot be used.
#include "TestSupport.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "forms/Forms.h"
#include "forms/StartUp.h"
#include "forms/frmSelectGame.h"
#include "platform/Sound.h"

#include <QComboBox>
#include <QFile>
#include <QtTest>

class TestStartUp : public QObject {
    Q_OBJECT

    // What the last run of a game leaves behind.
    static void leaveAPreviousRun() {
        DB().close();
        state().PupilID = 7;
        state().PhonicsOn = false;
        state().SoundOn = false;
    }

private slots:
    void startValues() {
        TestSupport::Env env(false, "INSERT INTO Pupils (PupilName) VALUES ('Anna');");
        leaveAPreviousRun();
        auto output = std::make_unique<TestSupport::RecordingSound>();
        TestSupport::RecordingSound* heard = output.get();

        QVERIFY(Main(std::move(output)));
        QCOMPARE(DB().path(), env.dbPath()); // data.mdb of the program folder
        QCOMPARE(state().PupilID, 0);
        QVERIFY(state().PhonicsOn);
        QVERIFY(state().SoundOn);
        // The chooser, alone, shown, and filled from the database just opened.
        auto* chooser = forms().ifLoaded<frmSelectGame>();
        QVERIFY(chooser);
        QVERIFY(chooser->isVisible());
        QCOMPARE(forms().loadedCount(), 1);
        QCOMPARE(TestSupport::itemsOf(TestSupport::nameBox()), QStringList({"Anna"}));
        // Sounds go to the output given, and are heard at once.
        PlaySoundFile("magic.au");
        QCOMPARE(heard->names(), QStringList({"magic.au"}));
    }

    void withoutItsDatabaseNothingStarts() {
        TestSupport::Env env;
        leaveAPreviousRun();
        QVERIFY(QFile::remove(env.dbPath()));
        QVERIFY(!Main(std::make_unique<TestSupport::RecordingSound>()));
        QVERIFY(!forms().anyLoaded());
        QVERIFY(!DB().isOpen());
        QVERIFY(!QFile::exists(env.dbPath()));
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_StartUp.moc"
