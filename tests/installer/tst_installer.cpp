// The install core on temporary folders: a release folder with its list, an
// installation folder, and a home with its desktop and applications folders.
#include "ClassData.h"
#include "CrashedWrites.h"
#include "FileTree.h"
#include "Identity.h"
#include "Installer.h"
#include "SafeFolder.h"
#include "TestSupport.h"
#include "UserFolders.h"
#include "data/Database.h"
#include "data/Statement.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every path is derived from the one temporary folder, so each test gets a fresh release, staged
// root and home. The fixture holds no other state, and QTemporaryDir removes the whole tree when
// the fixture is destroyed.
struct Fixture {
    QTemporaryDir tmp;
    QString release() const { return tmp.path() + "/release"; }
    // The installation folder sits under a "root" folder inside the temporary one. That way tests
    // can plant links, modes and owners on the folders above it (opt and its child) without
    // touching the real file system.
    QString install() const { return tmp.path() + "/root/opt/Brenlow/Tastora"; }
    // Desktop and applications folders of a home inside the temporary folder. They are handed to
    // every installer through setShortcutFolders, so shortcuts never reach the real account's
    // home.
    QString desktop() const { return tmp.path() + "/home/Desktop"; }
    QString apps() const { return tmp.path() + "/home/.local/share/applications"; }

    // Both release subfolders exist before any test writes into them. A test that writes no list,
    // such as missingListIsNamed, still has a release folder to be refused.
    Fixture() {
        QDir().mkpath(release() + "/Setup");
        QDir().mkpath(release() + "/Tastora");
        // Run as root, setup upgrades the class's file as an account with no rights
        // here but those every account has.
        QFile::setPermissions(tmp.path(), QFile::permissions(tmp.path()) | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
    }

    // Writes one file into the release, making its parent folders first. The path is relative to
    // the release folder and uses slashes. A failed QVERIFY here returns only from this helper:
    // the test that called it goes on and fails later on the missing file.
    void write(const QString& relative, const QByteArray& bytes, bool program = false) const {
        const QString path = release() + '/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // Program files get the execute bit for owner and group. keepsTheExecuteBit checks that
        // this bit, and only where it is set, reaches the installed copy.
        if (program)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup);
    }
    // Every list comes with a shortcut whose Exec line points at the real installation path. Tests
    // of a missing shortcut remove it afterwards instead of skipping this call.
    void list(const QByteArray& text) const {
        write("Setup/FileList.Dat", text);
        write("Setup/Tastora.desktop", "[Desktop Entry]\nType=Application\nName=Tastora\n"
                                       "Exec=/opt/Brenlow/Tastora/Tastora\n");
    }
    // An installer for this fixture's release and installation folder, with its shortcuts sent to
    // the temporary home. Tests that need other shortcut folders or a system applications folder
    // build on this or construct their own.
    Installer installer() const {
        Installer i(release(), install());
        i.setShortcutFolders(desktop(), apps());
        return i;
    }
    // The load, then the activation, as the window runs them.
    Installer::Outcome run(QList<Installer::Step>* steps = nullptr) const {
        // makeInstallFolder must come before install: the window calls them in this order, and
        // several tests plant links between the two calls to see what install alone does.
        Installer i = installer();
        i.makeInstallFolder();
        // Each progress step is appended in the order install reports it. With no list given, the
        // steps are dropped. A failure inside install comes out as an InstallError, not as an
        // Outcome.
        return i.install([&](const Installer::Step& s) {
            if (steps) steps->append(s);
        });
    }
    // A file that cannot be opened reads as "<missing>" rather than as empty bytes. A comparison
    // against the expected content then fails with a readable value, and an empty installed file
    // stays distinguishable from an absent one.
    QByteArray installed(const QString& relative) const {
        QFile f(install() + '/' + relative);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Every file under the installation folder, relative, sorted.
    QStringList installedFiles() const {
        QStringList all;
        QDir root(install());
        // Recurses only into real folders. A link to a folder is listed as an entry and not
        // entered, so the listing never leaves the installation folder through a planted link.
        // Hidden names are included so that temporary dot files show up.
        std::function<void(const QString&)> walk = [&](const QString& dir) {
            for (const QFileInfo& fi :
                 QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
                if (fi.isDir() && !fi.isSymLink())
                    walk(fi.filePath());
                else
                    all << root.relativeFilePath(fi.filePath());
            }
        };
        walk(install());
        // Sorted, so a comparison does not depend on the order the file system returns entries in.
        all.sort();
        return all;
    }
};

// Runs a full installation and returns the InstallError message. If nothing is thrown it returns
// an empty string, so a test expecting a message fails its contains check instead of passing by
// accident.
QString failureOf(const Fixture& fx) {
    try {
        fx.run();
    } catch (const InstallError& e) {
        return e.message();
    }
    return {};
}

// lstat describes a link itself, never what it leads to, which the link tests rely on. When the
// call fails the zeroed struct comes back, so an absent file reads as mode 0, size 0 and owner 0.
struct stat statOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Like installed, but for any absolute path, such as the class file in ClassData or a file outside
// the installation.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Returns the first column of the first row, or -1 when the query yields no row. A count that
// found nothing is therefore 0, and a failed step is -1.
int countRows(Database& db, const QString& sql) {
    Statement st(db, sql);
    return st.step() ? st.value(0).toInt() : -1;
}

} // namespace

// Each slot builds its own Fixture, so no test sees another's files. The *_data slots supply rows,
// and QTest runs the matching test once per row.
class TestInstaller : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a list and the percent label expected for each file, in order. Blank lines
    // and any of the three line endings must neither add steps nor change the total they are
    // divided by.
    void progressPerFile_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("percents");
        QTest::addColumn<float>("lastWidth");
        // Eight entries among blank lines give eight steps. The labels round halves to even: 1/8 =
        // 12.5 shows as "12%", 3/8 = 37.5 as "38%", 5/8 = 62.5 as "62%" and 7/8 = 87.5 as "88%".
        QTest::newRow("eight files, empty lines between")
            << QByteArray("\r\nT\\1\r\nT\\2\r\n\r\nT\\3\r\nT\\4\r\nT\\5\r\n\r\n\r\nT\\6\r\nT\\7\r\n"
                          "T\\8\r\n\r\n")
            << QStringList{"12%", "25%", "38%", "50%", "62%", "75%", "88%", "100%"} << 7710.0f;
        // With three entries, 1/3 = 33.3 shows as "33%" and 2/3 = 66.7 as "67%".
        QTest::newRow("three files, LF only")
            << QByteArray("T\\1\nT\\2\nT\\3\n") << QStringList{"33%", "67%", "100%"} << 7710.0f;
        // CR alone also ends an entry, and the last entry counts even with no line ending after
        // it.
        QTest::newRow("five files, CR only")
            << QByteArray("T\\1\rT\\2\rT\\3\rT\\4\rT\\5")
            << QStringList{"20%", "40%", "60%", "80%", "100%"} << 7710.0f;
    }
    // The release always holds eight files. Only the ones the list names are copied, so the number
    // of steps comes from the list, never from the release folder.
    void progressPerFile() {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, percents);
        QFETCH(float, lastWidth);
        Fixture fx;
        fx.list(list);
        // Backslashes in the list become slashes in the release: "T\1" is read from release/T/1.
        for (int i = 1; i <= 8; ++i)
            fx.write(QStringLiteral("T/%1").arg(i), QByteArray::number(i));
        QList<Installer::Step> steps;
        fx.run(&steps);
        QStringList shown;
        for (const auto& s : steps)
            shown << s.percent;
        QCOMPARE(shown, percents);
        // The last step's bar width is the same value for three, five and eight files, so the
        // width is not a per-file increment multiplied out.
        QCOMPARE(steps.last().barWidth, lastWidth);
        // count on the last step equals the number of labels, one per non-empty list line.
        QCOMPARE(steps.last().count, int(percents.size()));
        // A step names its file as the list line is written, backslashes and all, not as a path on
        // disk.
        QCOMPARE(steps.first().path, QStringLiteral("T\\1"));
    }

    // The list's first folder is dropped when placing a file, and each folder below it is made top
    // first. foldersMade is relative to the installation folder.
    void placesFilesAndFolders_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("installedAs");
        QTest::addColumn<QStringList>("foldersMade"); // under the installation folder, in order
        // The three deeper folders are recorded parent before child, and each appears once.
        QTest::newRow("nested folders, top first")
            << "Tastora\\KeyPictures\\Simple\\Upper\\A.bmp"
            << "KeyPictures/Simple/Upper/A.bmp"
            << QStringList{"KeyPictures", "KeyPictures/Simple", "KeyPictures/Simple/Upper"};
        // A line with no backslash is placed at the top of the installation folder as it stands,
        // and no folder is made for it.
        QTest::newRow("no backslash: at the top, no folder") << "readme.txt"
                                                             << "readme.txt" << QStringList{};
        // A line of only the first folder and a name puts that name at the top, again with no
        // folder made.
        QTest::newRow("first folder only") << "Tastora\\Tastora"
                                           << "Tastora" << QStringList{};
    }
    // madeFolders grows in the order folders are made, so its tail after makeInstallFolder is
    // exactly what install added.
    void placesFilesAndFolders() {
        QFETCH(QString, line);
        QFETCH(QString, installedAs);
        QFETCH(QStringList, foldersMade);
        Fixture fx;
        // The list holds the one line, ending in CRLF.
        fx.list(line.toUtf8() + "\r\n");
        // The release copy mirrors the list line with slashes, so every row finds its source file.
        fx.write(QString(line).replace('\\', '/'), "content");
        Installer i = fx.installer();
        i.makeInstallFolder();
        // Counted after makeInstallFolder, so the folders leading to the installation folder are
        // left out of the comparison.
        const qsizetype before = i.madeFolders().size();
        i.install();
        QCOMPARE(fx.installed(installedAs), QByteArray("content"));
        // Only the folders install made. The filter below then drops those outside the
        // installation folder, namely the shortcut folders in the temporary home.
        QStringList made = i.madeFolders().mid(before);
        // The shortcut folders come after the list's.
        made.erase(std::remove_if(made.begin(), made.end(),
                                  [&](const QString& f) { return !f.startsWith(fx.install()); }),
                   made.end());
        for (QString& f : made)
            f = QDir(fx.install()).relativeFilePath(f);
        QCOMPARE(made, foldersMade);
    }

    // The execute bit follows the release file: set on the program, absent on the sound.
    void keepsTheExecuteBit() {
        Fixture fx;
        fx.list("Tastora\\Tastora\r\nTastora\\Sound\\ding.wav\r\n");
        fx.write("Tastora/Tastora", "#!/bin/sh\n", true);
        fx.write("Tastora/Sound/ding.wav", "RIFF");
        fx.run();
        // Only the release file written with the program flag comes out executable.
        QVERIFY(QFileInfo(fx.install() + "/Tastora").isExecutable());
        QVERIFY(!QFileInfo(fx.install() + "/Sound/ding.wav").isExecutable());
        // Pupils' accounts read everything.
        QVERIFY(QFileInfo(fx.install() + "/Sound/ding.wav").permissions() & QFileDevice::ReadOther);
    }

    // A second run replaces program files but merges the class's rows into the new release
    // database. Pupils and results stay, the release's new and changed rows arrive, and row ids
    // continue where the class left off.
    void secondRunOverwritesAndKeepsTheClass() {
        Fixture fx;
        fx.list("Tastora\\Tastora\r\nTastora\\data.mdb\r\nTastora\\KeyPictures\\a.bmp\r\n");
        fx.write("Tastora/Tastora", "program 1", true);
        fx.write("Tastora/KeyPictures/a.bmp", "picture 1");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        // The first run installs the release database as the class's database.
        fx.run();

        // The class at work: two pupils (one deleted before), a result.
        {
            // Opened through the installation folder's data.mdb, the path a tutor uses, which
            // leads into ClassData.
            Database db;
            db.open(fx.install() + "/data.mdb");
            db.transaction([&] {
                // Pupil ids 3 and 9 leave gaps. The test therefore shows whether ids are kept as
                // they stand, rather than renumbered, across the upgrade.
                db.exec("INSERT INTO Pupils (Pupil_ID, PupilName) VALUES (3, 'Ada'), (9, 'Ben')");
                db.exec("INSERT INTO Hall_of_Fame (Result_id, Pupil_id, TimeTaken, TheDate, "
                        "TimeLimit, Points, GameID, timeplayed) VALUES "
                        "(5, 9, '0:42', '2026-12-01', 60, 30, 7, '10:00:00')");
            });
        }
        // The next release: new program and picture, one game more, one game renamed.
        fx.write("Tastora/Tastora", "program 2", true);
        fx.write("Tastora/KeyPictures/a.bmp", "picture 2");
        {
            // The release database is changed in place, standing for the next release's file.
            Database rel;
            rel.open(fx.release() + "/Tastora/data.mdb");
            rel.transaction([&] {
                rel.exec("UPDATE templates SET GameName = 'Renamed' WHERE Template_id = 7");
                rel.exec("INSERT INTO templates (Template_id, GameNumber, GameName) "
                         "VALUES (200, 99, 'New game')");
                rel.exec(
                    "INSERT INTO Words_Keystage1 (word, id, \"end\") VALUES ('zzyzx', 999, 'yx')");
            });
        }
        // No problem may be reported: every change in the release must be taken up without
        // conflict.
        const Installer::Outcome second = fx.run();
        QVERIFY2(second.problems.isEmpty(), qPrintable(second.problems.join('\n')));
        QCOMPARE(fx.installed("Tastora"), QByteArray("program 2"));
        QCOMPARE(fx.installed("KeyPictures/a.bmp"), QByteArray("picture 2"));

        Database db;
        db.open(fx.install() + "/data.mdb");
        // group_concat yields one string, so both pupils and their ids are checked in a single
        // comparison.
        Statement pupils(db, "SELECT group_concat(Pupil_ID || ':' || PupilName, ',') FROM Pupils");
        QVERIFY(pupils.step());
        QCOMPARE(pupils.value(0).toString(), QStringLiteral("3:Ada,9:Ben"));
        // The result row must survive with its pupil link and points unchanged.
        QCOMPARE(countRows(db, "SELECT count(*) FROM Hall_of_Fame WHERE Result_id = 5 AND "
                               "Pupil_id = 9 AND Points = 30"),
                 1);
        // The release's new template, renamed game and new word all reach the class file, while
        // the class's own rows stay.
        QCOMPARE(countRows(db, "SELECT count(*) FROM templates WHERE Template_id = 200"), 1);
        QCOMPARE(countRows(db, "SELECT count(*) FROM templates WHERE GameName = 'Renamed'"), 1);
        QCOMPARE(countRows(db, "SELECT count(*) FROM Words_Keystage1 WHERE word = 'zzyzx'"), 1);
        // A new pupil after the upgrade takes a fresh id.
        db.transaction([&] { db.exec("INSERT INTO Pupils (PupilName) VALUES ('Cy')"); });
        // The largest pupil id before was 9, so the next one is 10. An upgrade that lost the
        // class's id sequence would give a different number.
        QCOMPARE(db.lastInsertId(), 10);
    }

    // Every account writes the class's database: it lives in a folder all may write,
    // and the program folder's data.mdb leads there.
    void classDatabaseIsSharedAndTheProgramFolderIsNot() {
        // Checks the layout after one install: data.mdb is a link into ClassData, the shared file
        // and folder are readable and writable by group and others, and the installation folder is
        // not writable by others.
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\n");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        fx.run();
        const QFileInfo link(fx.install() + "/data.mdb");
        // The program folder holds only a link, so no account needs write access to the program
        // folder.
        QVERIFY(link.isSymLink());
        QCOMPARE(QFile::symLinkTarget(link.filePath()), fx.install() + "/ClassData/data.mdb");
        const auto all = QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup |
                         QFileDevice::WriteGroup;
        // The mask keeps just the four group and other read/write bits, and all four must be set.
        QCOMPARE(QFileInfo(fx.install() + "/ClassData/data.mdb").permissions() & all, all);
        QCOMPARE(QFileInfo(fx.install() + "/ClassData").permissions() & all, all);
        // Masking with WriteOther must give no flags at all.
        QCOMPARE(QFileInfo(fx.install()).permissions() & QFileDevice::WriteOther,
                 QFileDevice::Permissions());
    }

    // ClassData is every account's: a link left there never makes setup write
    // elsewhere.
    void linksInClassDataAreNotFollowed_data() {
        // classHasData runs a first install, so the side files exist before the link is planted.
        // linkName is the name replaced by a link. reported is whether that name yields exactly
        // one problem.
        QTest::addColumn<bool>("classHasData");
        QTest::addColumn<QString>("linkName");
        QTest::addColumn<bool>("reported");
        // Temporary names are not reported. Per the test, a link there neither stops the run nor
        // is written through.
        QTest::newRow("first install, the copy's temporary name")
            << false << ".data.mdb.new" << false;
        // A link in place of the class file itself is reported, even on a first install.
        QTest::newRow("the class file itself") << false << "data.mdb" << true;
        QTest::newRow("its WAL file") << true << "data.mdb-wal" << true;
        QTest::newRow("its shared-memory file") << true << "data.mdb-shm" << true;
        // The staged release's name is not reported either, and the victim stays untouched.
        QTest::newRow("the staged release") << true << ".release.mdb" << false;
    }
    // Plants a link in ClassData that leads to a file only root may write, then checks that the
    // run reports at most one problem and that the file keeps its content and mode.
    void linksInClassDataAreNotFollowed() {
        QFETCH(bool, classHasData);
        QFETCH(QString, linkName);
        QFETCH(bool, reported);
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\n");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        // With no first run, ClassData holds only what the test makes.
        if (classHasData) fx.run();
        const QString victim = fx.tmp.path() + "/victim";
        {
            QFile v(victim);
            QVERIFY(v.open(QIODevice::WriteOnly));
            v.write("root's own");
        }
        // Mode 0600: only its owner may read or write it, so any change would have to come through
        // setup following the link.
        QFile::setPermissions(victim, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QDir().mkpath(fx.install() + "/ClassData");
        QFile::remove(fx.install() + "/ClassData/" + linkName); // root may; no pupil can
        // QFile::link makes a symbolic link; setup must not open the victim through it.
        QVERIFY(QFile::link(victim, fx.install() + "/ClassData/" + linkName));
        const Installer::Outcome out = fx.run();
        // Exactly one problem for the class's own names, none for the temporary names.
        QCOMPARE(out.problems.size(), reported ? 1 : 0);
        QFile v(victim);
        QVERIFY(v.open(QIODevice::ReadOnly));
        // Neither the content nor the others' write bit of the victim may change.
        QCOMPARE(v.readAll(), QByteArray("root's own"));
        QCOMPARE(QFileInfo(victim).permissions() & QFileDevice::WriteOther,
                 QFileDevice::Permissions());
    }

    // No account but setup's may remove, rename or replace the class's files: a sticky
    // folder, and every file SQLite uses there made by setup before any pupil can.
    void classFilesAreSetupsOwn() {
        // Two runs, a first install and a reinstall, must each leave the same owners, modes and
        // sizes. Neither run may produce a problem or a note.
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\n");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        // The second run starts from the first run's files, so any state a run leaves that breaks
        // the next one shows up here.
        for (int run = 1; run <= 2; ++run) {
            const Installer::Outcome out = fx.run();
            QVERIFY2(out.problems.isEmpty(), qPrintable(out.problems.join('\n')));
            QVERIFY2(out.notes.isEmpty(), qPrintable(out.notes.join('\n')));
            const QString shared = fx.install() + "/ClassData/data.mdb";
            // 01777 is read, write and enter for everyone, plus the sticky bit, so only a file's
            // owner may remove or rename it there.
            QCOMPARE(statOf(fx.install() + "/ClassData").st_mode & 07777, 01777u);
            // The journal every account writes; the write-ahead files' names, which
            // no pupil may write.
            for (const auto& [suffix, mode] :
                 {std::pair{"", 0666u}, std::pair{"-wal", 0644u}, std::pair{"-shm", 0644u},
                  std::pair{"-journal", 0666u}}) {
                // Each side file must exist as a regular file owned by setup's effective user. The
                // main file and journal are 0666, so every account writes them; the WAL and
                // shared-memory files are 0644, so only the owner writes them.
                const struct stat st = statOf(shared + suffix);
                QVERIFY2(S_ISREG(st.st_mode), suffix);
                QCOMPARE(st.st_mode & 07777, mode);
                QCOMPARE(st.st_uid, geteuid());
                // Side files are present but empty; the main file, with the empty suffix, is
                // skipped.
                if (*suffix) QCOMPARE(st.st_size, 0);
            }
            // Byte 18 of an SQLite header is the file's write version: 1 for the legacy rollback
            // journal, 2 for WAL.
            QCOMPARE(bytesOf(shared).at(18), char(1)); // a rollback journal, not WAL
        }
        // Nothing of setup's own is left anywhere.
        QCOMPARE(QDir(fx.install() + "/ClassData")
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"data.mdb", "data.mdb-journal", "data.mdb-shm", "data.mdb-wal"}));
        // The regular expression matches entries whose relative path starts with a dot, which at
        // the top level covers every temporary dot name.
        QCOMPARE(fx.installedFiles().filter(QRegularExpression("^\\.")), QStringList());
        // The tutor opens it as it stands.
        Database db;
        // Opened through the link in the program folder, as a tutor would open it.
        db.open(fx.install() + "/data.mdb");
        // A non-empty templates table shows the release's content arrived.
        QCOMPARE(countRows(db, "SELECT count(*) FROM templates") > 0, true);
    }

    // A class file that an older release kept in WAL mode, its newest pages still in
    // the write-ahead file that every account could write, is brought to the rollback
    // journal with every page, and its write-ahead files are emptied and made root's
    // alone.
    void aClassFileInWalModeLeavesIt() {
        // A class file left in WAL mode, its newest row held only in the write-ahead file, must
        // come out in rollback mode with that row in the main file.
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\n");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        fx.run();
        const QString shared = fx.install() + "/ClassData/data.mdb";
        // The helper's result is asserted. The checks below confirm the state it leaves: a
        // non-empty WAL file and header byte 2.
        QVERIFY(CrashedWrites::leaveSavedPagesInWal(
            shared, "INSERT INTO Pupils (PupilName) VALUES ('Ada')"));
        // The side files are opened to everyone, as an older release had them, so the run must
        // tighten them back to 0644.
        for (const char* suffix : {"-wal", "-shm"})
            QVERIFY(::chmod(QFile::encodeName(shared + suffix).constData(), 0666) == 0);
        // The older release's empty journal, which only root could write.
        QFile journal(shared + "-journal");
        QVERIFY(journal.open(QIODevice::WriteOnly));
        journal.close();
        // This journal is made 0644, the reverse of what the run must leave (0666).
        QVERIFY(::chmod(QFile::encodeName(shared + "-journal").constData(), 0644) == 0);
        QVERIFY(statOf(shared + "-wal").st_size > 0);
        // Byte 18 is 2: the file is in WAL mode before the run.
        QCOMPARE(bytesOf(shared).at(18), char(2));

        // No problem: nothing else has the file open, so the run may change its mode.
        const Installer::Outcome out = fx.run();
        QVERIFY2(out.problems.isEmpty(), qPrintable(out.problems.join('\n')));
        // Back to 1, the rollback journal.
        QCOMPARE(bytesOf(shared).at(18), char(1));
        // All three side files end empty and owned by setup. The WAL and shared-memory files go to
        // 0644 and the journal to 0666, the reverse of what the older release left.
        for (const auto& [suffix, mode] :
             {std::pair{"-wal", 0644u}, std::pair{"-shm", 0644u}, std::pair{"-journal", 0666u}}) {
            const struct stat st = statOf(shared + suffix);
            QCOMPARE(st.st_size, 0);
            QCOMPARE(st.st_mode & 07777, mode);
            QCOMPARE(st.st_uid, geteuid());
        }
        Database db;
        db.open(fx.install() + "/data.mdb");
        // The row that lived only in the WAL file is now in the main file, so the WAL pages were
        // written in before the mode changed.
        QCOMPARE(countRows(db, "SELECT count(*) FROM Pupils WHERE PupilName = 'Ada'"), 1);
    }

    // A tutor of the older release still has the file open in WAL mode: setup says so
    // and leaves it as it was, every page still where that tutor looks for it.
    void aClassFileInWalModeInUseIsLeftAsItWas() {
        // A second connection holds the file in WAL mode. The run must report "in use" and change
        // neither the header nor the WAL file, so that connection still sees its row.
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\n");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        fx.run();
        const QString shared = fx.install() + "/ClassData/data.mdb";
        // A raw SQLite connection, kept open across the run, plays the older tutor.
        sqlite3* tutor = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(shared).constData(), &tutor), SQLITE_OK);
        // wal_autocheckpoint=0 keeps the inserted row in the WAL file instead of letting SQLite
        // copy it into the main file.
        QCOMPARE(sqlite3_exec(tutor,
                              "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                              "INSERT INTO Pupils (PupilName) VALUES ('Ada');",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        // The same everyone-writable side files as the previous test.
        for (const char* suffix : {"-wal", "-shm"})
            QVERIFY(::chmod(QFile::encodeName(shared + suffix).constData(), 0666) == 0);
        // The WAL size is recorded, so the run can be shown to have left the WAL file's length
        // unchanged.
        const qint64 wal = statOf(shared + "-wal").st_size;
        QVERIFY(wal > 0);

        // Exactly one problem, naming the class file as in use.
        const Installer::Outcome out = fx.run();
        QCOMPARE(out.problems.size(), 1);
        QVERIFY2(out.problems.first().contains(shared + " is in use"),
                 qPrintable(out.problems.first()));
        // Still WAL mode, and the WAL file is the same length.
        QCOMPARE(bytesOf(shared).at(18), char(2));
        QCOMPARE(statOf(shared + "-wal").st_size, wal);
        // The open connection still reads one pupil, so nothing it depends on moved under it.
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(tutor, "SELECT count(*) FROM Pupils", -1, &st, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_step(st), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(st, 0), 1);
        sqlite3_finalize(st);
        sqlite3_close(tutor);

        // Once it has closed, the next run moves the file.
        const Installer::Outcome again = fx.run();
        // With the connection closed, the same class file is converted with no problem and keeps
        // its row.
        QVERIFY2(again.problems.isEmpty(), qPrintable(again.problems.join('\n')));
        QCOMPARE(bytesOf(shared).at(18), char(1));
        Database db;
        db.open(fx.install() + "/data.mdb");
        QCOMPARE(countRows(db, "SELECT count(*) FROM Pupils WHERE PupilName = 'Ada'"), 1);
    }

    // No run of setup gives up a name of the class's files, even for a moment: the
    // files are the same ones after a reinstall.
    void aReinstallKeepsEverySideFile() {
        // A reinstall must keep each of the four class files as the same inode, so every open
        // descriptor still refers to the file others see by that name.
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\n");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        fx.run();
        const QString shared = fx.install() + "/ClassData/data.mdb";
        std::vector<std::pair<int, struct stat>> held; // open, so no number is reused
        // Each file is opened and its lstat taken while held; the order of suffixes is reused
        // below to index held.
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            const int fd = ::open(QFile::encodeName(shared + suffix).constData(), O_RDONLY);
            QVERIFY(fd >= 0);
            held.emplace_back(fd, statOf(shared + suffix));
        }
        // The reinstall runs while all four are held open.
        const Installer::Outcome out = fx.run();
        QVERIFY2(out.problems.isEmpty(), qPrintable(out.problems.join('\n')));
        int i = 0;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            // Same inode number as before. A file replaced by rename or recreation would have a
            // new one, since the old one is still held.
            QCOMPARE(statOf(shared + suffix).st_ino, held[i].second.st_ino);
            ::close(held[i++].first);
        }
    }

    // setup works only in places no pupil can reach: what a pupil leaves in ClassData
    // under the names setup once used for its own files does not stop a reinstall.
    void pupilsFilesInClassDataDoNotStopAReinstall_data() {
        // Each row is a name once used for setup's temporary files. A pupil's folder under that
        // name must neither stop the reinstall nor be removed.
        QTest::addColumn<QString>("name");
        QTest::newRow("the staged release") << ".release.mdb";
        QTest::newRow("the copy's temporary name") << ".data.mdb.new";
        QTest::newRow("the class copy's staging name") << ".class.mdb";
    }
    void pupilsFilesInClassDataDoNotStopAReinstall() {
        QFETCH(QString, name);
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\n");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        fx.run();
        // A folder is made under that name, which a file created or renamed onto the same name
        // would clash with.
        QVERIFY(QDir().mkpath(fx.install() + "/ClassData/" + name));
        const Installer::Outcome out = fx.run();
        QVERIFY2(out.problems.isEmpty(), qPrintable(out.problems.join('\n')));
        // The pupil's folder is still there after a run with no problem.
        QVERIFY(QFileInfo(fx.install() + "/ClassData/" + name).isDir());
    }

    // A reinstall that finds the class's database gone says so, although it makes a
    // new one; a first installation says nothing of the kind.
    void aMissingClassDatabaseIsToldOf() {
        // A first install gives no notes. A reinstall after the class file is removed gives
        // exactly one, naming the file as missing, and leaves a fresh file with the release's
        // content.
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\n");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        // A first installation notes nothing, although the class file did not exist before it
        // either.
        QCOMPARE(fx.run().notes, QStringList());
        {
            Database db;
            db.open(fx.install() + "/data.mdb");
            db.transaction([&] { db.exec("INSERT INTO Pupils (PupilName) VALUES ('Ada')"); });
        }
        // Only the main file goes; its side files stay from the first run.
        QVERIFY(QFile::remove(fx.install() + "/ClassData/data.mdb"));
        const Installer::Outcome out = fx.run();
        // One note, naming the absent file's full path.
        QCOMPARE(out.notes.size(), 1);
        QVERIFY2(out.notes.first().contains(fx.install() + "/ClassData/data.mdb was missing"),
                 qPrintable(out.notes.first()));
        // The new file does not meet the old one's frames.
        Database db;
        db.open(fx.install() + "/data.mdb");
        // No pupils: the Ada row went with the removed file. The templates show the new file came
        // from the release.
        QCOMPARE(countRows(db, "SELECT count(*) FROM Pupils"), 0);
        QVERIFY(countRows(db, "SELECT count(*) FROM templates") > 0);
    }

    // A second name of a file elsewhere, in place of a class file: that file is left
    // alone, and the class gets a file of its own in its place, as the notes say.
    void hardLinkedClassFilesAreLeftAlone_data() {
        // Each row replaces one class file by a second name of a file outside ClassData.
        QTest::addColumn<QString>("suffix");
        QTest::newRow("the class file") << "";
        QTest::newRow("its WAL file") << "-wal";
        QTest::newRow("its shared-memory file") << "-shm";
        QTest::newRow("its journal") << "-journal";
    }
    // Setup must neither write into nor change the mode of the outside file. It ends as the sole
    // name of that file, and ClassData gets a fresh file of setup's own in its place, reported by
    // one note.
    void hardLinkedClassFilesAreLeftAlone() {
        QFETCH(QString, suffix);
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\n");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        fx.run();
        const QString name = fx.install() + "/ClassData/data.mdb" + suffix;
        const QString other = fx.tmp.path() + "/other";
        // For the main file, the outside file is itself a valid database with one pupil. For a
        // side file it holds plain bytes.
        if (suffix.isEmpty()) {
            // Someone's own database, linked into ClassData in place of the class's.
            TestSupport::makeDatabase(other, true,
                                      "INSERT INTO Pupils (PupilName) VALUES ('Ada');");
            // The class name is removed first so ::link can create it.
            QVERIFY(QFile::remove(name));
        } else {
            QFile f(other);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("someone else's");
            f.close();
            QVERIFY(QFile::remove(name));
        }
        // 0600: only the owner may touch the outside file, so any change to it would have come
        // through the hard link.
        QVERIFY(QFile::setPermissions(other, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // ::link makes a hard link: the class name and the outside path become two names of one
        // inode.
        QCOMPARE(::link(QFile::encodeName(other).constData(), QFile::encodeName(name).constData()),
                 0);
        // The outside file's bytes are recorded to show setup wrote nothing into it.
        const QByteArray before = bytesOf(other);
        const Installer::Outcome out = fx.run();
        QVERIFY2(out.problems.isEmpty(), qPrintable(out.problems.join('\n')));
        // Exactly one note, naming the class file as having had another name.
        QCOMPARE(out.notes.size(), 1);
        QVERIFY2(out.notes.first().contains(name + " had another name"),
                 qPrintable(out.notes.first()));
        // The note carries no instruction containing "Remove".
        QVERIFY(!out.notes.first().contains("Remove"));
        QCOMPARE(bytesOf(other), before);
        QCOMPARE(statOf(other).st_mode & 07777, 0600u);
        // Link count 1 on the outside file: the class name no longer refers to it.
        QCOMPARE(statOf(other).st_nlink, nlink_t(1));
        const struct stat now = statOf(name);
        // The class name now has a single name, is owned by setup, and has the usual mode for its
        // kind: 0644 for WAL and shared-memory, 0666 otherwise.
        QCOMPARE(now.st_nlink, nlink_t(1));
        QCOMPARE(now.st_uid, geteuid());
        QCOMPARE(now.st_mode & 07777, suffix == "-wal" || suffix == "-shm" ? 0644u : 0666u);
        if (!suffix.isEmpty()) QCOMPARE(now.st_size, 0);
        Database db;
        db.open(fx.install() + "/data.mdb");
        // One pupil for the main file: its content, with Ada, becomes the class's. For a side file
        // the class keeps its own empty pupils.
        QCOMPARE(countRows(db, "SELECT count(*) FROM Pupils"), suffix.isEmpty() ? 1 : 0);
    }

    // What a side file with a second name holds is the class's all the same: the pages
    // of a save that a killed tutor left half written are rolled back, the pages saved
    // in WAL mode are written in, and only then does the class get a file of its own.
    void workInASideFileWithASecondNameIsKept_data() {
        // A side file with a second name still holds the class's work. A hot journal must be
        // rolled back, and WAL pages written in, before the side file is detached.
        QTest::addColumn<QString>("suffix");
        QTest::newRow("a journal a killed tutor left") << "-journal";
        QTest::newRow("a write-ahead file with saved rows") << "-wal";
    }
    // Three pupils start in the release database, so the expected list after the run tells
    // rollback from replay.
    void workInASideFileWithASecondNameIsKept() {
        QFETCH(QString, suffix);
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\n");
        // Anna, Ben and Cara get ids 1 to 3 in insertion order, which the ORDER BY below relies
        // on.
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true,
                                  "INSERT INTO Pupils (PupilName) VALUES ('Anna'), ('Ben'), "
                                  "('Cara');");
        fx.run();
        const QString shared = fx.install() + "/ClassData/data.mdb";
        // The journal case leaves the main file holding the renamed rows, as the check below
        // shows.
        if (suffix == "-journal") {
            QVERIFY(CrashedWrites::leaveHalfMadeSave(
                shared, "UPDATE Pupils SET PupilName = 'ZZZ' || PupilName"));
            // The half-made save's new values are in the main file, so only a rollback removes
            // them.
            QVERIFY(bytesOf(shared).contains("ZZZAnna"));
        } else {
            QVERIFY(CrashedWrites::leaveSavedPagesInWal(
                shared, "INSERT INTO Pupils (PupilName) VALUES ('Dev')"));
            // The WAL case leaves the new row out of the main file.
            QVERIFY(!bytesOf(shared).contains("Dev"));
        }
        // The side file under test is non-empty, so there is work in it to keep.
        QVERIFY(statOf(shared + suffix).st_size > 0);
        const QString other = fx.tmp.path() + "/pupils-own";
        // The second name is made outside ClassData, pointing at the class's own side file.
        QCOMPARE(::link(QFile::encodeName(shared + suffix).constData(),
                        QFile::encodeName(other).constData()),
                 0);

        // One note names the side file. Per the pupil list below, its content was applied first.
        const Installer::Outcome out = fx.run();
        QVERIFY2(out.problems.isEmpty(), qPrintable(out.problems.join('\n')));
        QCOMPARE(out.notes.size(), 1);
        QVERIFY2(out.notes.first().contains(shared + suffix + " had another name"),
                 qPrintable(out.notes.first()));
        // Afterwards every side file is empty and has a single name.
        for (const char* side : {"-journal", "-wal", "-shm"}) {
            QCOMPARE(statOf(shared + side).st_size, 0);
            QCOMPARE(statOf(shared + side).st_nlink, nlink_t(1));
        }
        Database db;
        db.open(fx.install() + "/data.mdb");
        Statement pupils(db, "SELECT group_concat(PupilName, ',') FROM "
                             "(SELECT PupilName FROM Pupils ORDER BY Pupil_ID)");
        QVERIFY(pupils.step());
        // WAL: Dev was written in. Journal: the ZZZ prefixes were rolled back, giving the first
        // three names unchanged.
        QCOMPARE(pupils.value(0).toString(), suffix == "-wal" ? QStringLiteral("Anna,Ben,Cara,Dev")
                                                              : QStringLiteral("Anna,Ben,Cara"));
    }

    // A staged root in a folder that only root may enter (as mktemp makes one): the
    // account with no rights that changes the class's data cannot get there, and no
    // other account can either, so setup changes it itself. Where another account
    // could, the message names the folder that stops it.
    void aReinstallBelowAClosedFolder_data() {
        // The owner given to the temporary folder. The second row uses some uid other than root's.
        QTest::addColumn<uid_t>("owner"); // of the closed folder
        QTest::addColumn<bool>("works");
        QTest::newRow("root's") << uid_t(0) << true;
        QTest::newRow("another account's") << uid_t(54321) << false;
    }
    // Closes the temporary folder to all but its owner (mode 0700), then reinstalls with a new
    // release template.
    void aReinstallBelowAClosedFolder() {
        QFETCH(uid_t, owner);
        QFETCH(bool, works);
        // chown and the privilege switch need root.
        if (geteuid() != 0) QSKIP("setup changes the class's data as itself when not root");
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\n");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        // The first run happens before the folder is closed.
        fx.run();
        {
            Database db;
            db.open(fx.install() + "/data.mdb");
            db.transaction([&] { db.exec("INSERT INTO Pupils (PupilName) VALUES ('Ada')"); });
        }
        {
            Database rel;
            rel.open(fx.release() + "/Tastora/data.mdb");
            rel.transaction([&] {
                rel.exec("INSERT INTO templates (Template_id, GameNumber, GameName) "
                         "VALUES (200, 99, 'New game')");
            });
        }
        // The temporary folder is the topmost folder on the way to ClassData.
        const QByteArray closed = QFile::encodeName(fx.tmp.path());
        QVERIFY(::chown(closed.constData(), owner, owner) == 0);
        // Mode 0700: only the owner may enter, so no other account can reach anything below.
        QVERIFY(::chmod(closed.constData(), 0700) == 0);

        // With root as owner, the run completes with no problem. With another owner, one problem
        // names the folder.
        const Installer::Outcome out = fx.run();
        if (works) {
            QVERIFY2(out.problems.isEmpty(), qPrintable(out.problems.join('\n')));
        } else {
            QCOMPARE(out.problems.size(), 1);
            QVERIFY2(out.problems.first().contains("the folder " + fx.tmp.path() +
                                                   " does not let that account through"),
                     qPrintable(out.problems.first()));
        }
        Database db;
        db.open(fx.install() + "/data.mdb");
        // The class's own row survives either way.
        QCOMPARE(countRows(db, "SELECT count(*) FROM Pupils WHERE PupilName = 'Ada'"), 1);
        // The release's new template arrives only when the run works.
        QCOMPARE(countRows(db, "SELECT count(*) FROM templates WHERE Template_id = 200"),
                 works ? 1 : 0);
        // The main file and journal stay owned by setup's account in both outcomes.
        for (const char* side : {"", "-journal"})
            QCOMPARE(statOf(fx.install() + "/ClassData/data.mdb" + side).st_uid, geteuid());
        // The folder goes back to root's ownership, so its removal does not depend on another
        // account.
        QVERIFY(::chown(closed.constData(), 0, 0) == 0);
    }

    // The program's folders are setup's own, mode 755, whatever they were.
    void programFoldersAreMadeSetupsOwn_data() {
        // Each row is a folder below the staged root, from the one above the installation folder
        // down to a folder the list makes.
        QTest::addColumn<QString>("folder"); // under the staged root
        QTest::newRow("Brenlow") << "opt/Brenlow";
        QTest::newRow("the installation folder") << "opt/Brenlow/Tastora";
        QTest::newRow("a folder of the list") << "opt/Brenlow/Tastora/KeyPictures";
    }
    // A folder made beforehand with mode 0777 comes out 0755 after the run. When run as root, a
    // folder owned by another account is refused by name and left as it was.
    void programFoldersAreMadeSetupsOwn() {
        QFETCH(QString, folder);
        Fixture fx;
        fx.list("Tastora\\KeyPictures\\a.bmp\r\n");
        fx.write("Tastora/KeyPictures/a.bmp", "a");
        // The folder is made before any run, so setup finds it rather than making it.
        const QString path = fx.tmp.path() + "/root/" + folder;
        QVERIFY(QDir().mkpath(path));
        // 0777 lets every account write; the run must narrow it.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0777) == 0);
        fx.run();
        // The files still install into it.
        QCOMPARE(statOf(path).st_mode & 07777, 0755u);
        QCOMPARE(fx.installed("KeyPictures/a.bmp"), QByteArray("a"));

        // One that belongs to another account is refused, by name, and not changed.
        if (geteuid() != 0) return; // only root can give a folder away
        // Given to another account, with write for all again.
        QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0777) == 0);
        // failureOf: this time the run throws.
        const QString failure = failureOf(fx);
        QVERIFY2(failure.contains("The folder " + path + " belongs to another account"),
                 qPrintable(failure));
        // Mode and owner are unchanged: nothing was altered before the refusal.
        QCOMPARE(statOf(path).st_mode & 07777, 0777u);
        QCOMPARE(statOf(path).st_uid, 65534u);
    }

    // Only what lies in the release folder itself is installed: a link there, to a
    // file or to a folder, stops the installation and is named.
    void linksInTheReleaseAreRefused_data() {
        // link is the release path replaced by a symbolic link; leadsTo is its target under the
        // temporary folder.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("leadsTo");
        // A file in the release replaced by a link to a file outside it.
        QTest::newRow("a file") << "Tastora/Tastora.png"
                                << "secret";
        // A whole folder of the release replaced by a link to a folder holding a same-named
        // picture.
        QTest::newRow("a folder") << "Tastora/KeyPictures"
                                  << "secrets";
        // Even the shortcut read from Setup must not be a link.
        QTest::newRow("the shortcut") << "Setup/Tastora.desktop"
                                      << "secret";
    }
    void linksInTheReleaseAreRefused() {
        QFETCH(QString, link);
        QFETCH(QString, leadsTo);
        Fixture fx;
        // Three list entries, so there is something to install both before and after the linked
        // entry.
        fx.list("Tastora\\a.bmp\r\nTastora\\Tastora.png\r\nTastora\\KeyPictures\\b.bmp\r\n");
        fx.write("Tastora/a.bmp", "a");
        fx.write("Tastora/Tastora.png", "png");
        fx.write("Tastora/KeyPictures/b.bmp", "b");
        // Both targets hold the text "secret", the content that must appear nowhere in the
        // installation.
        QDir().mkpath(fx.tmp.path() + "/secrets");
        for (const QString& f : {fx.tmp.path() + "/secret", fx.tmp.path() + "/secrets/b.bmp"}) {
            QFile s(f);
            QVERIFY(s.open(QIODevice::WriteOnly));
            s.write("secret");
        }
        // What the link replaces is removed first: a folder recursively, a file directly.
        const QString inRelease = fx.release() + '/' + link;
        QVERIFY(QFileInfo(inRelease).isDir() ? QDir(inRelease).removeRecursively()
                                             : QFile::remove(inRelease));
        // The link leads outside the release into the temporary folder.
        QVERIFY(QFile::link(fx.tmp.path() + '/' + leadsTo, fx.release() + '/' + link));
        const QString failure = failureOf(fx);
        // The failure names the release path and calls it a link.
        QVERIFY2(failure.contains(fx.release() + '/' + link + " is a link"), qPrintable(failure));
        // No installed file holds "secret", whether copied before the refusal or after.
        for (const QString& f : fx.installedFiles())
            QVERIFY2(fx.installed(f) != "secret", qPrintable(f));
        // The shortcut is either absent or not the linked one.
        QVERIFY(!QFile::exists(fx.desktop() + "/Tastora.desktop") ||
                bytesOf(fx.desktop() + "/Tastora.desktop") != "secret");
    }

    // A full bar means a finished installation: a failure after the last file (here
    // placing a shortcut) leaves it short.
    void theBarFillsOnlyWhenAllIsDone() {
        // Both files copy, then placing the desktop shortcut fails. Only the first file's step is
        // reported, at 50%, so the last step is held back until everything else is done.
        Fixture fx;
        fx.list("Tastora\\a.bmp\r\nTastora\\b.bmp\r\n");
        fx.write("Tastora/a.bmp", "a");
        fx.write("Tastora/b.bmp", "b");
        // A plain file is made where the desktop folder should be, so the shortcut cannot be
        // placed.
        QDir().mkpath(QFileInfo(fx.desktop()).path());
        QFile inTheWay(fx.desktop());
        QVERIFY(inTheWay.open(QIODevice::WriteOnly));
        inTheWay.close();
        QList<Installer::Step> steps;
        QString failure;
        try {
            // run throws; the steps gathered before the throw are kept in steps.
            fx.run(&steps);
        } catch (const InstallError& e) {
            failure = e.message();
        }
        // The failure names the desktop path.
        QVERIFY(failure.contains(fx.desktop()));
        // The second file was copied.
        QCOMPARE(fx.installed("b.bmp"), QByteArray("b"));
        // One step only, although both files were copied: the step for the last file is not
        // reported before the shortcuts succeed.
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps.last().percent, QStringLiteral("50%"));
    }

    // Each list is refused with a message containing said, and nothing is installed.
    void refusesTheListBeforeCopying_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("said");
        // An empty list and a list of only blank lines both name no files.
        QTest::newRow("empty list") << QByteArray() << "names no files to install";
        QTest::newRow("only empty lines")
            << QByteArray("\r\n\r\n\n") << "names no files to install";
        // A line that climbs out with ".." is named as written, backslashes included.
        QTest::newRow("climbs out")
            << QByteArray("Tastora\\a.bmp\r\nTastora\\..\\..\\evil\r\n") << "Tastora\\..\\..\\evil";
        // An absolute path is refused by name.
        QTest::newRow("absolute") << QByteArray("Tastora\\a.bmp\r\n/etc/evil\r\n") << "/etc/evil";
    }
    // The release holds a.bmp, so a list checked only as it is copied would install it before
    // reaching the bad line.
    void refusesTheListBeforeCopying() {
        QFETCH(QByteArray, list);
        QFETCH(QString, said);
        Fixture fx;
        fx.list(list);
        fx.write("Tastora/a.bmp", "a");
        QVERIFY(failureOf(fx).contains(said));
        // Nothing installed and no shortcut: the list is checked whole before any copy.
        QCOMPARE(fx.installedFiles(), QStringList{});
        QVERIFY(!QFile::exists(fx.desktop() + "/Tastora.desktop"));
    }

    // inTheWay empty means the listed file is absent from the release. Otherwise a file is made in
    // the installation folder where the list needs a folder.
    void failureNamesWhatFailedAndKeepsWhatWasCopied_data() {
        QTest::addColumn<QString>("inTheWay"); // a file made where a folder must go
        QTest::addColumn<QString>("said");
        // The failure names the absent file's release path.
        QTest::newRow("listed file missing") << QString() << "release/Tastora/b/missing.bmp";
        // A plain file b blocks making the folder b, and the failure names the installation path
        // with "a file".
        QTest::newRow("folder cannot be made") << "b"
                                               << "opt/Brenlow/Tastora/b: a file";
    }
    // Copying goes in list order and stops at the failing entry. The files before it stay copied,
    // the ones after it are not, and no shortcut is placed.
    void failureNamesWhatFailedAndKeepsWhatWasCopied() {
        QFETCH(QString, inTheWay);
        QFETCH(QString, said);
        Fixture fx;
        fx.list("Tastora\\a.bmp\r\nTastora\\b\\missing.bmp\r\nTastora\\c.bmp\r\n");
        fx.write("Tastora/a.bmp", "a");
        fx.write("Tastora/c.bmp", "c");
        // The release gets the file, so only the folder can fail.
        if (!inTheWay.isEmpty()) {
            fx.write("Tastora/b/missing.bmp", "b");
            QDir().mkpath(fx.install());
            // Opening for writing creates an empty file named b.
            QFile f(fx.install() + '/' + inTheWay);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString failure = failureOf(fx);
        QVERIFY2(failure.contains(said), qPrintable(failure));
        // a.bmp, before the failing entry, stays installed.
        QCOMPARE(fx.installed("a.bmp"), QByteArray("a"));
        // c.bmp, after it, was never copied.
        QVERIFY(!QFile::exists(fx.install() + "/c.bmp"));
        QVERIFY(!QFile::exists(fx.desktop() + "/Tastora.desktop"));
    }

    // No list is written at all, so the failure names the list's path.
    void missingListIsNamed() {
        Fixture fx;
        QVERIFY(failureOf(fx).contains("Setup/FileList.Dat"));
    }

    // A class file that is not the program's database must be left byte for byte as it was.
    void notATastoraDatabaseIsLeftUntouched_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a database") << QByteArray("Dear teacher, this is my own file.\n");
        // The empty bytes mean an SQLite database with an unrelated table is made below instead.
        QTest::newRow("another database") << QByteArray(); // made below with another table
    }
    // Plants a foreign file as ClassData/data.mdb before the first install and expects one problem
    // naming it, unchanged bytes, and the other files installed.
    void notATastoraDatabaseIsLeftUntouched() {
        QFETCH(QByteArray, bytes);
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\nTastora\\a.bmp\r\n");
        fx.write("Tastora/a.bmp", "a");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        const QString theirs = fx.install() + "/ClassData/data.mdb";
        QDir().mkpath(fx.install() + "/ClassData");
        // A real SQLite file whose only table is marks.
        if (bytes.isEmpty()) {
            sqlite3* other = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(theirs).constData(), &other), SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, "CREATE TABLE marks (x)", nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(other);
        } else {
            QFile f(theirs);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // The foreign file's bytes are read before the run for the comparison after it.
        QFile before(theirs);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray was = before.readAll();
        const Installer::Outcome out = fx.run();
        // Exactly one problem, naming the foreign file.
        QCOMPARE(out.problems.size(), 1);
        QVERIFY(out.problems.first().contains(theirs));
        QFile after(theirs);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), was);
        // The rest of the installation still completes.
        QCOMPARE(fx.installed("a.bmp"), QByteArray("a"));
    }

    // Two runs: each shortcut exists, points Exec at the installed program and is executable.
    void shortcutsGoToDesktopAndApplications() {
        Fixture fx;
        fx.list("Tastora\\a.bmp\r\n");
        fx.write("Tastora/a.bmp", "a");
        fx.run();
        fx.run(); // again: both are overwritten, the applications entry stays
        for (const QString& place :
             {fx.desktop() + "/Tastora.desktop", fx.apps() + "/Tastora/Tastora.desktop"}) {
            QFile f(place);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(place));
            QVERIFY(f.readAll().contains("Exec=/opt/Brenlow/Tastora/Tastora"));
            // Both shortcuts carry an execute bit.
            QVERIFY(QFileInfo(place).isExecutable());
        }
    }

    // A shortcut folder left empty is skipped and mentioned in a note. The other is still used.
    void unknownShortcutFolderIsSkippedAndSaid_data() {
        QTest::addColumn<bool>("desktopKnown");
        QTest::addColumn<QString>("said");
        QTest::newRow("no desktop") << false << "desktop";
        QTest::newRow("no applications") << true << "applications";
    }
    // Builds the installer by hand, with one folder given as an empty string.
    void unknownShortcutFolderIsSkippedAndSaid() {
        QFETCH(bool, desktopKnown);
        QFETCH(QString, said);
        Fixture fx;
        fx.list("Tastora\\a.bmp\r\n");
        fx.write("Tastora/a.bmp", "a");
        // Not fx.installer(), which would set both folders.
        Installer i(fx.release(), fx.install());
        i.setShortcutFolders(desktopKnown ? fx.desktop() : QString(),
                             desktopKnown ? QString() : fx.apps());
        i.makeInstallFolder();
        // The run completes; the skipped folder shows up only in notes.
        const Installer::Outcome out = i.install();
        // One note, containing "desktop" or "applications" for the skipped one.
        QCOMPARE(out.notes.size(), 1);
        QVERIFY(out.notes.first().contains(said));
        QVERIFY(out.problems.isEmpty());
        // Never at the root of the file system.
        QVERIFY(!QFile::exists("/Tastora.desktop"));
        // The applications shortcut goes in a subfolder, so that path is checked at the root as
        // well.
        QVERIFY(!QFile::exists("/Tastora/Tastora.desktop"));
        // Only the folder that was given receives its shortcut.
        QCOMPARE(QFile::exists(fx.desktop() + "/Tastora.desktop"), desktopKnown);
        QCOMPARE(QFile::exists(fx.apps() + "/Tastora/Tastora.desktop"), !desktopKnown);
    }

    // userDirs is the content of .config/user-dirs.dirs, or empty for none. dataHome is relative
    // to the home, or empty to leave it unset. The expected folders are relative to the home.
    void desktopAndApplicationsFolders_data() {
        QTest::addColumn<QString>("userDirs"); // user-dirs.dirs, or none
        QTest::addColumn<QString>("dataHome");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("applications");
        // With nothing set, the desktop is home/Desktop and applications
        // home/.local/share/applications.
        QTest::newRow("defaults") << QString() << QString() << "/Desktop"
                                  << "/.local/share/applications";
        // XDG_DESKTOP_DIR with $HOME gives the desktop; the download line is ignored. A set
        // dataHome gives dataHome/applications.
        QTest::newRow("user-dirs.dirs")
            << "# made by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
               "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
            << "/data"
            << "/Schreibtisch"
            << "/data/applications";
    }
    // Writes user-dirs.dirs into a temporary home and asks UserFolders for both folders.
    void desktopAndApplicationsFolders() {
        QFETCH(QString, userDirs);
        QFETCH(QString, dataHome);
        QFETCH(QString, desktop);
        QFETCH(QString, applications);
        QTemporaryDir home;
        if (!userDirs.isEmpty()) {
            QDir().mkpath(home.path() + "/.config");
            QFile f(home.path() + "/.config/user-dirs.dirs");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(userDirs.toUtf8());
        }
        // Only home and, for one row, dataHome are set on the account.
        UserFolders::Account a;
        a.home = home.path();
        if (!dataHome.isEmpty()) a.dataHome = home.path() + dataHome;
        QCOMPARE(UserFolders::desktop(a), home.path() + desktop);
        QCOMPARE(UserFolders::applications(a), home.path() + applications);
    }

    // With no home, both folders come back empty, which the installer then treats as unknown.
    void noHomeMeansNoFolders() {
        const UserFolders::Account a;
        QCOMPARE(UserFolders::desktop(a), QString());
        QCOMPARE(UserFolders::applications(a), QString());
    }

    // Whatever setup did not put in the program's folders stops it before it changes
    // anything, by name: a link anywhere (never followed), and anything another account
    // owns. The folders were opened to every account (chmod -R 777) beforehand.
    void strangersInTheProgramFoldersStopTheInstall_data() {
        // plant is "kind path": link, folder or file, at a path below the staged root. Files and
        // folders are given to another account.
        QTest::addColumn<QString>("plant"); // what is put where, below the staged root
        QTest::addColumn<bool>("byAnotherAccount");
        QTest::addColumn<QString>("named");
        // Each link row names the path and calls it a link.
        QTest::newRow("a link in place of ClassData")
            << "link opt/Brenlow/Tastora/ClassData" << false
            << "opt/Brenlow/Tastora/ClassData is a link";
        QTest::newRow("a link in place of the installation folder")
            << "link opt/Brenlow/Tastora" << false << "opt/Brenlow/Tastora is a link";
        QTest::newRow("a link in place of Brenlow")
            << "link opt/Brenlow" << false << "opt/Brenlow is a link";
        QTest::newRow("a link in place of a picture folder")
            << "link opt/Brenlow/Tastora/KeyPictures" << false
            << "opt/Brenlow/Tastora/KeyPictures is a link";
        QTest::newRow("a link among the pictures")
            << "link opt/Brenlow/Tastora/KeyPictures/z.bmp" << false
            << "opt/Brenlow/Tastora/KeyPictures/z.bmp is a link";
        QTest::newRow("a link beside Tastora")
            << "link opt/Brenlow/Other" << false << "opt/Brenlow/Other is a link";
        QTest::newRow("the program folder's data.mdb leads elsewhere")
            << "link opt/Brenlow/Tastora/data.mdb" << false
            << "opt/Brenlow/Tastora/data.mdb is a link";
        // %1 is filled with the staged root, since these messages name the full path.
        QTest::newRow("another account's folder under Sound")
            << "folder opt/Brenlow/Tastora/Sound/mine" << true
            << "The folder %1/opt/Brenlow/Tastora/Sound/mine belongs to another account";
        QTest::newRow("another account's file at the top")
            << "file opt/Brenlow/Tastora/Tastora.png" << true
            << "The file %1/opt/Brenlow/Tastora/Tastora.png belongs to another account";
        QTest::newRow("another account's Brenlow")
            << "folder opt/Brenlow" << true
            << "The folder %1/opt/Brenlow belongs to another account";
    }
    // After one good install and a chmod -R 777, one thing is planted. The run must refuse by
    // name, say nothing was changed, and leave every mode and the link target as they were.
    void strangersInTheProgramFoldersStopTheInstall() {
        QFETCH(QString, plant);
        QFETCH(bool, byAnotherAccount);
        QFETCH(QString, named);
        // Giving a file to another account needs root.
        if (byAnotherAccount && geteuid() != 0) QSKIP("only root can give a file away");
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\nTastora\\KeyPictures\\a.bmp\r\nTastora\\Sound\\ding.wav\r\n"
                "Tastora\\Tastora.png\r\n");
        fx.write("Tastora/KeyPictures/a.bmp", "a");
        fx.write("Tastora/Sound/ding.wav", "RIFF");
        fx.write("Tastora/Tastora.png", "png");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        // A first install gives the folders that the planted thing must disturb.
        fx.run();
        const QString stage = fx.tmp.path() + "/root";
        // Opens every folder to everyone, so a run that tightened modes before refusing would be
        // visible.
        QVERIFY(FileTree::chmodTree(stage + "/opt/Brenlow", 0777));
        // Somewhere only root may go, that a link would lead setup into.
        const QString victim = fx.tmp.path() + "/victim";
        QVERIFY(QDir().mkpath(victim));
        QVERIFY(::chmod(QFile::encodeName(victim).constData(), 0700) == 0);

        // Splits the plant string at its first space into kind and path.
        const QString kind = plant.section(' ', 0, 0);
        const QString where = stage + '/' + plant.section(' ', 1);
        if (kind == "link") {
            // Whatever was there moves aside, as a pupil would move it.
            if (QFileInfo::exists(where) || QFileInfo(where).isSymLink())
                QVERIFY(QFile::rename(where, where + ".old"));
            // The link leads to a 0700 folder of root's, which the run must not enter or write.
            QVERIFY(QFile::link(victim, where));
        } else {
            if (kind == "folder")
                QVERIFY(QDir().mkpath(where));
            else {
                QFile f(where);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("mine");
            }
            // lchown gives away the entry itself, never a link's target.
            QVERIFY(::lchown(QFile::encodeName(where).constData(), 65534, 65534) == 0);
        }
        // Modes are recorded as octal text for three folders: a refusal must leave them at 777.
        QStringList modesBefore;
        for (const QString& f : {stage + "/opt/Brenlow", stage + "/opt/Brenlow/Tastora",
                                 stage + "/opt/Brenlow/Tastora/Sound"})
            modesBefore << QString::number(statOf(f).st_mode & 07777, 8);

        // Every row must fail.
        const QString failure = failureOf(fx);
        QVERIFY2(failure.contains(named.contains("%1") ? named.arg(stage) : named),
                 qPrintable(failure));
        // The message says nothing was changed and holds no hand-over instruction ("Give it to").
        QVERIFY2(failure.contains("nothing was changed"), qPrintable(failure));
        QVERIFY2(!failure.contains("Give it to"), qPrintable(failure));
        // Nothing was changed: not the folders' modes, not where the link leads.
        QStringList modesAfter;
        for (const QString& f : {stage + "/opt/Brenlow", stage + "/opt/Brenlow/Tastora",
                                 stage + "/opt/Brenlow/Tastora/Sound"})
            modesAfter << QString::number(statOf(f).st_mode & 07777, 8);
        // The folders are still 777: no mode was narrowed before the refusal.
        QCOMPARE(modesAfter, modesBefore);
        // The victim keeps mode 0700 and stays empty.
        QCOMPARE(statOf(victim).st_mode & 07777, 0700u);
        QCOMPARE(QDir(victim).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        // The planted thing is still in place.
        QVERIFY(QFileInfo(where).isSymLink() || QFileInfo::exists(where));
    }

    // After a chmod -R 777 of the program's folders, setup leaves nothing there that
    // another account may write but ClassData and the class's files: not even a file
    // that no release of ours holds (a qt.conf would move every tutor's plugins).
    void nothingIsLeftOpenToOtherAccounts() {
        // Old files the release does not name are added, one of them setuid and setgid, and the
        // tree is opened to everyone. Afterwards only ClassData and its two shared files may be
        // writable by others.
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\nTastora\\Tastora\r\nTastora\\Sound\\ding.wav\r\n");
        fx.write("Tastora/Tastora", "program", true);
        fx.write("Tastora/Sound/ding.wav", "RIFF");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        fx.run();
        // None of these is in the list, so none is copied over; the run must still close them.
        for (const QString leftover : {"qt.conf", "Sound/old.wav", "Sound/Phonics/run"}) {
            QVERIFY(QDir().mkpath(QFileInfo(fx.install() + '/' + leftover).path()));
            QFile f(fx.install() + '/' + leftover);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("an older release's");
        }
        // 06777 sets setuid, setgid and write for all.
        QVERIFY(::chmod(QFile::encodeName(fx.install() + "/Sound/Phonics/run").constData(),
                        06777) == 0);
        // Everything below the folder above the installation folder becomes 0777.
        QVERIFY(FileTree::chmodTree(fx.tmp.path() + "/root/opt/Brenlow", 0777));

        const Installer::Outcome out = fx.run();
        QVERIFY2(out.problems.isEmpty(), qPrintable(out.problems.join('\n')));
        QStringList open; // what another account may write, with its mode
        // Walks every entry, hidden and system entries included, through every subfolder.
        QDirIterator it(fx.tmp.path() + "/root/opt/Brenlow",
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            const struct stat st = statOf(entry);
            // 06022 keeps setuid, setgid, group write and other write. Links are left out, since
            // their own mode means nothing.
            if (!S_ISLNK(st.st_mode) && (st.st_mode & 06022))
                open << QStringLiteral("%1 %2").arg(QDir(fx.install()).relativeFilePath(entry),
                                                    QString::number(st.st_mode & 07777, 8));
        }
        open.sort();
        // Only these three may be written by others. The WAL and shared-memory files are 0644 and
        // do not appear.
        QCOMPARE(open, QStringList({"ClassData 1777", "ClassData/data.mdb 666",
                                    "ClassData/data.mdb-journal 666"}));
        // Leftovers become 0755, losing others' write and the setuid and setgid bits.
        QCOMPARE(statOf(fx.install() + "/qt.conf").st_mode & 07777, 0755u);
        QCOMPARE(statOf(fx.install() + "/Sound/Phonics/run").st_mode & 07777, 0755u);
        // The leftover's content is kept as it was.
        QCOMPARE(fx.installed("qt.conf"), QByteArray("an older release's"));
    }

    // The class's folder on its own: opened from the root down, never through a link
    // in its place or on the way to it, whatever looked at the tree before.
    void theClassFolderIsNeverOpenedThroughALink_data() {
        // linked is relative to the folder above the installation folder and names the folder
        // replaced by a link.
        QTest::addColumn<QString>("linked"); // below the installation folder's parent
        QTest::newRow("ClassData") << "Tastora/ClassData";
        QTest::newRow("the installation folder") << "Tastora";
    }
    // Calls ClassData directly, after replacing a folder on its path by a link to a 0700 folder.
    // One problem must name the link, and the target's mode and content must stay as they were.
    void theClassFolderIsNeverOpenedThroughALink() {
        QFETCH(QString, linked);
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\n");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        fx.run();
        const QString brenlow = QFileInfo(fx.install()).path();
        const QString victim = fx.tmp.path() + "/victim";
        // The real folder becomes the victim, so its content is what the link leads to.
        QVERIFY(QFile::rename(brenlow + '/' + linked, victim));
        QVERIFY(::chmod(QFile::encodeName(victim).constData(), 0700) == 0);
        // The link takes the folder's old name.
        QVERIFY(QFile::link(victim, brenlow + '/' + linked));
        // Without NoDotAndDotDot the list also holds "." and "..", the same before and after.
        const QStringList before = QDir(victim).entryList(QDir::AllEntries | QDir::Hidden);
        // The release folder is opened the way install uses it. open takes the list entry's parts.
        FileCopy::ReleaseFolder release(fx.release());
        const ClassData::Report report =
            ClassData(fx.install()).install(release.open({"Tastora", "data.mdb"}));
        // One problem, naming the linked path.
        QCOMPARE(report.problems.size(), 1);
        QVERIFY2(report.problems.first().contains(brenlow + '/' + linked + " is a link"),
                 qPrintable(report.problems.first()));
        QCOMPARE(statOf(victim).st_mode & 07777, 0700u);
        // The victim's mode and entries are unchanged.
        QCOMPARE(QDir(victim).entryList(QDir::AllEntries | QDir::Hidden), before);
    }

    // Pupils' own files in ClassData are theirs: they neither stop setup nor are
    // followed.
    void pupilsFilesInClassDataAreLeftAlone() {
        // Giving a file to another account needs root.
        if (geteuid() != 0) QSKIP("only root can give a file away");
        Fixture fx;
        fx.list("Tastora\\data.mdb\r\n");
        TestSupport::makeDatabase(fx.release() + "/Tastora/data.mdb", true);
        fx.run();
        const QString classData = fx.install() + "/ClassData";
        // A folder and a link that leads nowhere, both owned by another account.
        QVERIFY(QDir().mkpath(classData + "/mine"));
        QVERIFY(QFile::link(fx.tmp.path() + "/nowhere", classData + "/mine.lnk"));
        for (const QString& f : {classData + "/mine", classData + "/mine.lnk"})
            QVERIFY(::lchown(QFile::encodeName(f).constData(), 65534, 65534) == 0);
        // The reinstall reports no problem.
        const Installer::Outcome out = fx.run();
        QVERIFY2(out.problems.isEmpty(), qPrintable(out.problems.join('\n')));
        QVERIFY(QFileInfo(classData + "/mine").isDir());
        QVERIFY(QFileInfo(classData + "/mine.lnk").isSymLink());
        // The link was not followed: its target was not created.
        QVERIFY(!QFileInfo::exists(fx.tmp.path() + "/nowhere"));
    }

    // Run without root over an installation that root made, setup says to run it with
    // sudo and hands nothing to anyone; the same where it may not make the folders.
    void withoutRootItSaysToUseSudo_data() {
        // installedBefore runs a first install as root, so the folders are root's. Otherwise only
        // the staged opt exists.
        QTest::addColumn<bool>("installedBefore");
        QTest::newRow("over an installation") << true;
        QTest::newRow("a first installation") << false;
    }
    // The failing run happens under an unprivileged identity. Its message must say to use sudo
    // with the release's setup and hand nothing over.
    void withoutRootItSaysToUseSudo() {
        QFETCH(bool, installedBefore);
        // Switching to an unprivileged account needs root first.
        if (geteuid() != 0)
            QSKIP("needs root: the installation is root's, setup then runs as nobody");
        Fixture fx;
        fx.list("Tastora\\a.bmp\r\n");
        fx.write("Tastora/a.bmp", "a");
        // Without a first install, opt is made by root, so the unprivileged run cannot make its
        // child folder.
        if (installedBefore)
            fx.run();
        else
            QVERIFY(QDir().mkpath(fx.tmp.path() + "/root/opt"));
        QString failure;
        {
            // The block limits the switched identity to the failing run, before root checks the
            // result.
            ActAs nobody(Identity::unprivileged());
            QVERIFY(geteuid() != 0);
            failure = failureOf(fx);
        }
        // The message names sudo and the release's setup path.
        QVERIFY2(failure.contains("sudo " + fx.release() + "/setup"), qPrintable(failure));
        QVERIFY2(!failure.contains("Give it to"), qPrintable(failure));
        if (installedBefore) {
            // The owner is named in the message, and the folder keeps root's ownership and mode
            // 0755.
            QVERIFY2(failure.contains("belongs to another account (root)"), qPrintable(failure));
            QCOMPARE(statOf(fx.tmp.path() + "/root/opt/Brenlow").st_uid, 0u);
            QCOMPARE(statOf(fx.tmp.path() + "/root/opt/Brenlow").st_mode & 07777, 0755u);
        } else {
            // No folder was made.
            QVERIFY(!QFileInfo::exists(fx.tmp.path() + "/root/opt/Brenlow"));
        }
    }

    // Every account's applications menu: the entry goes to the system applications
    // folder too, in the same place below it as the account's own, and a reinstall
    // replaces it.
    void theMenuEntryIsEveryAccounts() {
        // A system applications folder under the staged root gets the entry as well, at the same
        // relative place as the account's. A link on the way to it is refused.
        Fixture fx;
        fx.list("Tastora\\a.bmp\r\n");
        fx.write("Tastora/a.bmp", "a");
        // System applications folder placed under the staged root.
        const QString system = fx.tmp.path() + "/root/usr/local/share/applications";
        const QString entry = system + "/Tastora/Tastora.desktop";
        // Before the second run the entry is overwritten with stale bytes, so the second run must
        // replace it.
        for (int run = 1; run <= 2; ++run) {
            Installer i = fx.installer();
            i.setSystemApplications(system);
            i.makeInstallFolder();
            const Installer::Outcome out = i.install();
            // Nothing to note, warn or report.
            QVERIFY(out.notes.isEmpty() && out.warnings.isEmpty() && out.problems.isEmpty());
            QCOMPARE(bytesOf(entry), bytesOf(fx.release() + "/Setup/Tastora.desktop"));
            // 0644 and owned by setup's account.
            QCOMPARE(statOf(entry).st_mode & 07777, 0644u);
            QCOMPARE(statOf(entry).st_uid, geteuid());
            // The account's own entry has the same place below its folder.
            QCOMPARE(bytesOf(fx.apps() + "/Tastora/Tastora.desktop"), bytesOf(entry));
            // Written after the check, so the next run starts from an old entry.
            QFile old(entry);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older release's entry");
        }
        // A link on the way there is refused, not followed.
        const QString victim = fx.tmp.path() + "/victim";
        // The victim folder is made empty so any write through the link would show.
        QVERIFY(QDir().mkpath(victim));
        QVERIFY(QDir(system + "/Tastora").removeRecursively());
        // The entry's subfolder becomes a link to it.
        QVERIFY(QFile::link(victim, system + "/Tastora"));
        Installer i = fx.installer();
        i.setSystemApplications(system);
        QString failure;
        try {
            i.makeInstallFolder();
            i.install();
        } catch (const InstallError& e) {
            failure = e.message();
        }
        // The link is named.
        QVERIFY2(failure.contains(system + "/Tastora is a link"), qPrintable(failure));
        // The victim stays empty.
        QCOMPARE(QDir(victim).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // A release without its shortcut still installs: a warning, named as such.
    void aMissingShortcutIsAWarning() {
        // A release without its shortcut installs fully, with one warning naming the shortcut and
        // a full bar.
        Fixture fx;
        fx.list("Tastora\\a.bmp\r\n");
        fx.write("Tastora/a.bmp", "a");
        // Removes the shortcut that list() wrote.
        QVERIFY(QFile::remove(fx.release() + "/Setup/Tastora.desktop"));
        QList<Installer::Step> steps;
        const Installer::Outcome out = fx.run(&steps);
        QCOMPARE(out.warnings.size(), 1);
        QVERIFY2(out.warnings.first().contains("Setup/Tastora.desktop"),
                 qPrintable(out.warnings.first()));
        QVERIFY(out.problems.isEmpty());
        QCOMPARE(fx.installed("a.bmp"), QByteArray("a"));
        // The bar reaches 100%: a missing shortcut does not count as a failure.
        QCOMPARE(steps.last().percent, QStringLiteral("100%"));
        // And no desktop shortcut is placed.
        QVERIFY(!QFileInfo::exists(fx.desktop() + "/Tastora.desktop"));
    }

    // Copies land in the folder that was opened, under their own name, never through
    // a link in the way.
    void copiesLandInTheOpenedFolder() {
        // A link at the installed name is refused if present before the run. One made after
        // makeInstallFolder is replaced by the copy, never written through.
        Fixture fx;
        fx.list("Tastora\\Sound\\ding.wav\r\n");
        fx.write("Tastora/Sound/ding.wav", "RIFF new");
        fx.run();
        const QString victim = fx.tmp.path() + "/victim.wav";
        {
            QFile v(victim);
            QVERIFY(v.open(QIODevice::WriteOnly));
            v.write("root's own");
        }
        const QString installed = fx.install() + "/Sound/ding.wav";
        // Both the installed name and its temporary name become links to the victim.
        QVERIFY(QFile::remove(installed));
        QVERIFY(QFile::link(victim, installed));
        QVERIFY(QFile::link(victim, fx.install() + "/Sound/.ding.wav.new"));
        // A link is named before anything is copied ...
        QVERIFY(failureOf(fx).contains(installed + " is a link"));
        // ... and one made after setup looked is replaced, never written through.
        QVERIFY(QFile::remove(installed));
        // The links are cleared, then planted again only after makeInstallFolder.
        QVERIFY(QFile::remove(fx.install() + "/Sound/.ding.wav.new"));
        Installer i = fx.installer();
        i.makeInstallFolder();
        QVERIFY(QFile::link(victim, installed));
        QVERIFY(QFile::link(victim, fx.install() + "/Sound/.ding.wav.new"));
        // This run does not throw; the links are replaced.
        i.install();
        // The installed name holds the new bytes as a regular file, and the victim keeps its own.
        QCOMPARE(bytesOf(installed), QByteArray("RIFF new"));
        QVERIFY(!QFileInfo(installed).isSymLink());
        QCOMPARE(bytesOf(victim), QByteArray("root's own"));
    }

    // destdir is the DESTDIR value or empty to unset it; folder is the expected installation
    // folder.
    void destdirPrefixesTheInstallationFolder_data() {
        QTest::addColumn<QString>("destdir");
        QTest::addColumn<QString>("folder");
        QTest::newRow("none") << QString() << "/opt/Brenlow/Tastora";
        QTest::newRow("staged") << "/tmp/stage"
                                << "/tmp/stage/opt/Brenlow/Tastora";
        // A trailing slash does not double the separator.
        QTest::newRow("trailing slash") << "/tmp/stage/"
                                        << "/tmp/stage/opt/Brenlow/Tastora";
    }
    // DESTDIR is set for one call of defaultFolder, then put back.
    void destdirPrefixesTheInstallationFolder() {
        QFETCH(QString, destdir);
        QFETCH(QString, folder);
        // The process's own DESTDIR is kept, to be restored after the check.
        const QByteArray saved = qgetenv("DESTDIR");
        if (destdir.isEmpty())
            qunsetenv("DESTDIR");
        else
            qputenv("DESTDIR", destdir.toUtf8());
        // defaultFolder prefixes DESTDIR to the installation path.
        QCOMPARE(Installer::defaultFolder(), folder);
        qputenv("DESTDIR", saved);
    }
};

// A main with no GUI application object, running every slot of TestInstaller.
QTEST_GUILESS_MAIN(TestInstaller)
#include "tst_installer.moc"
