// The built program: starting without a usable data.mdb prints a clear message and
// exits with a failure, leaving the file byte for byte as it was; a file that another
// program holds is said to be busy within one wait. The start procedure opens the
// sound device only once the chooser has been painted.
#include "TestSupport.h"
#include "forms/Forms.h"
#include "forms/StartUp.h"
#include "forms/frmSelectGame.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A sound output that notes when its device is opened: how many times, and
// whether the chooser had been painted by then.
class OpenWatcher : public TestSupport::RecordingSound {
public:
    void openDevice() override {
        ++opened;
        chooserPaintedFirst = chooserPainted;
    }
    static inline int opened = 0;
    static inline bool chooserPainted = false, chooserPaintedFirst = false;
};

// Notes the chooser's first paint as it is delivered.
class ChooserPaints : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<frmSelectGame*>(watched))
            OpenWatcher::chooserPainted = true;
        return false;
    }
};

// Another program holding the class's file, in a process of its own: `sql` begins a
// transaction that it keeps open until this object goes, then rolls back.
class Holder {
public:
    Holder(const QString& path, const QString& sql) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) qFatal("no pipe");
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            sqlite3* db = nullptr;
            const bool held =
                sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
                sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
            char c = held ? 'y' : 'n';
            if (::write(ready[1], &c, 1) != 1) _exit(1);
            while (::read(release[0], &c, 1) > 0) {
            }
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char c = 'n';
        held_ = ::read(ready[0], &c, 1) == 1 && c == 'y';
        ::close(ready[0]);
    }
    ~Holder() {
        ::close(release_);
        ::waitpid(child_, nullptr, 0);
    }
    bool held() const { return held_; }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool held_ = false;
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

    static QByteArray fileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A database that has been used: a pupil, results, and in WAL mode, as the
    // tutor leaves it.
    static void makeUsedDatabase(const QString& path) {
        TestSupport::makeDatabase(
            path, true,
            "INSERT INTO Pupils (PupilName) VALUES ('Anna'), ('Ben');"
            "INSERT INTO Hall_of_Fame (Pupil_id, TimeTaken, TheDate, TimeLimit, Points, GameID, "
            "timeplayed) VALUES (1, '0:42', '2024-05-01', 60, 30, 7, '10:00:00');");
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

private slots:
    // The chooser is on the screen before the sound server is asked for anything,
    // and the device opens once.
    void soundOpensAfterTheChoosersFirstPaint() {
        TestSupport::Env env;
        ChooserPaints paints;
        qApp->installEventFilter(&paints);
        QVERIFY(Main(std::make_unique<OpenWatcher>()));
        QCOMPARE(OpenWatcher::opened, 0);
        QTRY_COMPARE(OpenWatcher::opened, 1);
        QVERIFY(OpenWatcher::chooserPaintedFirst);
        forms().ifLoaded<frmSelectGame>()->repaint();
        QTest::qWait(50);
        QCOMPARE(OpenWatcher::opened, 1);
        qApp->removeEventFilter(&paints);
    }

    // A pupil's own tool holding the class's file: the tutor says the data is busy,
    // naming the file, after one wait of about 5 s for the whole open, not a wait for
    // each of its steps. A file being written with nothing beside it (the writer keeps
    // its journal in memory, and part of its change is in the file already) is waited
    // for too, never read half-written and called damaged.
    void startingUnderAHeldLockSaysBusyAfterOneWait_data() {
        QTest::addColumn<bool>("journalBeside");
        QTest::addColumn<QString>("sql");
        QTest::newRow("held, journal beside")
            << true << "PRAGMA journal_mode=TRUNCATE; BEGIN EXCLUSIVE;";
        QTest::newRow("a write under way, nothing beside")
            << false
            << "PRAGMA journal_mode=MEMORY; PRAGMA cache_size=2; BEGIN;"
               "UPDATE Pupils SET PupilName = printf('%.900c%d', 'y', Pupil_ID);";
    }
    void startingUnderAHeldLockSaysBusyAfterOneWait() {
        QFETCH(bool, journalBeside);
        QFETCH(QString, sql);
        QTemporaryDir dir;
        const QString program = dir.path() + "/Tastora";
        const QString data = dir.path() + "/data.mdb";
        QVERIFY(QFile::copy(TestSupport::programDir() + "/Tastora", program));
        // Pupils over many pages, so that a change to them all spills some into the file.
        TestSupport::makeDatabase(data, false,
                                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                  "WHERE i < 400) INSERT INTO Pupils (PupilName) "
                                  "SELECT printf('%.500c%d', 'x', i) FROM n;");
        if (journalBeside) {
            QFile journal(data + "-journal");
            QVERIFY(journal.open(QIODevice::WriteOnly));
        }
        Holder holder(data, sql);
        QVERIFY(holder.held());
        QCOMPARE(QFile::exists(data + "-journal"), journalBeside);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        QElapsedTimer took;
        took.start();
        p.start(program, {});
        QVERIFY(p.waitForFinished(20000));
        const qint64 ms = took.elapsed();

        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(err.contains("Tastora cannot start") && err.contains(data) &&
                     err.contains("The data is busy") && !err.contains("damaged"),
                 qPrintable(err));
        // One wait of 5 s; two would be 10.
        QVERIFY2(ms < 7500, qPrintable(QString("took %1 ms").arg(ms)));
    }

    void refusesToStartWithoutAUsableDatabase_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("asAnotherUser"); // file modes bind only users other than root
        QTest::newRow("removed") << "removed"
                                 << "does not exist" << false;
        QTest::newRow("corrupt") << "garbage"
                                 << "not a database" << false;
        QTest::newRow("damaged pupils page") << "Pupils"
                                             << "damaged" << false;
        QTest::newRow("damaged templates page") << "templates"
                                                << "damaged" << false;
        QTest::newRow("damaged hall of fame page") << "Hall_of_Fame"
                                                   << "damaged" << false;
        QTest::newRow("read-only file in WAL mode") << "read-only file"
                                                    << "cannot be written" << true;
        QTest::newRow("read-only folder") << "read-only folder"
                                          << "cannot be written" << true;
        // A side file that a pupil could have put there: named, never followed.
        QTest::newRow("WAL file a link")
            << "wal link"
            << "side file " + QString("%1/data.mdb-wal is a link") << false;
        QTest::newRow("WAL file read-only")
            << "wal read-only"
            << "side file " + QString("%1/data.mdb-wal cannot be written") << true;
    }
    void refusesToStartWithoutAUsableDatabase() {
        QFETCH(QString, fixture);
        QFETCH(QString, reason);
        QFETCH(bool, asAnotherUser);
        QTemporaryDir dir;
        if (reason.contains("%1")) reason = reason.arg(dir.path());
        QStringList runAs;
        if (asAnotherUser && ::geteuid() == 0) {
            const QString setpriv = QStandardPaths::findExecutable("setpriv");
            if (setpriv.isEmpty()) QSKIP("needs setpriv to run as a user other than root");
            runAs = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
        }

        const QString program = dir.path() + "/Tastora";
        const QString data = dir.path() + "/data.mdb";
        QVERIFY(QFile::copy(TestSupport::programDir() + "/Tastora", program));
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner |
                                           QFileDevice::ExeOther | QFileDevice::ReadOther);
        const auto everyone = QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                              QFileDevice::ReadOther | QFileDevice::ExeOwner |
                              QFileDevice::ExeGroup | QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(dir.path(), everyone | QFileDevice::WriteOwner));
        if (fixture == "garbage") {
            QFile f(data);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, '\x17'));
        } else if (fixture != "removed") {
            makeUsedDatabase(data);
            if (fixture == "read-only file") {
                QVERIFY(
                    QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ReadOther));
            } else if (fixture.startsWith("wal ")) {
                const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ReadOther | QFileDevice::WriteOther;
                QVERIFY(QFile::setPermissions(data, all));
                QVERIFY(QFile::setPermissions(dir.path(), everyone | QFileDevice::WriteOwner |
                                                              QFileDevice::WriteOther));
                if (fixture == "wal link") {
                    QVERIFY(QFile::link(dir.path() + "/elsewhere", data + "-wal"));
                } else {
                    QFile wal(data + "-wal");
                    QVERIFY(wal.open(QIODevice::WriteOnly));
                    wal.close();
                    QVERIFY(QFile::setPermissions(data + "-wal",
                                                  QFileDevice::ReadOwner | QFileDevice::ReadOther));
                }
            } else if (fixture == "read-only folder") {
                // The file itself may be written by anyone; its journal cannot be made.
                QVERIFY(QFile::setPermissions(
                    data, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ReadOther | QFileDevice::WriteOther));
                QVERIFY(QFile::setPermissions(dir.path(), everyone));
            } else {
                TestSupport::damagePage(data, fixture);
            }
        }
        const bool exists = QFile::exists(data);
        const QByteArray before = fileBytes(data);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        runAs << program;
        p.start(runAs.takeFirst(), runAs);
        QVERIFY(p.waitForFinished(20000));
        QFile::setPermissions(dir.path(), everyone | QFileDevice::WriteOwner);

        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(err.contains("Tastora cannot start") && err.contains(data) && err.contains(reason),
                 qPrintable(err));
        QCOMPARE(QFile::exists(data), exists);
        QCOMPARE(fileBytes(data), before);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
