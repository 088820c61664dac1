// The data layer: opening data.mdb, LookupValue, LookupWord, the schema's promises.
#include "TestSupport.h"
#include "data/Database.h"
#include "data/Lookup.h"
#include "data/Pupils.h"
#include "data/RecordSet.h"
#include "data/Results.h"
#include "forms/TutorApplication.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TestDatabase : public QObject {
    Q_OBJECT

    static QByteArray fileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void openRefusesWhatIsNotATastoraDatabase_data() {
        QTest::addColumn<QByteArray>("content"); // null: no file at all
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << "does not exist";
        QTest::newRow("empty") << QByteArray("") << "empty";
        QTest::newRow("corrupt") << QByteArray(4096, 'x') << "not a database";
    }
    void openRefusesWhatIsNotATastoraDatabase() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        TestSupport::Env env;
        const QString path = env.dir() + "/other.mdb";
        if (!content.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        Database db;
        try {
            db.open(path);
            QFAIL("opened");
        } catch (const DbError& e) {
            const QString msg = QString::fromStdString(e.what());
            QVERIFY2(msg.contains(path) && msg.contains(reason), qPrintable(msg));
        }
        QVERIFY(!db.isOpen());
        // The file is left exactly as it was (not created, not changed).
        QCOMPARE(QFile::exists(path), !content.isNull());
        if (!content.isNull()) QCOMPARE(fileBytes(path), content);
    }

    void openRefusesAForeignSqliteFile() {
        TestSupport::Env env;
        const QString path = env.dir() + "/foreign.mdb";
        TestSupport::makeDatabase(path, false, "DROP VIEW besttimes;");
        Database db;
        QVERIFY_THROWS_EXCEPTION(DbError, db.open(path));
    }

    // A file refused leaves its folder as it was: nothing is made beside it, not
    // even the journal files of a file in WAL mode.
    void aRefusedFileLeavesNothingBesideIt_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("wal");
        QTest::newRow("foreign, WAL mode") << "foreign" << true;
        QTest::newRow("damaged, WAL mode") << "damaged" << true;
        QTest::newRow("foreign, rollback journal") << "foreign" << false;
    }
    void aRefusedFileLeavesNothingBesideIt() {
        QFETCH(QString, fixture);
        QFETCH(bool, wal);
        TestSupport::Env env;
        QTemporaryDir dir;
        const QString path = dir.filePath("data.mdb");
        if (fixture == "foreign")
            TestSupport::makeDatabase(path, false, "DROP VIEW besttimes;");
        else
            TestSupport::makeDatabase(path, true);
        // Damaged first: the damaging opens the file, which makes the journal files
        // of a file in WAL mode.
        if (fixture == "damaged") TestSupport::damagePage(path, "Hall_of_Fame");
        if (wal) {
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
            sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(before, QStringList({"data.mdb"}));
        const QByteArray bytes = fileBytes(path);

        Database db;
        QVERIFY_THROWS_EXCEPTION(DbError, db.open(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
        QCOMPARE(fileBytes(path), bytes);
    }

    // The typing test opens data.mdb again: the file open now, read whole when it
    // was opened, is not read whole again, while another file put in its place is.
    void reopeningReadsOnlyAnotherFileWhole_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("the same file") << false;
        QTest::newRow("another file in its place") << true;
    }
    void reopeningReadsOnlyAnotherFileWhole() {
        QFETCH(bool, replaced);
        TestSupport::Env env(false, "INSERT INTO Pupils (PupilName) VALUES ('Anna');");
        DB().exec("PRAGMA wal_checkpoint(TRUNCATE)");
        // Damage that only reading every page finds: the results, which the
        // reopen itself never reads.
        QString damaged = env.dbPath();
        if (replaced) {
            damaged = env.dir() + "/other.mdb";
            TestSupport::makeDatabase(damaged, false,
                                      "INSERT INTO Pupils (PupilName) VALUES ('Anna');");
        }
        TestSupport::damagePage(damaged, "Hall_of_Fame");
        if (replaced)
            QVERIFY(::rename(QFile::encodeName(damaged), QFile::encodeName(env.dbPath())) == 0);

        if (replaced) {
            QVERIFY_THROWS_EXCEPTION(DbError, OpenDataFile(env.dbPath()));
        } else {
            OpenDataFile(env.dbPath());
            QCOMPARE(Pupils::sortedNames(), QStringList({"Anna"}));
        }
    }

    void lookupValue() {
        TestSupport::Env env(false, R"(
            INSERT INTO Pupils (Pupil_ID, PupilName) VALUES (3, 'Anna'), (5, 'O''Brien'), (9, 'Émile');
            INSERT INTO templates (Template_id, GameNumber, GameName, dragtype) VALUES
                (7, 4, 'First', NULL), (8, 4, 'Second', 'Tiles');
        )");
        const QString P = "Pupils";
        QCOMPARE(LookupValue(P, "Pupil_ID", "PupilName", QString("anna")).toInt(), 3);
        QCOMPARE(LookupValue(P, "Pupil_ID", "PupilName", QString("O'Brien")).toInt(), 5);
        QCOMPARE(LookupValue(P, "Pupil_ID", "PupilName", QString("ÉMILE")).toInt(), 9);
        QCOMPARE(LookupValue(P, "Pupil_ID", "PupilName", QString("Anna' OR '1'='1")).toInt(), 0);
        QCOMPARE(LookupValue(P, "PupilName", "Pupil_ID", 5).toString(), QString("O'Brien"));
        // No match: the number 0. A Null field: Null, not 0 and not "".
        const QVariant none = LookupValue(P, "PupilName", "Pupil_ID", 42);
        QCOMPARE(none.toInt(), 0);
        QVERIFY(!none.isNull());
        QVERIFY(LookupValue("templates", "dragtype", "Template_id", 7).isNull());
        // Several matches: the first in the table's order.
        QCOMPARE(LookupValue("templates", "GameName", "GameNumber", 4).toString(),
                 QString("First"));
        // Names of tables and fields are matched without regard to case.
        QCOMPARE(LookupValue("TEMPLATES", "gamename", "template_ID", 8).toString(),
                 QString("Second"));
        QVERIFY_THROWS_EXCEPTION(DbError, LookupValue("Pupils; DROP TABLE Pupils", "x", "y", 1));
    }

    void lookupWordIgnoresCase_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("group");
        QTest::newRow("lower") << "cat" << 1;
        QTest::newRow("title") << "Cat" << 1;
        QTest::newRow("upper") << "CAT" << 1;
        QTest::newRow("not a word") << "Zat" << 0;
        QTest::newRow("not trimmed") << " cat" << 0;
    }
    void lookupWordIgnoresCase() {
        QFETCH(QString, word);
        QFETCH(int, group);
        TestSupport::Env env(
            false,
            R"(INSERT INTO Words_Keystage1 (word, id, "end") VALUES ('Hat', 1, 'at'), ('Cat', 1, 'at');)");
        QCOMPARE(LookupWord("Words_Keystage1", "ID", word).toInt(), group);
    }

    void idsAreNeverReused() {
        TestSupport::Env env;
        const int first = Pupils::add("Ben");
        QVERIFY(Pupils::remove(first));
        const int second = Pupils::add("Ben");
        QVERIFY(second > first);
    }

    void recordSetWalksAndFinds() {
        TestSupport::Env env(false,
                             "INSERT INTO Pupils (PupilName) VALUES ('Cy'), ('Al'), ('Bo');");
        RecordSetPtr rs = RecordSet::open("SELECT * FROM SortedPupils");
        QCOMPARE(rs->recordCount(), 3);
        QStringList names;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            names << rs->field("PUPILNAME").toString();
        QCOMPARE(names, QStringList({"Al", "Bo", "Cy"}));
        QVERIFY(rs->field("Pupilname").isNull()); // past the end reads as Null
        QVERIFY(rs->findFirst([](const RecordSet& r) { return r.field("pupilname") == "Bo"; }));
        QCOMPARE(rs->field("Pupil_ID").toInt(), 3);
        QVERIFY(!rs->findNext([](const RecordSet& r) { return r.field("pupilname") == "Bo"; }));
        QCOMPARE(rs->field("Pupilname").toString(), QString("Bo")); // position kept
    }

    // The typing test opens the database again each time it loads: a file that
    // fails then must leave the tutor with the database it had, and say why.
    void aFailedReopenKeepsTheOpenDatabase_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("said");
        QTest::newRow("missing") << "missing"
                                 << "could not use its data";
        QTest::newRow("not a database") << "garbage"
                                        << "damaged";
        QTest::newRow("damaged pupils page") << "damaged"
                                             << "damaged";
        QTest::newRow("foreign") << "foreign"
                                 << "could not use its data";
    }
    void aFailedReopenKeepsTheOpenDatabase() {
        QFETCH(QString, fixture);
        QFETCH(QString, said);
        TestSupport::Env env(false, "INSERT INTO Pupils (PupilName) VALUES ('Anna');");
        const QString bad = env.dir() + "/bad.mdb";
        if (fixture == "garbage") {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, '\x17'));
        } else if (fixture == "damaged") {
            TestSupport::makeDatabase(bad, true, "INSERT INTO Pupils (PupilName) VALUES ('Ben');");
            TestSupport::damagePage(bad, "Pupils");
        } else if (fixture == "foreign") {
            TestSupport::makeDatabase(bad, false, "DROP TABLE Hall_of_Fame;");
        }
        const QByteArray before = fileBytes(bad);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Database failure: .*bad.mdb"));
        QVERIFY(!databaseStep([&] { OpenDataFile(bad); }));
        QVERIFY2(TestSupport::message().contains(said), qPrintable(TestSupport::message()));
        if (said == "damaged") QVERIFY(TestSupport::message().contains(bad));
        QCOMPARE(fileBytes(bad), before);

        // The database open before still reads and writes.
        QCOMPARE(DB().path(), env.dbPath());
        QCOMPARE(Pupils::sortedNames(), QStringList({"Anna"}));
        Pupils::add("Cleo");
        QCOMPARE(Pupils::sortedNames(), QStringList({"Anna", "Cleo"}));

        // A good file on the next try replaces it.
        OpenDataFile(env.dbPath());
        QCOMPARE(Pupils::sortedNames(), QStringList({"Anna", "Cleo"}));
    }

    // Damage that appears while the tutor runs: trying again cannot help, so the
    // message says the file is damaged and names it.
    void damageFoundWhileRunningNamesTheFile() {
        TestSupport::Env env(false, "INSERT INTO Pupils (PupilName) VALUES ('Anna');");
        TestSupport::damagePage(env.dbPath(), "Pupils");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Database failure"));
        QVERIFY(!databaseStep([] { Pupils::sortedNames(); }));
        const QString msg = TestSupport::message();
        QVERIFY2(msg.contains("damaged") && msg.contains(env.dbPath()), qPrintable(msg));
        QVERIFY(!msg.contains("try again"));
    }

    // A misspelt field name is our mistake and must not read as an empty value.
    void anUnknownFieldIsRefused_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("on a row") << "Template_id = 3";
        QTest::newRow("no row") << "Template_id = 999";
    }
    void anUnknownFieldIsRefused() {
        QFETCH(QString, where);
        TestSupport::Env env(false, "INSERT INTO templates (Template_id, GameNumber, GameName, "
                                    "dragtype) VALUES (3, 1, 'Tiles', 'Blue');");
        RecordSetPtr rs = RecordSet::open("SELECT * FROM templates WHERE " + where);
        // Known columns answer, whatever the case of their name, row or no row.
        QCOMPARE(rs->field("DRAGTYPE").toString(), rs->eof() ? QString() : QString("Blue"));
        QCOMPARE(rs->field("pic36"), QVariant());
        try {
            rs->field("dragtypes");
            QFAIL("an unknown field was read");
        } catch (const DbError& e) {
            QVERIFY2(QString(e.what()).contains("dragtypes"), e.what());
        }
    }

    void aFailedWriteLeavesNothingHalfDone() {
        TestSupport::Env env;
        QVERIFY_THROWS_EXCEPTION(DbError, DB().transaction([] {
            DB().exec("INSERT INTO Pupils (PupilName) VALUES (?)", {QString("Half")});
            DB().exec("INSERT INTO NoSuchTable VALUES (1)");
        }));
        QCOMPARE(Pupils::all().size(), 0);
    }

    // In a class's folder no tutor may delete the journal, which setup made: a journal
    // that a pupil garbled is passed by and emptied by the next write, never deleted.
    void aGarbledJournalIsPassedByAndKept_data() {
        QTest::addColumn<QByteArray>("garbage");
        QTest::newRow("noise") << QByteArray(3000, '\x5a');
        QTest::newRow("one byte") << QByteArray("x");
        QTest::newRow("nothing") << QByteArray();
    }
    void aGarbledJournalIsPassedByAndKept() {
        QFETCH(QByteArray, garbage);
        TestSupport::Env env(false, "INSERT INTO Pupils (PupilName) VALUES ('Anna');");
        DB().close();
        const QString journal = env.dbPath() + "-journal";
        {
            QFile f(journal);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(garbage);
        }
        OpenDataFile(env.dbPath());
        QCOMPARE(Pupils::sortedNames(), QStringList({"Anna"}));
        Pupils::add("Ben");
        QVERIFY(QFileInfo::exists(journal));
        QCOMPARE(QFileInfo(journal).size(), 0);
        Database other;
        other.open(env.dbPath());
        QCOMPARE(Pupils::sortedNames(), QStringList({"Anna", "Ben"}));
    }

    // A tutor that died in the middle of a write leaves its journal: the next open
    // puts the file back as it was before that write, and empties the journal.
    void aWriteCutShortIsRolledBack() {
        TestSupport::Env env(false, "INSERT INTO Pupils (PupilName) VALUES ('Anna');");
        DB().close();
        const QByteArray path = QFile::encodeName(env.dbPath());
        const pid_t child = fork();
        if (child == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(path.constData(), &db);
            // A small cache spills the changed pages into the file before the commit.
            sqlite3_exec(db,
                         "PRAGMA journal_mode=TRUNCATE; PRAGMA cache_size=2; BEGIN;"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                         "WHERE i < 400) INSERT INTO Pupils (PupilName) "
                         "SELECT printf('%.500c%d', 'x', i) FROM n;",
                         nullptr, nullptr, nullptr);
            _exit(0); // no commit, no close
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        const QString journal = env.dbPath() + "-journal";
        QVERIFY(QFileInfo(journal).size() > 0);
        OpenDataFile(env.dbPath());
        QCOMPARE(Pupils::sortedNames(), QStringList({"Anna"}));
        QVERIFY(QFileInfo::exists(journal));
        QCOMPARE(QFileInfo(journal).size(), 0);
    }

    // SQLite maps the -shm file into memory in WAL mode: one that another account may
    // cut would crash the tutor, so it is refused, by name, as is such a -wal file.
    // The tutor's own (a file of its own in WAL mode) are fine.
    void sideFilesOtherAccountsMayChangeAreRefused_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("others");
        QTest::newRow("-shm, another account's") << "-shm" << true;
        QTest::newRow("-wal, another account's") << "-wal" << true;
        QTest::newRow("-shm, our own") << "-shm" << false;
    }
    void sideFilesOtherAccountsMayChangeAreRefused() {
        QFETCH(QString, suffix);
        QFETCH(bool, others);
        TestSupport::Env env(false, "INSERT INTO Pupils (PupilName) VALUES ('Anna');");
        DB().close();
        const QString side = env.dbPath() + suffix;
        {
            QFile f(side);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(::chmod(QFile::encodeName(side).constData(), 0666) == 0);
        if (others) {
            if (geteuid() != 0) QSKIP("needs root: gives a file to another account");
            const passwd* nobody = getpwnam("nobody");
            QVERIFY(nobody);
            QVERIFY(::chown(QFile::encodeName(side).constData(), nobody->pw_uid, nobody->pw_gid) ==
                    0);
        }
        Database db;
        if (others) {
            try {
                db.open(env.dbPath());
                QFAIL("opened");
            } catch (const DbError& e) {
                QVERIFY2(QString(e.what()).contains(side), e.what());
            }
        } else {
            db.open(env.dbPath());
            QVERIFY(db.isOpen());
        }
    }

    // setup may give the class's data a new file while a tutor has the old one open:
    // what the tutor saves then goes to the file that bears the name.
    void aWriteGoesToTheFileThatNowBearsTheName() {
        TestSupport::Env env(false, "INSERT INTO Pupils (PupilName) VALUES ('Anna');");
        const QString old = env.dir() + "/old.mdb", fresh = env.dir() + "/fresh.mdb";
        QVERIFY(QFile::copy(env.dbPath(), fresh));
        QVERIFY(::link(QFile::encodeName(env.dbPath()), QFile::encodeName(old)) == 0);
        QVERIFY(::rename(QFile::encodeName(fresh), QFile::encodeName(env.dbPath())) == 0);
        Pupils::add("Ben");
        auto namesIn = [](const QString& path) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY,
                            nullptr);
            sqlite3_stmt* st = nullptr;
            QStringList names;
            sqlite3_prepare_v2(db, "SELECT PupilName FROM Pupils ORDER BY 1", -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW)
                names << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
            sqlite3_close(db);
            return names;
        };
        QCOMPARE(namesIn(env.dbPath()), QStringList({"Anna", "Ben"}));
        QCOMPARE(namesIn(old), QStringList({"Anna"}));
    }

    // Another tutor starting reads the whole file, which takes a while with a big hall
    // of fame; a save meanwhile waits at most for a moment of it, so even a short wait
    // for the lock is enough for it. And the other tutor still starts.
    void aSaveDoesNotWaitForAnotherTutorsCheck() {
        TestSupport::Env env(false, "INSERT INTO Pupils (PupilName) VALUES ('Anna');");
        DB().exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                  "1000000) INSERT INTO Hall_of_Fame (Pupil_id, TimeTaken, TheDate, TimeLimit, "
                  "Points, GameID, timeplayed) SELECT 1, '0:42', '2024-05-01', i % 5 * 60, "
                  "i % 101, i % 41, '10:00:00' FROM n");
        const QString path = env.dbPath();
        // The other tutor's process starts with no connection to the file: SQLite
        // would take one shared across the fork, and its locks, for its own.
        DB().close();
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t other = fork();
        if (other == 0) {
            ::close(ready[0]);
            for (;;) {
                Database db;
                try {
                    db.open(path);
                } catch (const DbError&) {
                    continue;
                }
                if (::write(ready[1], "x", 1) != 1) _exit(1); // started
            }
        }
        ::close(ready[1]);
        char c = 0;
        QCOMPARE(::read(ready[0], &c, 1), 1);

        OpenDataFile(path);
        // Far shorter than the other's check of a million results, far longer than
        // the moment a save may wait.
        sqlite3_busy_timeout(DB().handle(), 100);
        int refused = 0;
        for (int i = 0; i < 20; ++i) {
            try {
                Results::save({1, "0:42", QDateTime::currentDateTime(), 60, 30, 7});
            } catch (const DbError& e) {
                qWarning("save %d refused: %s", i, e.what());
                ++refused;
            }
            QThread::msleep(i * 17 % 50); // at another moment of the other's start
        }
        pollfd start{ready[0], POLLIN, 0};
        const bool startedAgain = ::poll(&start, 1, 10000) == 1;
        ::close(ready[0]);
        ::kill(other, SIGKILL);
        ::waitpid(other, nullptr, 0);
        QCOMPARE(refused, 0);
        QVERIFY(startedAgain);
    }

    // Another program holding the file (a pupil's own tool, say) keeps a tutor from
    // starting, and the error says the data is busy, not damaged.
    void aFileHeldByAnotherProgramIsBusy() {
        TestSupport::Env env(false, "INSERT INTO Pupils (PupilName) VALUES ('Anna');");
        Pupils::add("Ben"); // the journal is made
        DB().close();
        sqlite3* holder = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(env.dbPath()).constData(), &holder), SQLITE_OK);
        QCOMPARE(sqlite3_exec(holder, "PRAGMA journal_mode=TRUNCATE; BEGIN EXCLUSIVE", nullptr,
                              nullptr, nullptr),
                 SQLITE_OK);
        Database db;
        try {
            db.open(env.dbPath());
            QFAIL("opened");
        } catch (const DbError& e) {
            QVERIFY2(e.busy() && !e.damaged(), e.what());
            QVERIFY2(QString(e.what()).contains(env.dbPath()), e.what());
        }
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        db.open(env.dbPath());
        QVERIFY(db.isOpen());
    }
};

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
