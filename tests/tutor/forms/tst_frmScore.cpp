// The score window: greeting, time and points, and saving the result.
#include "TestSupport.h"
#include "TextChecks.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "forms/Forms.h"
#include "forms/frmErrmsg.h"
#include "forms/frmHalloffame.h"
#include "forms/frmScore.h"
#include "platform/TextFit.h"
#include "widgets/ImageButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>
#include <optional>
#include <sqlite3.h>

namespace {

// Two pupils give the greeting its name, and template 5 serves as the game in most tests. The
// saved GameID is the TemplateID passed in.
const char* const Fixture = R"(
    INSERT INTO Pupils (Pupil_ID, PupilName) VALUES (1, 'Ann'), (2, 'Ben');
    INSERT INTO templates (Template_id, GameNumber, GameName) VALUES (5, 1, 'Build a keyboard');
)";

// Sets the four shared values the window reads when it loads, then shows it, so all four must be
// set before show().
void startScore(int pupil, int game, int limit, int seconds) {
    state().PupilID = pupil;
    state().TemplateID = game;
    state().TimeLimit = limit;
    state().ElapsedSecs = seconds;
    forms().show<frmScore>();
}

QString text(const char* name) {
    return forms().get<frmScore>()->findChild<QLineEdit*>(QLatin1String(name))->text();
}

// The Hall of Fame button saves the result and, on success, replaces the score window with the
// hall.
void pressHallOfFame(QWidget* score) {
    QTest::mouseClick(score->findChild<ImageButton*>(QStringLiteral("HallDe")), Qt::LeftButton);
}

// Counts saved rows through the program's own connection.
int rowCount() {
    Statement st(DB(), QStringLiteral("SELECT count(*) FROM Hall_of_Fame"));
    st.step();
    return st.value(0).toInt();
}

// Another program holding the database's write lock.
class WriteLock {
public:
    // Opens its own connection and takes the write lock at once. If the lock cannot be taken, the
    // run aborts, because the locked row would otherwise test nothing.
    explicit WriteLock(const QString& path) {
        sqlite3_open(path.toUtf8().constData(), &db_);
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("cannot take the write lock");
    }
    ~WriteLock() { sqlite3_close_v2(db_); } // ends the transaction, dropping the lock

private:
    sqlite3* db_ = nullptr;
};

} // namespace

class TestFrmScore : public QObject {
    Q_OBJECT
private slots:
    void loadShowsGreetingTimeAndPoints_data() {
        QTest::addColumn<int>("pupil");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("greeting");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("points");
        // Expected points fit (limit − seconds) × 100 / limit, truncated: 60 s limit and 30 s give
        // 50, 240 and 65 give 72 (72.9), and 60 and 90 give −50. With no limit, the points equal
        // the seconds (75). The time is shown as m:ss.
        QTest::newRow("red team, 30 s") << 1 << 60 << 30 << "Ann your time was:"
                                        << "0:30"
                                        << "50";
        QTest::newRow("blue team, 65 s") << 2 << 240 << 65 << "Ben your time was:"
                                         << "1:05"
                                         << "72";
        QTest::newRow("untimed typing test") << 1 << 0 << 75 << "Ann your time was:"
                                             << "1:15"
                                             << "75";
        QTest::newRow("past the limit") << 2 << 60 << 90 << "Ben your time was:"
                                        << "1:30"
                                        << "-50";
    }
    void loadShowsGreetingTimeAndPoints() {
        QFETCH(int, pupil);
        QFETCH(int, limit);
        QFETCH(int, seconds);
        TestSupport::Env env(false, Fixture);
        startScore(pupil, 5, limit, seconds);
        auto* score = forms().get<frmScore>();
        QTEST(score->findChild<QLabel*>(QStringLiteral("Label4"))->text(), "greeting");
        QTEST(text("txtTime"), "time");
        QTEST(text("txtpoints"), "points");
        // Both result boxes must be read-only.
        QVERIFY(score->findChild<QLineEdit*>(QStringLiteral("txtTime"))->isReadOnly());
        QVERIFY(score->findChild<QLineEdit*>(QStringLiteral("txtpoints"))->isReadOnly());
    }

    // "<name> your time was:" shows whole for any name the register takes: in the
    // design size when it fits, else smaller, on two lines if need be.
    void theGreetingShowsWholeForAnyName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("designSize");
        QTest::newRow("short") << "Ann" << true;
        for (const TextChecks::Name& n : TextChecks::longNames())
            QTest::newRow(n.row) << n.name << false;
    }
    void theGreetingShowsWholeForAnyName() {
        QFETCH(QString, name);
        QFETCH(bool, designSize);
        TestSupport::Env env(false, Fixture);
        // The long name is bound as a parameter, with id 3 beside the fixture's 1 and 2.
        DB().exec(QStringLiteral("INSERT INTO Pupils (Pupil_ID, PupilName) VALUES (3, ?)"), {name});
        startScore(3, 5, 60, 30);
        auto* greeting = forms().get<frmScore>()->findChild<QLabel*>(QStringLiteral("Label4"));
        QVERIFY(greeting->isVisible());
        QCOMPARE(TextChecks::letters(greeting->text()),
                 TextChecks::letters(name + " your time was:"));
        QCOMPARE(TextChecks::notWhole(greeting), QString());
        // Shrinking never goes below TextFit::MinPixels.
        QVERIFY(greeting->font().pixelSize() >= TextFit::MinPixels);
        // Only the short name keeps the 37-pixel design size; every long name must be shrunk.
        QCOMPARE(greeting->font().pixelSize() == 37, designSize); // 27.75 pt
    }

    void pressSavesTheShownResultAsOneRow_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("points");
        // 65 s of a 120 s limit: 55 × 100 / 120 = 45.8, stored as 45.
        QTest::newRow("timed game") << 5 << 120 << 65 << "1:05" << 45;
        // An untimed game stores limit 0 and points equal to the seconds.
        QTest::newRow("untimed typing test") << 111 << 0 << 75 << "1:15" << 75;
    }
    void pressSavesTheShownResultAsOneRow() {
        QFETCH(int, game);
        QFETCH(int, limit);
        QFETCH(int, seconds);
        QFETCH(QString, time);
        QFETCH(int, points);
        TestSupport::Env env(false, Fixture);
        startScore(2, game, limit, seconds);
        // The bracket allows a second either side, since the stored time of day has whole seconds
        // only.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        pressHallOfFame(forms().get<frmScore>());
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        // The typeof() columns check storage classes: integers for ids, limit and points, and text
        // for time, date and clock.
        Statement st(DB(), QStringLiteral(
                               "SELECT Pupil_id, TimeTaken, TheDate, TimeLimit, Points, GameID, "
                               "timeplayed, typeof(Pupil_id), typeof(TimeTaken), typeof(TheDate), "
                               "typeof(TimeLimit), typeof(Points), typeof(GameID), "
                               "typeof(timeplayed) FROM Hall_of_Fame"));
        QVERIFY(st.step());
        QCOMPARE(st.value(0).toInt(), 2);
        QCOMPARE(st.value(1).toString(), time);
        QCOMPARE(st.value(3).toInt(), limit);
        QCOMPARE(st.value(4).toInt(), points);
        QCOMPARE(st.value(5).toInt(), game);
        // This order matches the seven typeof columns, 7 to 13.
        const QStringList types{"integer", "text", "text", "integer", "integer", "integer", "text"};
        for (int i = 0; i < types.size(); ++i)
            QCOMPARE(st.value(7 + i).toString(), types[i]);

        // A date with no time of day, a time of day with no date: together, now.
        const QString date = st.value(2).toString();
        const QString clock = st.value(6).toString();
        QVERIFY2(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}$").match(date).hasMatch(),
                 qPrintable(date));
        QVERIFY2(QRegularExpression("^\\d{2}:\\d{2}:\\d{2}$").match(clock).hasMatch(),
                 qPrintable(clock));
        // The date and clock are stored apart. Joined, they must fall inside the bracket around
        // the press.
        const QDateTime played(QDate::fromString(date, Qt::ISODate),
                               QTime::fromString(clock, QStringLiteral("HH:mm:ss")));
        QVERIFY(played > before && played <= after);
        // Exactly one row was saved.
        QVERIFY(!st.step());

        // The score window gives way to this game's hall of fame, Play again shown.
        QVERIFY(!forms().ifLoaded<frmScore>());
        auto* hall = forms().ifLoaded<frmHalloffame>();
        QVERIFY(hall && hall->isVisible());
        // The only row is Ben's, so the hall lists his time and name first.
        QCOMPARE(hall->findChild<QLineEdit*>(QStringLiteral("Ptime(1)"))->text(), time);
        QCOMPARE(hall->findChild<QLineEdit*>(QStringLiteral("Pname(1)"))->text(),
                 QStringLiteral("Ben"));
        // isVisibleTo(hall) checks that the button is not hidden inside the hall, whatever the
        // window's own state.
        QVERIFY(hall->findChild<ImageButton*>(QStringLiteral("PlayAgainDe"))->isVisibleTo(hall));
        // Pending deletions run before the count, so it is taken after the score window is gone.
        TestSupport::flushDeletes();
        QCOMPARE(rowCount(), 1);
    }

    // A double click reaches the button twice before the window is gone.
    void secondPressBeforeTheWindowGoesSavesNothingMore() {
        TestSupport::Env env(false, Fixture);
        startScore(1, 5, 60, 10);
        // QPointer becomes null if the window is deleted. Checking it after the first press
        // ensures the second press reaches a live window.
        QPointer<frmScore> score = forms().get<frmScore>();
        pressHallOfFame(score);
        QVERIFY(score);
        pressHallOfFame(score);
        // The second press adds no row.
        QCOMPARE(rowCount(), 1);
    }

    // The message says why, where trying again later may help: the data busy.
    void failedSaveKeepsTheWindowAndCanBeRetried_data() {
        QTest::addColumn<bool>("locked"); // else read-only
        QTest::addColumn<QStringList>("says");
        QTest::addColumn<QString>("saysNot");
        QTest::newRow("another program holds the write lock")
            << true << QStringList{"could not be saved", "class's data is busy", "try again"} << "";
        QTest::newRow("database read-only")
            << false << QStringList{"could not be saved", "try again"} << "busy";
    }
    void failedSaveKeepsTheWindowAndCanBeRetried() {
        QFETCH(bool, locked);
        QFETCH(QStringList, says);
        QFETCH(QString, saysNot);
        TestSupport::Env env(false, Fixture);
        startScore(1, 5, 60, 30);
        auto* score = forms().get<frmScore>();

        // Without a short timeout, the save would wait on the lock held in the locked row.
        sqlite3_busy_timeout(DB().handle(), 20); // give up on the lock quickly
        // std::optional lets the lock exist only in the locked row and be dropped by reset()
        // before the retry.
        std::optional<WriteLock> lock;
        // In the other row, query_only on the program's connection makes the write fail without
        // any lock.
        if (locked)
            lock.emplace(env.dbPath());
        else
            DB().exec(QStringLiteral("PRAGMA query_only = ON"));
        // The failure must also be logged as a warning. ignoreMessage both expects it and keeps it
        // from failing the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("result could not be saved"));
        pressHallOfFame(score);

        // The same score window stays loaded and shown, so the result can still be saved.
        QCOMPARE(forms().ifLoaded<frmScore>(), score);
        QVERIFY(score->isVisible());
        QVERIFY(!forms().ifLoaded<frmHalloffame>());
        auto* msg = forms().ifLoaded<frmErrmsg>();
        QVERIFY(msg && msg->isVisible());
        for (const QString& words : says)
            QVERIFY2(msg->message().contains(words, Qt::CaseInsensitive),
                     qPrintable(msg->message()));
        if (!saysNot.isEmpty())
            QVERIFY2(!msg->message().contains(saysNot), qPrintable(msg->message()));
        // Both causes are cleared whichever row ran. Turning query_only off is harmless when it
        // was never on.
        lock.reset();
        DB().exec(QStringLiteral("PRAGMA query_only = OFF"));
        // The failed press left no row behind.
        QCOMPARE(rowCount(), 0);

        // Once the database can be written again, the same button saves.
        forms().unload<frmErrmsg>();
        pressHallOfFame(score);
        QCOMPARE(rowCount(), 1);
        QVERIFY(!forms().ifLoaded<frmScore>());
        QVERIFY(forms().ifLoaded<frmHalloffame>());
    }
};

QTEST_MAIN(TestFrmScore)
#include "tst_frmScore.moc"
