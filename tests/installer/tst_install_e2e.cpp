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

// A tree that a technician opened to every account, and what a pupil then did in it.
namespace openTree {

// chmod -R, not through links.
void chmodTree(const QString& path, mode_t mode) {
    ::chmod(QFile::encodeName(path).constData(), mode);
    QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString dir = it.next();
        if (!QFileInfo(dir).isSymLink()) ::chmod(QFile::encodeName(dir).constData(), mode);
    }
}

// Everything below `path`, never through a link: each entry's kind, mode, owner,
// size, time of change and what a link says, one a line.
QStringList snapshot(const QString& path) {
    QStringList lines;
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        struct stat st {};
        ::lstat(QFile::encodeName(entry).constData(), &st);
        lines << QStringLiteral("%1 %2 %3 %4 %5.%6 %7")
                     .arg(entry)
                     .arg(st.st_mode, 0, 8)
                     .arg(st.st_uid)
                     .arg(qint64(st.st_size))
                     .arg(qint64(st.st_mtim.tv_sec))
                     .arg(qint64(st.st_mtim.tv_nsec))
                     .arg(S_ISLNK(st.st_mode) ? QFile::symLinkTarget(entry) : QString());
    }
    lines.sort();
    return lines;
}

// The release folder copied where every account may run it.
bool copyRelease(const QString& to) {
    return QProcess::execute("cp", {"-a", Dist, to}) == 0;
}

// A display number that no X server answers on.
QString unreachableDisplay() {
    const QByteArray sockets = readAll("/proc/net/unix");
    for (int n = 97;; ++n) {
        const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(n);
        if (!QFileInfo::exists(QString::fromLatin1(name)) && !sockets.contains(name + '\n'))
            return ':' + QString::number(n);
    }
}

} // namespace openTree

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
    // After chmod -R 777 of the program's folders (or of a parent before the first
    // installation), a pupil plants links and folders there: setup stops, names
    // them, changes nothing and follows no link.
    void whatAPupilPlantedStopsSetup_data() {
        QTest::addColumn<bool>("installedBefore");
        QTest::addColumn<QString>("opened"); // made 777, below the staged root
        QTest::addColumn<QString>("attack"); // the pupil's, in the staged root
        QTest::addColumn<QString>("named");
        QTest::newRow("ClassData renamed, a link to a root folder in its place")
            << true << "opt/Brenlow"
            << "mv opt/Brenlow/Tastora/ClassData opt/Brenlow/Tastora/ClassData.old && "
               "ln -s VICTIM opt/Brenlow/Tastora/ClassData"
            << "STAGE/opt/Brenlow/Tastora/ClassData is a link";
        QTest::newRow("a first installation, a link to a root folder in its place")
            << false << "opt/Brenlow"
            << "ln -s VICTIM opt/Brenlow/Tastora"
            << "STAGE/opt/Brenlow/Tastora is a link";
        QTest::newRow("a first installation under a 777 parent, a pupil's Brenlow")
            << false << "opt"
            << "mkdir opt/Brenlow && ln -s VICTIM opt/Brenlow/Tastora"
            << "The folder STAGE/opt/Brenlow belongs to another account (PUPIL)";
        QTest::newRow("a pupil's folder under Sound")
            << true << "opt/Brenlow"
            << "mkdir opt/Brenlow/Tastora/Sound/mine && echo x > "
               "opt/Brenlow/Tastora/Sound/mine/a.wav"
            << "The folder STAGE/opt/Brenlow/Tastora/Sound/mine belongs to another account (PUPIL)";
        QTest::newRow("a pupil's plugin folder beside the program")
            << true << "opt/Brenlow"
            << "mkdir opt/Brenlow/Tastora/generic && cp PROBE opt/Brenlow/Tastora/generic/"
            << "The folder STAGE/opt/Brenlow/Tastora/generic belongs to another account (PUPIL)";
        QTest::newRow("a link among the pictures")
            << true << "opt/Brenlow"
            << "ln -s VICTIM/secret opt/Brenlow/Tastora/KeyPictures/Simple/Upper/a.bmp.lnk"
            << "STAGE/opt/Brenlow/Tastora/KeyPictures/Simple/Upper/a.bmp.lnk is a link";
    }
    void whatAPupilPlantedStopsSetup() {
        QFETCH(bool, installedBefore);
        QFETCH(QString, opened);
        QFETCH(QString, attack);
        QFETCH(QString, named);
        if (geteuid() != 0) QSKIP("needs root: makes a pupil account with useradd");
        QTemporaryDir tmp;
        QVERIFY(QFile::setPermissions(tmp.path(), QFile::permissions(tmp.path()) |
                                                      QFileDevice::ExeOther |
                                                      QFileDevice::ReadOther));
        const QString stage = tmp.path() + "/root";
        QProcessEnvironment env = cleanEnv(tmp.path() + "/home-root");
        env.insert("DESTDIR", stage);
        if (installedBefore) QCOMPARE(run(Dist + "/setup", {}, env), 0);
        QVERIFY(QDir().mkpath(stage + '/' + opened));
        openTree::chmodTree(stage + '/' + opened, 0777);
        // Where only root may go, and what a link could make setup change there.
        const QString victim = tmp.path() + "/victim";
        QVERIFY(QDir().mkpath(victim));
        QFile secret(victim + "/secret");
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("root's own");
        secret.close();
        QVERIFY(::chmod(QFile::encodeName(victim).constData(), 0700) == 0);
        const QString probe = tmp.path() + "/libtastoraprobe.so";
        QVERIFY(QFile::copy(QStringLiteral(TASTORA_PROBE_PLUGIN), probe));
        QVERIFY(QFile::setPermissions(probe, QFile::permissions(probe) | QFileDevice::ReadOther));

        Accounts accounts;
        const QString pupil = "tastora-e2e-p" + QString::number(getpid());
        QVERIFY(accounts.add(pupil, QString()));
        const passwd* pw = getpwnam(pupil.toLocal8Bit().constData());
        QVERIFY(pw);
        QString script = attack;
        script.replace("VICTIM", victim).replace("PROBE", probe);
        QByteArray said;
        QCOMPARE(run("/bin/sh", {"-c", "cd '" + stage + "' && " + script}, cleanEnv(tmp.path()),
                     &said, int(pw->pw_uid), int(pw->pw_gid)),
                 0);

        const QStringList before = openTree::snapshot(tmp.path());
        QByteArray out;
        QCOMPARE(run(Dist + "/setup", {}, env, &out), 1);
        named.replace("STAGE", stage).replace("PUPIL", pupil);
        QVERIFY2(out.contains(named.toUtf8()), out.constData());
        QVERIFY2(out.contains("nothing was changed"), out.constData());
        QVERIFY2(!out.contains("complete"), out.constData());
        QCOMPARE(openTree::snapshot(tmp.path()), before);
    }

    // Run without sudo over an installation, setup says to run it with sudo and hands
    // nothing to anyone.
    void withoutSudoSetupSaysSo() {
        if (geteuid() != 0) QSKIP("needs root: makes a pupil account with useradd");
        QTemporaryDir tmp;
        QVERIFY(QFile::setPermissions(tmp.path(), QFile::permissions(tmp.path()) |
                                                      QFileDevice::ExeOther |
                                                      QFileDevice::ReadOther));
        const QString release = tmp.path() + "/release", stage = tmp.path() + "/root";
        QVERIFY(openTree::copyRelease(release));
        QProcessEnvironment env = cleanEnv(tmp.path() + "/home-root");
        env.insert("DESTDIR", stage);
        QCOMPARE(run(release + "/setup", {}, env), 0);
        Accounts accounts;
        const QString teacher = "tastora-e2e-t" + QString::number(getpid());
        QVERIFY(accounts.add(teacher, tmp.path() + "/home-t"));
        const passwd* pw = getpwnam(teacher.toLocal8Bit().constData());
        QVERIFY(pw);
        const QStringList before = openTree::snapshot(stage);
        QProcessEnvironment own = cleanEnv(tmp.path() + "/home-t");
        own.insert("DESTDIR", stage);
        QByteArray out;
        QCOMPARE(run(release + "/setup", {}, own, &out, int(pw->pw_uid), int(pw->pw_gid)), 1);
        QVERIFY2(out.contains(("sudo " + release + "/setup").toUtf8()), out.constData());
        QVERIFY2(!out.contains("Give it to"), out.constData());
        QVERIFY2(!out.contains(teacher.toUtf8()), out.constData());
        QCOMPARE(openTree::snapshot(stage), before);
    }

    // No display, or one that cannot be reached: setup works in the terminal, and the
    // terminal shows setup's own lines only, none of Qt's.
    void theTerminalShowsOnlySetupsOwnLines_data() {
        QTest::addColumn<bool>("display");
        QTest::newRow("no display") << false;
        QTest::newRow("a display that cannot be reached") << true;
    }
    void theTerminalShowsOnlySetupsOwnLines() {
        QFETCH(bool, display);
        QTemporaryDir tmp;
        QProcessEnvironment env = cleanEnv(tmp.path() + "/home");
        env.remove("QT_QPA_PLATFORM");
        if (display) env.insert("DISPLAY", openTree::unreachableDisplay());
        env.insert("DESTDIR", tmp.path() + "/root");
        QByteArray out;
        QCOMPARE(run(Dist + "/setup", {}, env, &out), 0);
        QCOMPARE(out, QByteArray("Tastora installation is now complete.\n"));
        QVERIFY(QFileInfo(tmp.path() + "/root/opt/Brenlow/Tastora/Tastora").isExecutable());
    }

    // Every account's applications menu shows the tutor: the entry is in the system
    // applications folder for local software too, valid, and replaced by a reinstall.
    void everyAccountsMenuHasTheEntry() {
        QTemporaryDir tmp;
        // Run as root, setup upgrades the class's file again as an account of no rights.
        QVERIFY(QFile::setPermissions(tmp.path(), QFile::permissions(tmp.path()) |
                                                      QFileDevice::ExeOther |
                                                      QFileDevice::ReadOther));
        QProcessEnvironment env = cleanEnv(tmp.path() + "/home");
        env.insert("DESTDIR", tmp.path() + "/root");
        const QString entry =
            tmp.path() + "/root/usr/local/share/applications/Tastora/Tastora.desktop";
        for (int run_ = 1; run_ <= 2; ++run_) {
            QByteArray said;
            QVERIFY2(run(Dist + "/setup", {}, env, &said) == 0, said.constData());
            QCOMPARE(readAll(entry), readAll(Dist + "/Setup/Tastora.desktop"));
            QVERIFY(QFileInfo(entry).permissions() & QFileDevice::ReadOther);
            QFile older(entry);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("[Desktop Entry]\nName=an older release\n");
        }
        QCOMPARE(readAll(tmp.path() + "/home/.local/share/applications/Tastora/Tastora.desktop"),
                 readAll(Dist + "/Setup/Tastora.desktop"));
        QCOMPARE(run(Dist + "/setup", {}, env), 0);
        const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
        if (validate.isEmpty())
            QSKIP("desktop-file-validate is missing (scripts/install-deps installs it)");
        QByteArray out;
        QCOMPARE(run(validate, {entry}, QProcessEnvironment::systemEnvironment(), &out), 0);
        QVERIFY2(out.trimmed().isEmpty(), out.constData());
    }

    // A plugin folder beside the program is not read, by the tutor a pupil starts nor
    // by setup: only Qt's own plugin folder is. The account's own QT_PLUGIN_PATH is
    // its own choice and still counts, which shows that the plugin would be loaded
    // were it looked for.
    void aPluginFolderBesideTheProgramIsNotRead_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("the tutor, started by a pupil") << "Tastora";
        QTest::newRow("setup") << "setup";
    }
    void aPluginFolderBesideTheProgramIsNotRead() {
        QFETCH(QString, program);
        QTemporaryDir tmp;
        QVERIFY(QFile::setPermissions(tmp.path(), QFile::permissions(tmp.path()) |
                                                      QFileDevice::ExeOther |
                                                      QFileDevice::ReadOther));
        const QString release = tmp.path() + "/release", stage = tmp.path() + "/root";
        QVERIFY(openTree::copyRelease(release));
        QProcessEnvironment env = cleanEnv(tmp.path() + "/home-root");
        env.insert("DESTDIR", stage);
        const QString installed = stage + "/opt/Brenlow/Tastora";
        QString folder = release;
        int uid = -1, gid = -1;
        Accounts accounts;
        if (program == "Tastora") {
            QCOMPARE(run(release + "/setup", {}, env), 0);
            folder = installed;
            // Without its database the tutor ends once its window system is up.
            QVERIFY(QFile::rename(installed + "/data.mdb", installed + "/data.mdb.away"));
            if (geteuid() == 0) {
                const QString pupil = "tastora-e2e-q" + QString::number(getpid());
                QVERIFY(accounts.add(pupil, QString()));
                const passwd* pw = getpwnam(pupil.toLocal8Bit().constData());
                QVERIFY(pw);
                uid = int(pw->pw_uid);
                gid = int(pw->pw_gid);
            }
        }
        QVERIFY(QDir().mkpath(folder + "/generic"));
        QVERIFY(QFile::copy(QStringLiteral(TASTORA_PROBE_PLUGIN),
                            folder + "/generic/libtastoraprobe.so"));
        QFile::setPermissions(folder + "/generic/libtastoraprobe.so",
                              QFile::permissions(folder + "/generic/libtastoraprobe.so") |
                                  QFileDevice::ReadOther);
        const QString marks = tmp.path() + "/marks";
        QVERIFY(QDir().mkpath(marks));
        QVERIFY(::chmod(QFile::encodeName(marks).constData(), 01777) == 0);

        // The same plugin in a folder of the account's own choosing.
        const QString own = tmp.path() + "/own";
        QVERIFY(QDir().mkpath(own + "/generic"));
        QVERIFY(QFile::copy(folder + "/generic/libtastoraprobe.so",
                            own + "/generic/libtastoraprobe.so"));

        for (const bool ownSetting : {false, true}) {
            QProcessEnvironment use = program == "Tastora" ? cleanEnv(tmp.path()) : env;
            use.insert("QT_QPA_GENERIC_PLUGINS", "tastoraprobe");
            const QString marker = marks + (ownSetting ? "/own" : "/beside");
            use.insert("TASTORA_PROBE_MARKER", marker);
            if (ownSetting) use.insert("QT_PLUGIN_PATH", own);
            QByteArray out;
            const int rc = run(folder + '/' + program, {}, use, &out, uid, gid);
            if (program == "Tastora") {
                QCOMPARE(rc, 1);
                QVERIFY2(out.contains("Tastora cannot start"), out.constData());
            } else {
                QCOMPARE(rc, 0);
            }
            if (ownSetting)
                QVERIFY2(readAll(marker).contains("loaded"), out.constData());
            else
                QVERIFY2(!QFileInfo::exists(marker), readAll(marker).constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestInstallEndToEnd)
#include "tst_install_e2e.moc"
