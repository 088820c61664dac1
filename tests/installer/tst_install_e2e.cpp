// The release folder that `make dist` lays out, installed by the real setup program
// into a staged root ($DESTDIR), then used by two pupils' accounts in turn.
#include "CrashedWrites.h"
#include "FileTree.h"
#include "data/Database.h"
#include "data/Statement.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <grp.h>
#include <pwd.h>
#include <sqlite3.h>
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

struct stat statOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// One class: the release installed by setup into a staged root, and pupils' accounts
// with the helper that uses the class's data as the tutor does.
// A temporary folder that the pupil accounts may enter and read.
bool openToOthers(const QString& dir) {
    return QFile::setPermissions(dir, QFile::permissions(dir) | QFileDevice::ExeOther |
                                          QFileDevice::ReadOther);
}

struct Class {
    QTemporaryDir tmp;
    Accounts accounts;
    struct Pupil {
        int uid = -1, gid = -1;
        QString home;
    };
    QList<Pupil> pupils;
    QString root() const { return tmp.path() + "/root"; }
    QString installed() const { return root() + "/opt/Brenlow/Tastora"; }
    QString classData() const { return installed() + "/ClassData"; }
    QString helper() const { return tmp.path() + "/classuser"; }
    QProcessEnvironment setupEnv() const {
        QProcessEnvironment env = cleanEnv("/root");
        env.insert("DESTDIR", root());
        return env;
    }

    // Installs, and makes `count` accounts. False, with the reason, when it cannot.
    bool make(int count, QString* why) {
        if (!openToOthers(tmp.path())) {
            *why = "cannot open the temporary folder to pupils";
            return false;
        }
        QByteArray out;
        if (run(Dist + "/setup", {}, setupEnv(), &out) != 0) {
            *why = QString::fromUtf8(out);
            return false;
        }
        const QString tag = QString::number(getpid());
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("tastora-cls%1-%2").arg(i).arg(tag);
            const QString home = tmp.path() + "/home-" + QString::number(i);
            if (!accounts.add(name, home)) {
                *why = "useradd failed for " + name;
                return false;
            }
            const passwd* pw = getpwnam(name.toLocal8Bit().constData());
            if (!pw) return false;
            pupils.append({int(pw->pw_uid), int(pw->pw_gid), home});
        }
        if (!QFile::copy(QStringLiteral(TASTORA_CLASS_USER), helper()) ||
            !QFile::setPermissions(helper(), QFile::permissions(helper()) | QFileDevice::ExeOther |
                                                 QFileDevice::ReadOther)) {
            *why = "cannot copy the helper";
            return false;
        }
        return true;
    }

    // Runs a shell command in the installation folder as pupil `i`; its exit status.
    int shell(int i, const QString& command, QByteArray* out = nullptr) const {
        return run("/bin/sh", {"-c", "cd '" + installed() + "' && " + command},
                   cleanEnv(pupils[i].home), out, pupils[i].uid, pupils[i].gid);
    }
    // Pupil `i` plays once and saves a result as `name`; the helper's exit status.
    int save(int i, const QString& name, QByteArray* out = nullptr) const {
        return run(helper(), {installed(), name}, cleanEnv(pupils[i].home), out, pupils[i].uid,
                   pupils[i].gid);
    }
    // A process started as pupil `i`.
    void start(QProcess& p, int i, const QString& program, const QStringList& args) const {
        p.setProcessEnvironment(cleanEnv(pupils[i].home));
        const int uid = pupils[i].uid, gid = pupils[i].gid;
        p.setChildProcessModifier([uid, gid] {
            if (setgroups(0, nullptr) != 0 || setgid(gid_t(gid)) != 0 || setuid(uid_t(uid)) != 0)
                _exit(126);
        });
        p.start(program, args);
    }

    // Results saved by the pupil named `name`, read as root through a connection that
    // changes nothing; -1 when the file fails SQLite's own check.
    int resultsOf(const QString& name) const {
        sqlite3* db = nullptr;
        const QByteArray uri = "file:" + QFile::encodeName(installed() + "/data.mdb") + "?mode=ro";
        int count = -1;
        if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            nullptr) == SQLITE_OK) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_busy_timeout(db, 5000);
            sqlite3_stmt* st = nullptr;
            bool ok = false;
            if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                ok = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
            sqlite3_finalize(st);
            const QByteArray n = name.toUtf8();
            if (ok && sqlite3_prepare_v2(db,
                                         "SELECT count(*) FROM Hall_of_Fame h JOIN Pupils p ON "
                                         "p.Pupil_ID = h.Pupil_id WHERE p.PupilName = ?",
                                         -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, n.constData(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW) count = sqlite3_column_int(st, 0);
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return count;
    }

    // Every name the class's files need is there, a plain file of root's.
    QString namesTaken() const {
        for (const char* name : {"data.mdb", "data.mdb-journal", "data.mdb-wal", "data.mdb-shm"}) {
            const struct stat st = statOf(classData() + '/' + name);
            if (!S_ISREG(st.st_mode) || st.st_uid != 0) return QString::fromLatin1(name);
        }
        return QString();
    }
};

// A class of pupil accounts on a fresh installation, for the test that says it; a
// machine where accounts cannot be made skips that test.
#define CLASS_OF_PUPILS(cls, pupils)                                                               \
    if (geteuid() != 0) QSKIP("needs root: makes pupil accounts with useradd");                    \
    if (QStandardPaths::findExecutable("useradd", {"/usr/sbin", "/sbin"}).isEmpty())               \
        QSKIP("useradd is missing");                                                               \
    Class cls;                                                                                     \
    {                                                                                              \
        QString why;                                                                               \
        QVERIFY2(cls.make(pupils, &why), qPrintable(why));                                         \
    }

// Reads lines from `p` until one starts with `what`.
bool waitForLine(QProcess& p, const QByteArray& what) {
    while (p.state() != QProcess::NotRunning || p.canReadLine()) {
        if (!p.canReadLine() && !p.waitForReadyRead(30000)) return false;
        while (p.canReadLine())
            if (p.readLine().startsWith(what)) return true;
    }
    return false;
}

} // namespace

// A tree that a technician opened to every account, and what a pupil then did in it.
namespace openTree {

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
        QVERIFY(openToOthers(tmp.path()));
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
        QVERIFY(openToOthers(helper));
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
        {
            // (A statement left open would hold its read, and with it every write.)
            Statement names(db, "SELECT group_concat(PupilName, ',') FROM (SELECT PupilName "
                                "FROM Pupils ORDER BY Pupil_ID)");
            QVERIFY(names.step());
            QCOMPARE(names.value(0).toString(), pupils[0].name + ',' + pupils[1].name);
            Statement results(db, "SELECT count(*) FROM Hall_of_Fame h JOIN Pupils p "
                                  "ON p.Pupil_ID = h.Pupil_id WHERE h.Points = 30");
            QVERIFY(results.step());
            QCOMPARE(results.value(0).toInt(), 2);
        }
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
            QVERIFY2(run(helper, {installed, p.name + " again"}, cleanEnv(tmp.path()), &said,
                         int(p.uid), int(p.gid)) == 0,
                     said.constData());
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
        QVERIFY(openToOthers(tmp.path()));
        const QString stage = tmp.path() + "/root";
        QProcessEnvironment env = cleanEnv(tmp.path() + "/home-root");
        env.insert("DESTDIR", stage);
        if (installedBefore) QCOMPARE(run(Dist + "/setup", {}, env), 0);
        QVERIFY(QDir().mkpath(stage + '/' + opened));
        QVERIFY(FileTree::chmodTree(stage + '/' + opened, 0777));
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
        QVERIFY(openToOthers(tmp.path()));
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
        QVERIFY(openToOthers(tmp.path()));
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
        QVERIFY(openToOthers(tmp.path()));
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

    // A pupil cuts or garbles a side file of the class's data while another pupil's
    // tutor is open on the score screen and then saves: that tutor neither crashes nor
    // loses a result, and a tutor started afterwards opens the class's data and finds
    // every result. What the pupil may not do is refused.
    void sideFilesCutOrGarbledWhileAPupilSaves_data() {
        QTest::addColumn<QString>("attack");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("journal garbled")
            << "head -c 5000 /dev/urandom > ClassData/data.mdb-journal" << true;
        QTest::newRow("journal emptied") << "truncate -s 0 ClassData/data.mdb-journal" << true;
        QTest::newRow("journal given a byte") << "printf x > ClassData/data.mdb-journal" << true;
        QTest::newRow("shm emptied") << "truncate -s 0 ClassData/data.mdb-shm" << false;
        QTest::newRow("shm garbled")
            << "head -c 32768 /dev/urandom > ClassData/data.mdb-shm" << false;
        QTest::newRow("wal written")
            << "head -c 5000 /dev/urandom > ClassData/data.mdb-wal" << false;
        QTest::newRow("wal emptied") << "truncate -s 0 ClassData/data.mdb-wal" << false;
        QTest::newRow("file put into WAL mode")
            << "printf '\\002\\002' | dd of=ClassData/data.mdb bs=1 seek=18 conv=notrunc" << true;
    }
    void sideFilesCutOrGarbledWhileAPupilSaves() {
        QFETCH(QString, attack);
        QFETCH(bool, allowed);
        CLASS_OF_PUPILS(cls, 2);
        const QString tag = QString::number(getpid());
        const QString ada = "Ada " + tag, ben = "Ben " + tag;

        QProcess tutor; // the first pupil, on the score screen
        cls.start(tutor, 0, cls.helper(), {cls.installed(), ada, "2"});
        QVERIFY(waitForLine(tutor, "open"));
        tutor.write("\n");
        QVERIFY2(waitForLine(tutor, "saved 1"), tutor.readAllStandardError().constData());

        QByteArray said;
        const int rc = cls.shell(1, attack, &said);
        const QByteArray attacked = said;

        tutor.write("\n");
        const bool saved = waitForLine(tutor, "saved 2");
        tutor.closeWriteChannel();
        tutor.waitForFinished(30000);
        QCOMPARE(tutor.state(), QProcess::NotRunning);
        QVERIFY2(tutor.exitStatus() == QProcess::NormalExit, "the tutor crashed");
        const QByteArray err = tutor.readAllStandardError();
        if (attack.contains("WAL mode")) {
            // The pupil changed the class's file itself: the tutor saves, or says why
            // it cannot, and keeps what it saved before; setup puts the file right.
            QVERIFY2(saved ? tutor.exitCode() == 0
                           : tutor.exitCode() == 1 && err.contains("data.mdb"),
                     err.constData());
            QCOMPARE(cls.resultsOf(ada), saved ? 2 : 1);
            QByteArray out;
            QCOMPARE(run(Dist + "/setup", {}, cls.setupEnv(), &out), 0);
            QVERIFY2(!out.contains("left as it was"), out.constData());
        } else {
            QVERIFY2(saved && tutor.exitCode() == 0, err.constData());
            QCOMPARE(cls.resultsOf(ada), 2);
        }
        // A tutor started now opens the class's data and saves.
        QCOMPARE(cls.save(1, ben, &said), 0);
        QVERIFY2(said.contains(ada.toUtf8()), said.constData());
        QCOMPARE(cls.resultsOf(ben), 1);
        QCOMPARE(cls.namesTaken(), QString());
        // What the pupil may not do was refused.
        QVERIFY2((rc == 0) == allowed, attacked.constData());
    }

    // Pupils garble and empty the journal over and over while another pupil saves one
    // result after another: every save is in data.mdb when the tutor says so.
    void aJournalGarbledOverAndOverLosesNoResult() {
        CLASS_OF_PUPILS(cls, 2);
        const QString ada = "Ada " + QString::number(getpid());
        QProcess pest;
        cls.start(pest, 1, "/bin/sh",
                  {"-c", "cd '" + cls.classData() +
                             "' && while :; do head -c 3000 /dev/urandom "
                             "> data.mdb-journal; truncate -s 0 data.mdb-journal; done"});
        QVERIFY(pest.waitForStarted());
        constexpr int Saves = 25;
        QProcess tutor;
        cls.start(tutor, 0, cls.helper(), {cls.installed(), ada, QString::number(Saves)});
        QVERIFY2(waitForLine(tutor, "open"), tutor.readAllStandardError().constData());
        for (int i = 1; i <= Saves; ++i) {
            tutor.write("\n");
            QVERIFY2(waitForLine(tutor, "saved " + QByteArray::number(i)),
                     tutor.readAllStandardError().constData());
        }
        // Tutors started meanwhile open the class's data and save too.
        QByteArray said;
        for (int i = 0; i < 5; ++i)
            QVERIFY2(cls.save(1, "Ben", &said) == 0, said.constData());
        tutor.closeWriteChannel();
        QVERIFY(tutor.waitForFinished(30000));
        pest.kill();
        pest.waitForFinished();
        QCOMPARE(tutor.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tutor.exitCode(), 0);
        // (A tutor passes by the garbage the pupil left; a reading that may write
        // nothing would take it for a journal to roll back.)
        QCOMPARE(cls.save(1, "Ben", &said), 0);
        QCOMPARE(cls.resultsOf(ada), Saves);
        QCOMPARE(cls.resultsOf("Ben"), 6);
    }

    // A pupil gives the class's data.mdb a second name (a hard link) in their home.
    // setup goes on, gives the class a file of its own and says so; the pupil's name
    // keeps an old copy, and the class keeps every pupil and result.
    void aHardLinkOfTheClassFileDoesNotStopSetup() {
        CLASS_OF_PUPILS(cls, 1);
        const QString ada = "Ada " + QString::number(getpid());
        QByteArray said;
        QCOMPARE(cls.save(0, ada, &said), 0);
        const QString mine = cls.pupils[0].home + "/mine.mdb";
        QCOMPARE(cls.shell(0, "ln ClassData/data.mdb '" + mine + "'", &said), 0);
        QCOMPARE(statOf(cls.classData() + "/data.mdb").st_nlink, nlink_t(2));

        QByteArray out;
        QCOMPARE(run(Dist + "/setup", {}, cls.setupEnv(), &out), 0);
        QVERIFY2(out.contains("had another name"), out.constData());
        QVERIFY2(!out.contains("Remove"), out.constData());
        const struct stat now = statOf(cls.classData() + "/data.mdb");
        QCOMPARE(now.st_nlink, nlink_t(1));
        QCOMPARE(now.st_uid, uid_t(0));
        QCOMPARE(now.st_mode & 07777, 0666u);
        QVERIFY(now.st_ino != statOf(mine).st_ino);
        QCOMPARE(statOf(mine).st_nlink, nlink_t(1));
        QCOMPARE(cls.resultsOf(ada), 1);
        QCOMPARE(cls.save(0, ada, &said), 0);
        QCOMPARE(cls.resultsOf(ada), 2);
        QCOMPARE(cls.namesTaken(), QString());
    }

    // A tutor killed in the middle of a save, and a pupil's second name of the journal
    // it left: setup rolls the half-made change back before the class gets a journal
    // of its own, so no change that no one saved is made permanent.
    void aHalfMadeSaveIsRolledBackThoughTheJournalHasASecondName() {
        CLASS_OF_PUPILS(cls, 1);
        const QString ada = "Ada " + QString::number(getpid());
        QByteArray said;
        QCOMPARE(cls.save(0, ada, &said), 0);
        QVERIFY(CrashedWrites::leaveHalfMadeSave(
            cls.classData() + "/data.mdb", "UPDATE Pupils SET PupilName = 'ZZZ' || PupilName"));
        QVERIFY(readAll(cls.classData() + "/data.mdb").contains("ZZZAda"));
        QCOMPARE(cls.shell(0, "ln ClassData/data.mdb-journal \"$HOME/j\"", &said), 0);

        QByteArray out;
        QCOMPARE(run(Dist + "/setup", {}, cls.setupEnv(), &out), 0);
        QVERIFY2(out.contains("data.mdb-journal had another name"), out.constData());
        QVERIFY(!readAll(cls.classData() + "/data.mdb").contains("ZZZAda"));
        QCOMPARE(cls.save(0, ada, &said), 0);
        QVERIFY2(said.contains(ada.toUtf8()) && !said.contains("ZZZ"), said.constData());
        QCOMPARE(cls.resultsOf(ada), 2);
        QCOMPARE(cls.namesTaken(), QString());
    }

    // A staged root in a folder that only root may enter, as `mktemp -d` makes one:
    // installing there again works, and keeps the class's data.
    void aReinstallIntoAStagedRootInAFolderOnlyRootEnters() {
        if (geteuid() != 0) QSKIP("setup installs only as root");
        QTemporaryDir tmp; // mode 700
        QVERIFY(QFileInfo(tmp.path()).permissions() ==
                (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                 QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser));
        QProcessEnvironment env = cleanEnv(tmp.path() + "/home");
        env.insert("DESTDIR", tmp.path() + "/root");
        QByteArray out;
        QCOMPARE(run(Dist + "/setup", {}, env, &out), 0);
        const QString data = tmp.path() + "/root/opt/Brenlow/Tastora/data.mdb";
        {
            Database db;
            db.open(data);
            db.transaction([&] { db.exec("INSERT INTO Pupils (PupilName) VALUES ('Ada')"); });
        }
        QCOMPARE(run(Dist + "/setup", {}, env, &out), 0);
        QVERIFY2(out.contains("Tastora installation is now complete.") &&
                     !out.contains("left as it was"),
                 out.constData());
        Database db;
        db.open(data);
        Statement ada(db, "SELECT count(*) FROM Pupils WHERE PupilName = 'Ada'");
        QVERIFY(ada.step());
        QCOMPARE(ada.value(0).toInt(), 1);
    }

    // setup killed while it brings the release's content into the class's data (held
    // up there by a tutor's write), and then at one moment after another of a whole
    // run: every name the class's files need is still taken, a pupil's tutor opens
    // the data and saves, and the next run finishes the job.
    void aKilledSetupLeavesEveryNameAndTheNextRunRepairs() {
        CLASS_OF_PUPILS(cls, 1);
        const QString ada = "Ada " + QString::number(getpid());
        QByteArray said;
        QCOMPARE(cls.save(0, ada, &said), 0);

        {
            // A write under way holds setup up in the content upgrade.
            sqlite3* writer = nullptr;
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(cls.classData() + "/data.mdb").constData(),
                                     &writer, SQLITE_OPEN_READWRITE, nullptr),
                     SQLITE_OK);
            QCOMPARE(sqlite3_exec(writer, "PRAGMA journal_mode=TRUNCATE; BEGIN IMMEDIATE", nullptr,
                                  nullptr, nullptr),
                     SQLITE_OK);
            QProcess setup;
            setup.setProcessEnvironment(cls.setupEnv());
            setup.start(Dist + "/setup", {});
            QVERIFY(setup.waitForStarted());
            const QString staged = cls.installed() + "/.release.mdb";
            for (int i = 0;
                 i < 3000 && !QFileInfo::exists(staged) && setup.state() == QProcess::Running; ++i)
                QThread::msleep(5);
            QVERIFY2(QFileInfo::exists(staged), setup.readAll().constData());
            setup.kill();
            QVERIFY(setup.waitForFinished());
            sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(writer);
        }
        QCOMPARE(cls.namesTaken(), QString());
        QCOMPARE(cls.save(0, ada, &said), 0);
        QCOMPARE(cls.resultsOf(ada), 2);

        // Killed at one moment after another, until a run ends by itself.
        bool finished = false;
        for (int delay = 0; delay < 3000 && !finished; delay += 10) {
            QProcess setup;
            setup.setProcessEnvironment(cls.setupEnv());
            setup.start(Dist + "/setup", {});
            QVERIFY(setup.waitForStarted());
            finished = setup.waitForFinished(delay) && setup.exitCode() == 0;
            if (!finished) {
                setup.kill();
                setup.waitForFinished();
            }
            QCOMPARE(cls.namesTaken(), QString());
            QVERIFY2(cls.save(0, ada, &said) == 0, said.constData());
        }
        QVERIFY(finished);
        QByteArray out;
        QCOMPARE(run(Dist + "/setup", {}, cls.setupEnv(), &out), 0);
        QVERIFY2(!out.contains("left as it was") && !out.contains("missing"), out.constData());
        QVERIFY(!QFileInfo::exists(cls.installed() + "/.release.mdb"));
        Database db;
        db.open(cls.installed() + "/data.mdb");
        Statement games(db, "SELECT count(*) FROM templates");
        QVERIFY(games.step());
        QVERIFY(games.value(0).toInt() > 0);
        QVERIFY(cls.resultsOf(ada) > 2);
    }
};

QTEST_GUILESS_MAIN(TestInstallEndToEnd)
#include "tst_install_e2e.moc"
