// The release folder that `make dist` lays out, installed by the real setup program
// into a staged root ($DESTDIR), then used by two pupils' accounts in turn.
#include "data/Database.h"
#include "data/Statement.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Dist = QStringLiteral(TASTORA_DIST_DIR);

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs `program` and returns its exit code (-1 when it did not end in time);
// `uid` >= 0 runs it under that account, as a pupil logged in there would.
int run(const QString& program, const QStringList& args, const QProcessEnvironment& env,
        QByteArray* out = nullptr, int uid = -1, int gid = -1, int waitMs = 120000) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (uid >= 0)
        p.setChildProcessModifier([uid, gid] {
            if (setgroups(0, nullptr) != 0 || setgid(gid_t(gid)) != 0 || setuid(uid_t(uid)) != 0)
                _exit(126);
        });
    p.start(program, args);
    if (!p.waitForFinished(waitMs)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (out) *out = p.readAllStandardOutput() + p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QProcessEnvironment cleanEnv(const QString& home) {
    QProcessEnvironment env;
    env.insert("PATH", "/usr/local/bin:/usr/bin:/bin");
    env.insert("HOME", home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// Accounts made for the test and removed after it, whatever happens.
struct Accounts {
    QStringList names;
    ~Accounts() {
        for (const QString& n : names)
            QProcess::execute("userdel", {n});
    }
    bool add(const QString& name, const QString& home) {
        QStringList args{"-N", "-s", "/usr/sbin/nologin"};
        if (home.isEmpty())
            args << "-M";
        else
            args << "-m"
                 << "-d" << home;
        args << name;
        if (QProcess::execute("useradd", args) != 0) return false;
        names << name;
        return true;
    }
};

} // namespace

class TestInstallEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void releaseFolderListsEveryFile() {
        const QByteArray list = readAll(Dist + "/Setup/FileList.Dat");
        QVERIFY2(!list.isEmpty(), "build/dist has no Setup/FileList.Dat: run make dist");
        QVERIFY(list.endsWith("\r\n"));
        QVERIFY(!list.contains('/'));
        QCOMPARE(list.count('\n'), list.count("\r\n"));
        QStringList listed = QString::fromUtf8(list).split("\r\n", Qt::SkipEmptyParts);
        for (QString& line : listed) {
            QVERIFY2(line.startsWith("Tastora\\"), qPrintable(line));
            line.replace('\\', '/');
        }
        QStringList present;
        QDirIterator it(Dist + "/Tastora", QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            present << QDir(Dist).relativeFilePath(it.next());
        listed.sort();
        present.sort();
        QCOMPARE(listed, present);
        for (const char* needed : {"Tastora/Tastora", "Tastora/data.mdb", "Tastora/Tastora.png",
                                   "Tastora/Sound/Applause.wav"})
            QVERIFY2(present.contains(needed), needed);
        QVERIFY(QFileInfo(Dist + "/setup").isExecutable());
    }

    void desktopEntryValidates() {
        const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
        if (validate.isEmpty())
            QSKIP("desktop-file-validate is missing (scripts/install-deps installs it)");
        QByteArray out;
        QCOMPARE(run(validate, {Dist + "/Setup/Tastora.desktop"},
                     QProcessEnvironment::systemEnvironment(), &out),
                 0);
        QVERIFY2(out.trimmed().isEmpty(), out.constData()); // not even a hint
        const QByteArray entry = readAll(Dist + "/Setup/Tastora.desktop");
        QVERIFY(entry.contains("\nExec=/opt/Brenlow/Tastora/Tastora\n"));
        QVERIFY(entry.contains("\nIcon=/opt/Brenlow/Tastora/Tastora.png\n"));
    }

    // No display and nothing said of one: the text mode, not Qt's abort.
    void setupInstallsIntoAStagedRoot_data() {
        QTest::addColumn<bool>("platformSet");
        QTest::newRow("QT_QPA_PLATFORM=offscreen") << true;
        QTest::newRow("no display, no platform") << false;
    }
    void setupInstallsIntoAStagedRoot() {
        QFETCH(bool, platformSet);
        QTemporaryDir tmp;
        const QString root = tmp.path() + "/root", home = tmp.path() + "/home";
        QProcessEnvironment env = cleanEnv(home);
        if (!platformSet) env.remove("QT_QPA_PLATFORM");
        env.insert("DESTDIR", root);
        QByteArray out;
        QCOMPARE(run(Dist + "/setup", {}, env, &out), 0);
        QVERIFY2(out.contains("Tastora installation is now complete."), out.constData());
        const QString installed = root + "/opt/Brenlow/Tastora";
        QStringList listed = QString::fromUtf8(readAll(Dist + "/Setup/FileList.Dat"))
                                 .split("\r\n", Qt::SkipEmptyParts);
        for (const QString& line : listed) {
            const QString rel = line.section('\\', 1).replace('\\', '/');
            QVERIFY2(QFileInfo::exists(installed + '/' + rel), qPrintable(rel));
        }
        QVERIFY(QFileInfo(installed + "/Tastora").isExecutable());
        QCOMPARE(readAll(home + "/Desktop/Tastora.desktop"),
                 readAll(Dist + "/Setup/Tastora.desktop"));
        QCOMPARE(readAll(home + "/.local/share/applications/Tastora/Tastora.desktop"),
                 readAll(Dist + "/Setup/Tastora.desktop"));
        // Nothing was written outside the staged root and the home.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"home", "root"}));
    }

    // setup knows no argument: each is refused with a usage line, and nothing is
    // installed.
    void unknownArgumentsAreRefused_data() {
        QTest::addColumn<QString>("argument");
        QTest::newRow("--help") << "--help";
        QTest::newRow("--uninstall") << "--uninstall";
        QTest::newRow("a word") << "please";
    }
    void unknownArgumentsAreRefused() {
        QFETCH(QString, argument);
        QTemporaryDir tmp;
        QProcessEnvironment env = cleanEnv(tmp.path() + "/home");
        env.insert("DESTDIR", tmp.path() + "/root");
        QByteArray out;
        QCOMPARE(run(Dist + "/setup", {argument}, env, &out), 2);
        QVERIFY2(out.startsWith("usage: "), out.constData());
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // The release holds setup, Setup/ and the tutor's files, stripped; setup links
    // nothing of sound.
    void releaseShipsWhatRuns() {
        QStringList top =
            QDir(Dist).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        top.sort();
        QCOMPARE(top, (QStringList{"Setup", "Tastora", "setup"}));
        QStringList setupFolder = QDir(Dist + "/Setup").entryList(QDir::Files | QDir::Hidden);
        setupFolder.sort();
        QCOMPARE(setupFolder, (QStringList{"FileList.Dat", "Tastora.desktop"}));
        const QString readelf = QStandardPaths::findExecutable("readelf");
        if (readelf.isEmpty()) QSKIP("readelf (binutils) is missing");
        for (const QString& program : {Dist + "/setup", Dist + "/Tastora/Tastora"}) {
            QByteArray sections;
            QCOMPARE(run(readelf, {"-S", "-W", program}, QProcessEnvironment::systemEnvironment(),
                         &sections),
                     0);
            QVERIFY2(!sections.contains(".debug_info"), qPrintable(program));
        }
        QByteArray needed;
        QCOMPARE(run(readelf, {"-d", "-W", Dist + "/setup"},
                     QProcessEnvironment::systemEnvironment(), &needed),
                 0);
        QVERIFY(needed.contains("libQt6Widgets"));
        for (const char* unused : {"libQt6Multimedia", "libsndfile", "libpulse"})
            QVERIFY2(!needed.contains(unused), unused);
    }

    // After setup, one pupil's account starts the tutor and saves a result; a second
    // account then sees the first pupil and adds its own.
    void twoAccountsShareTheInstalledTutor() {
        if (geteuid() != 0) QSKIP("needs root: makes two pupil accounts with useradd");
        if (QStandardPaths::findExecutable("useradd", {"/usr/sbin", "/sbin"}).isEmpty())
            QSKIP("useradd is missing");
        QTemporaryDir tmp;
        QVERIFY(QFile::setPermissions(tmp.path(), QFile::permissions(tmp.path()) |
                                                      QFileDevice::ExeOther |
                                                      QFileDevice::ReadOther));
        const QString root = tmp.path() + "/root", installed = root + "/opt/Brenlow/Tastora";
        const QString tag = QString::number(getpid());
        Accounts accounts;
        const QString first = "tastora-e2e-a" + tag, second = "tastora-e2e-b" + tag;
        const QString firstHome = tmp.path() + "/home-a";
        QVERIFY(accounts.add(first, firstHome));
        QVERIFY(accounts.add(second, QString()));

        // setup through sudo, by the first account: the shortcuts are that account's.
        QProcessEnvironment env = cleanEnv("/root");
        env.insert("DESTDIR", root);
        env.insert("SUDO_USER", first);
        QByteArray out;
        QCOMPARE(run(Dist + "/setup", {}, env, &out), 0);
        const passwd* a = getpwnam(first.toLocal8Bit().constData());
        QVERIFY(a);
        const uid_t firstUid = a->pw_uid;
        const gid_t firstGid = a->pw_gid;
        for (const QString& shortcut :
             {firstHome + "/Desktop/Tastora.desktop",
              firstHome + "/.local/share/applications/Tastora/Tastora.desktop",
              firstHome + "/.local/share/applications", firstHome + "/.local"}) {
            struct stat st {};
            QVERIFY2(::stat(QFile::encodeName(shortcut).constData(), &st) == 0,
                     qPrintable(shortcut));
            QCOMPARE(st.st_uid, firstUid);
        }

        // A helper run as each account uses the installed tutor's database.
        const QString helper = tmp.path() + "/classuser";
        QVERIFY(QFile::copy(QStringLiteral(TASTORA_CLASS_USER), helper));
        QVERIFY(QFile::setPermissions(helper, QFile::permissions(helper) | QFileDevice::ExeOther |
                                                  QFileDevice::ReadOther));
        const passwd* b = getpwnam(second.toLocal8Bit().constData());
        QVERIFY(b);
        const uid_t secondUid = b->pw_uid;
        const gid_t secondGid = b->pw_gid;
        struct Pupil {
            uid_t uid;
            gid_t gid;
            QString name;
        };
        const QList<Pupil> pupils{{firstUid, firstGid, "Ada " + tag},
                                  {secondUid, secondGid, "Ben " + tag}};
        for (const Pupil& p : pupils) {
            // The installed tutor starts for this account: it opens its database and
            // waits on the chooser (it would have ended at once if it could not).
            QProcess tutor;
            tutor.setProcessEnvironment(cleanEnv(tmp.path()));
            const int uid = int(p.uid), gid = int(p.gid);
            tutor.setChildProcessModifier([uid, gid] {
                if (setgroups(0, nullptr) != 0 || setgid(gid_t(gid)) != 0 ||
                    setuid(uid_t(uid)) != 0)
                    _exit(126);
            });
            tutor.start(installed + "/Tastora", {});
            QVERIFY(tutor.waitForStarted());
            const bool ended = tutor.waitForFinished(3000);
            QVERIFY2(!ended, tutor.readAllStandardError().constData());
            tutor.terminate();
            QVERIFY(tutor.waitForFinished(10000));

            QByteArray said;
            QCOMPARE(run(helper, {installed, p.name}, cleanEnv(tmp.path()), &said, uid, gid), 0);
            QVERIFY2(said.contains(p.name.toUtf8()), said.constData());
            if (p.uid == secondUid)
                QVERIFY2(said.contains(pupils.first().name.toUtf8()), said.constData());
        }

        Database db;
        db.open(installed + "/data.mdb");
        Statement names(db, "SELECT group_concat(PupilName, ',') FROM (SELECT PupilName FROM "
                            "Pupils ORDER BY Pupil_ID)");
        QVERIFY(names.step());
        QCOMPARE(names.value(0).toString(), pupils[0].name + ',' + pupils[1].name);
        Statement results(db, "SELECT count(*) FROM Hall_of_Fame h JOIN Pupils p "
                              "ON p.Pupil_ID = h.Pupil_id WHERE h.Points = 30");
        QVERIFY(results.step());
        QCOMPARE(results.value(0).toInt(), 2);
        db.close();

        // A pupil attacks the class's data: nothing of it can be removed, renamed,
        // replaced or turned into a link, and nothing changes.
        const QStringList attacks{
            "rm -f ClassData/data.mdb",
            "mv ClassData/data.mdb ClassData/mine.mdb",
            "rm -f ClassData/data.mdb-wal",
            "rm -f ClassData/data.mdb-shm",
            "rm -f ClassData/data.mdb-journal",
            "ln -s /etc/shadow ClassData/data.mdb-wal",
            "ln -sf /etc/shadow ClassData/data.mdb-wal",
            "ln -sf /etc/shadow ClassData/data.mdb-shm",
            "ln -sf /etc/shadow ClassData/data.mdb-journal",
            "cp /dev/null ClassData/empty && mv -f ClassData/empty ClassData/data.mdb",
            "mv ClassData ClassData.old",
            "rm -f data.mdb",
            "ln -sf /etc/shadow data.mdb",
        };
        for (const QString& attack : attacks) {
            QByteArray said;
            const int rc = run("/bin/sh", {"-c", "cd '" + installed + "' && " + attack},
                               cleanEnv(tmp.path()), &said, int(firstUid), int(firstGid));
            QVERIFY2(rc != 0, qPrintable(attack));
        }
        for (const char* name : {"data.mdb", "data.mdb-wal", "data.mdb-shm", "data.mdb-journal"}) {
            struct stat st {};
            const QString path = installed + "/ClassData/" + name;
            QVERIFY2(::lstat(QFile::encodeName(path).constData(), &st) == 0, name);
            QVERIFY2(S_ISREG(st.st_mode) && st.st_uid == 0, name);
        }
        QVERIFY(QFileInfo(installed + "/data.mdb").isSymLink());

        // Both accounts still play and save.
        for (const Pupil& p : pupils) {
            QByteArray said;
            QCOMPARE(run(helper, {installed, p.name + " again"}, cleanEnv(tmp.path()), &said,
                         int(p.uid), int(p.gid)),
                     0);
            QVERIFY2(said.contains((p.name + " again").toUtf8()), said.constData());
        }

        // setup again keeps every pupil and result.
        QCOMPARE(run(Dist + "/setup", {}, env, &out), 0);
        QVERIFY2(!out.contains("missing"), out.constData());
        db.open(installed + "/data.mdb");
        Statement again(
            db, "SELECT (SELECT count(*) FROM Pupils), (SELECT count(*) FROM Hall_of_Fame)");
        QVERIFY(again.step());
        QCOMPARE(again.value(0).toInt(), 4);
        QCOMPARE(again.value(1).toInt(), 4);
    }
};

QTEST_GUILESS_MAIN(TestInstallEndToEnd)
#include "tst_install_e2e.moc"
