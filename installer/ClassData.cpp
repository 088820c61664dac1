#include "ClassData.h"

#include "ContentUpgrade.h"
#include "Identity.h"
#include "SafeFolder.h"
#include "data/Database.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

struct ClassData::Left {
    QString why;
};

namespace {

constexpr unsigned FolderMode = 01777; // every account writes here, only owners remove
constexpr unsigned SharedFileMode = 0666;
// The write-ahead files only keep their names: no account but root may write them,
// so no pupil can put the class's file into WAL mode, where every tutor would map a
// file into memory that a pupil could cut.
constexpr unsigned ReservedMode = 0644;

const QString Journal = QStringLiteral("-journal");
const QString Wal = QStringLiteral("-wal");
const QString Shm = QStringLiteral("-shm");
const QStringList SideFiles{Journal, Wal, Shm};

unsigned modeFor(const QString& suffix) {
    return suffix == Wal || suffix == Shm ? ReservedMode : SharedFileMode;
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

QString lastError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(encoded(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool exists(const QString& path) {
    return ::access(encoded(path).constData(), F_OK) == 0; // through a link
}

// A file of setup's own, in the program folder, removed with its side files at the
// end of the scope.
struct Staged {
    QString path;
    ~Staged() {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            ::unlink(encoded(path + QLatin1String(suffix)).constData());
    }
};

// SQLite's shared and reserved locks on a database file, taken as SQLite takes them:
// while setup holds them no tutor may begin a write, nor finish one begun before.
// Given up after some seconds, as a tutor gives up on a busy file.
constexpr off_t PendingByte = 0x40000000;

bool lockRange(int fd, short type, off_t start, off_t len) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    for (int tries = 0; tries < 100; ++tries) {
        if (::fcntl(fd, F_SETLK, &fl) == 0) return true;
        if (errno != EAGAIN && errno != EACCES) return false;
        ::usleep(50000);
    }
    return false;
}

bool lockForCopy(int fd) {
    if (!lockRange(fd, F_RDLCK, PendingByte, 1)) return false;
    const bool ok =
        lockRange(fd, F_RDLCK, PendingByte + 2, 510) && lockRange(fd, F_WRLCK, PendingByte + 1, 1);
    lockRange(fd, F_UNLCK, PendingByte, 1);
    return ok;
}

void unlockAfterCopy(int fd) {
    lockRange(fd, F_UNLCK, PendingByte + 1, 511);
}

// A connection that closes itself.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(db)); }
};

} // namespace

ClassData::ClassData(const QString& installDir)
    : installDir_(installDir), folder_(installDir + u'/' + QLatin1String(Folder)),
      shared_(folder_ + u'/' + QLatin1String(DataFile)),
      link_(installDir + u'/' + QLatin1String(DataFile)) {}

ClassData::Report ClassData::install(const FileCopy::Source& release) {
    Report report;
    try {
        // An administrator's own file in the program folder, or a link to one elsewhere:
        // only its content is brought up to date.
        if (exists(link_) && !(isLink(link_) && QFile::symLinkTarget(link_) == shared_)) {
            std::error_code ec;
            const QString existing = QFile::decodeName(
                fs::canonical(fs::path(encoded(link_).toStdString()), ec).c_str());
            if (existing != shared_) {
                upgrade(existing, release);
                if (!isLink(link_))
                    report.notes.append(
                        QStringLiteral("%1 is a file in the program folder, where pupils' accounts "
                                       "cannot write beside it: move it to %2 and run setup again.")
                            .arg(link_, shared_));
                return report;
            }
        }
        const bool stood = isLink(link_) || exists(folder_);
        prepareFolder();
        // Every name the class's files need is taken before anything else, and none is
        // ever given up: a run that stops anywhere, even killed, leaves them all, and
        // the next run finishes what it left.
        makeSideFiles();
        const bool placed = placeIfMissing(release);
        if (placed && stood)
            report.notes.append(
                QStringLiteral("The class's database %1 was missing, although Tastora was "
                               "installed here before: a new one was made, without the class's "
                               "pupils and results.")
                    .arg(shared_));
        report.notes += claimFiles();
        leaveWal();
        if (!placed) upgrade(shared_, release);
        linkFromProgramFolder();
    } catch (const Left& left) {
        report.problems.append(left.why);
    } catch (const InstallError& e) {
        report.problems.append(
            QStringLiteral("%1 The class's database was left as it was.").arg(e.message()));
    }
    return report;
}

void ClassData::prepareFolder() {
    // Opened from the root down, never through a link, and changed through what was
    // opened: a link in its place or on the way to it is refused, never followed.
    const SafeFolder folder = SafeFolder::open(installDir_).makeChild(QLatin1String(Folder), 0700);
    const struct stat st = folder.status();
    if (st.st_uid != geteuid())
        throw Left{
            QStringLiteral("The folder %1 belongs to another account (%2), so the class's "
                           "database was left as it was. Make it root's and run setup again.")
                .arg(folder_, Identity::nameOf(st.st_uid))};
    if ((st.st_mode & 07777) != FolderMode && ::fchmod(folder.fd(), FolderMode) != 0)
        throw Left{QStringLiteral("Cannot set the mode of %1: %2.").arg(folder_, lastError())};
}

bool ClassData::placeIfMissing(const FileCopy::Source& release) {
    struct stat st {};
    if (::lstat(encoded(shared_).constData(), &st) == 0) return false; // looked at by claimFiles
    // Made ready where no pupil can reach it, with a rollback journal, then renamed
    // into place whole.
    const Staged staged{installDir_ + QStringLiteral("/.class.mdb")};
    FileCopy::write(release, staged.path, SharedFileMode);
    setJournalMode(staged.path, "TRUNCATE");
    // A new file never meets the pages that the one before left in its journal or
    // write-ahead file. (The -shm file is only read in WAL mode, which needs the
    // emptied write-ahead file; it may still be mapped by a tutor of the file that
    // went, so it is not cut.)
    for (const QString& suffix : {Journal, Wal}) {
        const FileCopy::Fd fd = ::open(encoded(shared_ + suffix).constData(),
                                       O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
            st.st_uid == geteuid())
            ::ftruncate(fd, 0);
    }
    if (::rename(encoded(staged.path).constData(), encoded(shared_).constData()) != 0)
        throw Left{
            QStringLiteral("Cannot move %1 to %2: %3.").arg(staged.path, shared_, lastError())};
    return true;
}

void ClassData::makeSideFiles() {
    for (const QString& suffix : SideFiles) {
        const QString name = shared_ + suffix;
        const FileCopy::Fd fd =
            ::open(encoded(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   modeFor(suffix));
        if (fd < 0 && errno == EEXIST) continue; // claimFiles looks at what is there
        if (fd < 0 || ::fchmod(fd, modeFor(suffix)) != 0)
            throw Left{QStringLiteral("Cannot make %1: %2. The class's database was left as it "
                                      "was.")
                           .arg(name, lastError())};
    }
}

QStringList ClassData::claimFiles() {
    // Every file is looked at before any is changed, and every wrong one is named.
    struct Claim {
        FileCopy::Fd fd;
        struct stat st;
        QString suffix;
        QString name;
        bool replaced = false; // by a new file of setup's own
    };
    std::vector<Claim> claims;
    QStringList wrong;
    for (const QString& suffix : QStringList{QString()} + SideFiles) {
        const QString name = shared_ + suffix;
        struct stat st {};
        if (::lstat(encoded(name).constData(), &st) != 0) {
            wrong << QStringLiteral("%1 (%2)").arg(name, lastError());
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            wrong << QStringLiteral("%1 is a link").arg(name);
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            wrong << QStringLiteral("%1 is not a plain file").arg(name);
            continue;
        }
        FileCopy::Fd fd =
            ::open(encoded(name).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat opened {};
        if (fd < 0 || ::fstat(fd, &opened) != 0) {
            wrong << QStringLiteral("%1 (%2)").arg(name, lastError());
            continue;
        }
        if (opened.st_ino != st.st_ino || opened.st_dev != st.st_dev) {
            wrong << QStringLiteral("%1 changed while setup looked at it").arg(name);
            continue;
        }
        claims.push_back({std::move(fd), opened, suffix, name});
    }
    if (!wrong.isEmpty())
        throw Left{QStringLiteral("The class's database was left as it was: %1. Remove what is "
                                  "named and run setup again.")
                       .arg(wrong.join(QStringLiteral("; ")))};

    // A file with a second name elsewhere stays as it is under that name, and the class
    // gets a file of its own in its place: making that one the class's would hand it to
    // every account, and whatever were done to the other name's folder would be done to
    // the class's data. The class's data is copied while no tutor may write it; a tutor
    // that writes afterwards finds the new file (Database::transaction).
    QStringList notes;
    const int data = claims.front().fd;
    bool locked = false;
    FileCopy::Source copy; // open until the locks go: closing any descriptor drops them
    for (Claim& c : claims) {
        if (c.st.st_nlink == 1) continue;
        if (!locked && !(locked = lockForCopy(data)))
            throw Left{QStringLiteral("The class's database %1 is in use (%2): close Tastora for "
                                      "every account and run setup again. It was left as it was.")
                           .arg(shared_, lastError())};
        FileCopy::Source empty;
        FileCopy::Source& source = c.suffix.isEmpty() ? copy : empty;
        source.path = c.name;
        // The class's data is copied; a side file starts empty.
        source.fd = c.suffix.isEmpty() ? ::dup(c.fd) : ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (source.fd < 0 || ::fstat(source.fd, &source.st) != 0)
            throw Left{QStringLiteral("Cannot read %1: %2. The class's database was left as it "
                                      "was.")
                           .arg(c.name, lastError())};
        FileCopy::write(source, c.name, modeFor(c.suffix), installDir_);
        c.replaced = true;
        notes.append(QStringLiteral("%1 had another name (a hard link) elsewhere: the class was "
                                    "given a file of its own, and the other name keeps only an "
                                    "old copy.")
                         .arg(c.name));
    }
    if (locked) unlockAfterCopy(data);

    // setup's own, so that no other account may remove or replace them.
    for (const Claim& c : claims) {
        if (c.replaced) continue; // made by setup as it must be
        const unsigned mode = modeFor(c.suffix);
        const bool owned = c.st.st_uid == geteuid() && c.st.st_gid == getegid();
        if ((!owned && ::fchown(c.fd, geteuid(), getegid()) != 0) ||
            ((c.st.st_mode & 07777) != mode && ::fchmod(c.fd, mode) != 0))
            throw Left{QStringLiteral("Cannot take over %1 (%2), so the class's database was "
                                      "left as it was.")
                           .arg(c.name, lastError())};
    }
    return notes;
}

namespace {

// Whether the database file's header says WAL mode (its read and write versions).
bool inWalMode(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = f.read(20);
    return header.size() == 20 && (header.at(18) == 2 || header.at(19) == 2);
}

} // namespace

void ClassData::leaveWal() {
    // A file that an older release kept in WAL mode, or that someone put back into it,
    // goes to the rollback journal; its write-ahead files are emptied. SQLite takes any
    // -wal file with something in it for the file's newest pages.
    struct stat wal {};
    if (::lstat(encoded(shared_ + Wal).constData(), &wal) != 0) return;
    if (wal.st_size == 0 && !inWalMode(shared_)) return;

    // The write-ahead files are lent to the account that changes the class's file (no
    // pupil may write them meanwhile), and given back once they are empty.
    const Identity as = Identity::unprivileged();
    std::vector<FileCopy::Fd> files;
    for (const QString& suffix : {Wal, Shm}) {
        FileCopy::Fd fd = ::open(encoded(shared_ + suffix).constData(),
                                 O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
            ::fchown(fd, as.uid, as.gid) != 0)
            throw Left{QStringLiteral("Cannot use %1 (%2), so the class's database was left as "
                                      "it was.")
                           .arg(shared_ + suffix, lastError())};
        files.push_back(std::move(fd));
    }
    auto giveBack = [&] {
        for (const FileCopy::Fd& fd : files) {
            ::fchown(fd, geteuid(), getegid());
            ::fchmod(fd, ReservedMode);
        }
    };

    Connection c;
    QString why;
    {
        // The class's file, changed as an account that may change nothing else. The
        // connection keeps its lock until the write-ahead files are empty, so that no
        // tutor opens the file in WAL mode meanwhile.
        ActAs act(as);
        int rc =
            sqlite3_open_v2(encoded(shared_).constData(), &c.db, SQLITE_OPEN_READWRITE, nullptr);
        QByteArray mode;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(c.db, 5000);
            int persist = 1; // the write-ahead file is emptied, not deleted
            sqlite3_file_control(c.db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
            rc = sqlite3_exec(c.db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_size_limit=0",
                              nullptr, nullptr, nullptr);
        }
        // (Nothing else of setup's may open the file now: closing it would let go of
        // the connection's lock.)
        sqlite3_stmt* st = nullptr;
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(c.db, "PRAGMA journal_mode=TRUNCATE", -1, &st, nullptr);
        if (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        if (mode == "truncate")
            rc = sqlite3_exec(c.db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        if (mode != "truncate" || rc != SQLITE_OK || sqlite3_get_autocommit(c.db))
            why = c.db ? c.error() : QStringLiteral("cannot open");
        if (why == QLatin1String("not an error")) why = QString::fromLatin1(mode);
    }
    if (!why.isEmpty()) {
        giveBack();
        throw Left{QStringLiteral("The class's database %1 is in use or cannot leave WAL mode "
                                  "(%2): close Tastora for every account and run setup again. "
                                  "It was left as it was.")
                       .arg(shared_, why)};
    }
    // Nothing maps the -shm file now: a tutor in WAL mode would have kept the lock.
    for (const FileCopy::Fd& fd : files)
        if (::ftruncate(fd, 0) != 0) {
            giveBack();
            throw Left{QStringLiteral("Cannot empty the side files of %1 (%2).")
                           .arg(shared_, lastError())};
        }
    giveBack();
    sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
}

void ClassData::upgrade(const QString& file, const FileCopy::Source& release) {
    const bool classFolder = file == shared_;
    try {
        // A file every account may change is changed by an account that may change
        // nothing else, reading a copy of the release's file that it may read.
        const Staged staged{installDir_ + QStringLiteral("/.release.mdb")};
        FileCopy::write(release, staged.path, FileCopy::FileMode);
        setJournalMode(staged.path, "DELETE"); // read where nothing can be written beside it
        ActAs as(classFolder ? Identity::unprivileged() : Identity::current());
        ContentUpgrade::run(file, staged.path);
    } catch (const DbError& e) {
        throw Left{QStringLiteral("The class's database %1 was left as it was: %2. Its games, "
                                  "rhyme words and sentences were not updated.")
                       .arg(file, QString::fromStdString(e.what()))};
    }
}

void ClassData::setJournalMode(const QString& path, const char* mode) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(encoded(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, (QByteArray("PRAGMA journal_mode=") + mode).constData(), nullptr,
                          nullptr, nullptr);
    const QString why = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK)
        throw Left{QStringLiteral("Cannot prepare the database %1: %2.").arg(path, why)};
}

void ClassData::linkFromProgramFolder() {
    // Where the tutor looks. One that leads elsewhere, or a file, stays.
    if (exists(link_)) return;
    std::error_code ec;
    const fs::path link(encoded(link_).toStdString());
    fs::remove(link, ec); // a link that leads nowhere
    const QString text = QLatin1String(Folder) + u'/' + QLatin1String(DataFile);
    fs::create_symlink(fs::path(encoded(text).toStdString()), link, ec);
    if (ec)
        throw Left{QStringLiteral("Cannot make the link %1 to %2: %3.")
                       .arg(link_, text, QString::fromLocal8Bit(ec.message().c_str()))};
}
