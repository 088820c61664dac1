// The built program: starting without a usable data.mdb prints a clear message and
// exits with a failure, leaving the file byte for byte as it was. The start
// procedure opens the sound device only once the chooser has been painted.
#include "TestSupport.h"
#include "forms/Forms.h"
#include "forms/StartUp.h"
#include "forms/frmSelectGame.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>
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
        QTest::newRow("WAL file a link") << "wal link"
                                         << "side file " + QString("%1/data.mdb-wal is a link")
                                         << false;
        QTest::newRow("WAL file read-only") << "wal read-only"
                                            << "side file " +
                                                   QString("%1/data.mdb-wal cannot be written")
                                            << true;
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
                    QVERIFY(QFile::setPermissions(data + "-wal", QFileDevice::ReadOwner |
                                                                     QFileDevice::ReadOther));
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
