#include "ClassData.h"

#include "ContentUpgrade.h"
#include "Identity.h"
#include "SafeFolder.h"
#include "data/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>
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

namespace {

// Whether the database file's header says WAL mode (its read and write versions).
bool inWalMode(int fd) {
    unsigned char versions[2];
    return ::pread(fd, versions, 2, 18) == 2 && (versions[0] == 2 || versions[1] == 2);
}

// Whether a -wal file begins as SQLite's own do: pages that may not be in the file yet.
bool holdsWalPages(int fd) {
    unsigned char magic[4];
    return ::pread(fd, magic, 4, 0) == 4 && magic[0] == 0x37 && magic[1] == 0x7f &&
           magic[2] == 0x06 && (magic[3] == 0x82 || magic[3] == 0x83);
}

} // namespace

// A connection to the class's file that closes itself, and with it its lock.
struct ClassData::Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(Connection&& o) noexcept : db(std::exchange(o.db, nullptr)) {}
    Connection& operator=(Connection&&) = delete;
    ~Connection() { sqlite3_close_v2(db); }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(db)); }
};

// One of the class's files, open, and what it was when setup looked at it.
struct ClassData::Claim {
    FileCopy::Fd fd;
    struct stat st;
    QString suffix;
    QString name;
    bool replaced = false; // by a new file of setup's own
};

std::vector<ClassData::Claim> ClassData::lookAtFiles() const {
    // Every file is looked at before any is changed, and every wrong one is named.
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
    return claims;
}

QStringList ClassData::claimFiles() {
    std::vector<Claim> claims = lookAtFiles();
    // A file with a second name elsewhere stays as it is under that name, and the class
    // gets a file of its own in its place: making that one the class's would hand it to
    // every account, and whatever were done to the other name's folder would be done to
    // the class's data.
    const bool replacing = std::any_of(claims.begin(), claims.end(),
                                       [](const Claim& c) { return c.st.st_nlink != 1; });
    // A file that an older release kept in WAL mode, or that someone put back into it,
    // goes to the rollback journal, its newest pages written in. SQLite takes any -wal
    // file with something in it for the file's newest pages, so even one with nothing of
    // SQLite's in it is emptied.
    const Claim& data = claims.front();
    const Claim& wal =
        *std::find_if(claims.begin(), claims.end(), [](const Claim& c) { return c.suffix == Wal; });
    const bool walPages = inWalMode(data.fd) || holdsWalPages(wal.fd);
    QStringList notes;
    {
        // The files are lent to the account that changes the class's data, so that SQLite
        // can write what it must, and each is given back as it must be at the end, even
        // when setup stops on the way.
        auto giveBack = qScopeGuard([&] { takeOver(claims); });
        // The class's file brought to a state that every tutor saved, under a lock that
        // holds off every tutor until the class has its files: what a side file holds
        // is written in or rolled back before any side file is given a new file of its
        // own. The lock goes with the connection, which goes before the claims' files
        // are closed: closing any descriptor of the class's file would let go of it.
        FileCopy::Source copy; // of the class's file, open until the lock goes
        std::optional<Connection> lock;
        if (replacing || walPages || wal.st.st_size != 0) {
            lend(claims);
            lock.emplace(settle(walPages));
            if (inWalMode(data.fd))
                throw Left{QStringLiteral("The class's database %1 cannot leave WAL mode: close "
                                          "Tastora for every account and run setup again. It "
                                          "was left as it was.")
                               .arg(shared_)};
            // Nothing maps the -shm file now: a tutor in WAL mode would have kept the lock.
            for (Claim& c : claims)
                if ((c.suffix == Wal || c.suffix == Shm) && c.st.st_nlink == 1 &&
                    ::ftruncate(c.fd, 0) != 0)
                    throw Left{QStringLiteral("Cannot empty the side files of %1 (%2).")
                                   .arg(shared_, lastError())};
        }
        for (Claim& c : claims) {
            if (c.st.st_nlink == 1) continue;
            FileCopy::Source empty;
            FileCopy::Source& source = c.suffix.isEmpty() ? copy : empty;
            source.path = c.name;
            // The class's data is copied; a side file starts empty.
            source.fd =
                c.suffix.isEmpty() ? ::dup(c.fd) : ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (source.fd < 0 || ::fstat(source.fd, &source.st) != 0)
                throw Left{QStringLiteral("Cannot read %1: %2. The class's database was left "
                                          "as it was.")
                               .arg(c.name, lastError())};
            FileCopy::write(source, c.name, modeFor(c.suffix), installDir_);
            c.replaced = true;
            notes.append(QStringLiteral("%1 had another name (a hard link) elsewhere: the class "
                                        "was given a file of its own, and the other name keeps "
                                        "only an old copy.")
                             .arg(c.name));
        }
        if (lock) sqlite3_exec(lock->db, "COMMIT", nullptr, nullptr, nullptr);
        lock.reset();
        giveBack.dismiss();
        if (const QString why = takeOver(claims); !why.isEmpty()) throw Left{why};
    }
    return notes;
}

void ClassData::lend(std::vector<Claim>& claims) const {
    for (const Claim& c : claims)
        if (::fchown(c.fd, writer().uid, writer().gid) != 0)
            throw Left{QStringLiteral("Cannot use %1 (%2), so the class's database was left as "
                                      "it was.")
                           .arg(c.name, lastError())};
}

QString ClassData::takeOver(const std::vector<Claim>& claims) const {
    // The class's files are setup's own, so that no other account may remove or replace
    // them; a file that the class no longer uses is given back as it was found.
    QString why;
    for (const Claim& c : claims) {
        const bool kept = !c.replaced;
        const uid_t uid = kept ? geteuid() : c.st.st_uid;
        const gid_t gid = kept ? getegid() : c.st.st_gid;
        const unsigned mode = kept ? modeFor(c.suffix) : c.st.st_mode & 07777;
        if ((::fchown(c.fd, uid, gid) != 0 || ::fchmod(c.fd, mode) != 0) && why.isEmpty())
            why = QStringLiteral("Cannot take over %1 (%2), so the class's database was left as "
                                 "it was.")
                      .arg(c.name, lastError());
    }
    return why;
}

const Identity& ClassData::writer() const {
    if (!writer_) writer_ = chooseWriter();
    return *writer_;
}

Identity ClassData::chooseWriter() const {
    // The class's data is changed by an account with no rights but those every account
    // has, so that nothing a pupil leaves in ClassData can make setup change what its
    // owner could not.
    const Identity nobody = Identity::unprivileged();
    if (nobody.uid == geteuid()) return nobody;
    // Whether it may go into `folder` (search it), the folders above included.
    auto entersFolder = [&](const QString& folder) {
        ActAs as(nobody);
        const FileCopy::Fd fd = ::open(encoded(folder + QStringLiteral("/.")).constData(),
                                       O_PATH | O_DIRECTORY | O_CLOEXEC);
        return fd >= 0;
    };
    if (entersFolder(folder_)) return nobody;
    // A folder on the way is closed to it (a staged root in a folder that mktemp made,
    // say). Where that folder and every one above it are root's, and none lets another
    // account rename what lies in it, no other account can reach the class's files at
    // all, and setup changes them itself.
    QString path, closed;
    bool rootsAlone = true;
    for (const QString& part :
         QFileInfo(folder_).absoluteFilePath().split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        struct stat st {};
        if (::lstat(encoded(path).constData(), &st) != 0 || st.st_uid != 0) rootsAlone = false;
        if (!entersFolder(path)) {
            closed = path;
            const bool groupEnters = st.st_gid != 0 && (st.st_mode & 010);
            rootsAlone = rootsAlone && !(st.st_mode & 01) && !groupEnters;
            break;
        }
        if ((st.st_mode & 022) && !(st.st_mode & S_ISVTX)) rootsAlone = false;
    }
    if (!closed.isEmpty() && rootsAlone) return Identity::current();
    throw Left{
        QStringLiteral("The class's database %1 was left as it was: setup changes it as "
                       "the account %2, which has no other rights, and the folder %3 does "
                       "not let that account through. Let every account through it "
                       "(chmod o+x %3), or make it and every folder above it root's "
                       "alone, and run setup again.")
            .arg(shared_, Identity::nameOf(nobody.uid), closed.isEmpty() ? folder_ : closed)};
}

ClassData::Connection ClassData::settle(bool walPages) const {
    // The class's file, changed as the account that may change nothing else. In the
    // rollback journal's TRUNCATE mode before anything is read, so that a journal left
    // by a tutor that died in the middle of a save is rolled back and emptied, not
    // deleted; then, in a file in WAL mode, the -wal file's pages are written into the
    // file as it leaves WAL mode. The exclusive lock is kept until the connection closes.
    Connection c;
    QString why;
    {
        ActAs act(writer());
        auto journalMode = [&] {
            sqlite3_stmt* st = nullptr;
            QByteArray mode;
            if (sqlite3_prepare_v2(c.db, "PRAGMA journal_mode=TRUNCATE", -1, &st, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
            return mode;
        };
        int rc =
            sqlite3_open_v2(encoded(shared_).constData(), &c.db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(c.db, 5000);
            int persist = 1; // the write-ahead file is emptied by setup, not deleted
            sqlite3_file_control(c.db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
            rc = sqlite3_exec(c.db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        }
        // Once its pages are in the file, SQLite empties the -wal file itself (any other
        // content is left to setup: a second name of it keeps what it had).
        if (rc == SQLITE_OK && walPages)
            rc = sqlite3_exec(c.db, "PRAGMA journal_size_limit=0", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && journalMode() != "truncate") rc = SQLITE_ERROR;
        if (rc == SQLITE_OK)
            rc =
                sqlite3_exec(c.db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        const QByteArray mode = rc == SQLITE_OK ? journalMode() : QByteArray();
        if (mode == "truncate")
            rc = sqlite3_exec(c.db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        if (mode != "truncate" || rc != SQLITE_OK || sqlite3_get_autocommit(c.db))
            why = c.db ? c.error() : QStringLiteral("cannot open");
        if (why == QLatin1String("not an error")) why = QString::fromLatin1(mode);
    }
    if (!why.isEmpty())
        throw Left{QStringLiteral("The class's database %1 is in use or cannot be made whole "
                                  "(%2): close Tastora for every account and run setup again. "
                                  "It was left as it was.")
                       .arg(shared_, why)};
    return c;
}

void ClassData::upgrade(const QString& file, const FileCopy::Source& release) {
    const bool classFolder = file == shared_;
    try {
        // A file every account may change is changed by an account that may change
        // nothing else, reading a copy of the release's file that it may read.
        const Staged staged{installDir_ + QStringLiteral("/.release.mdb")};
        FileCopy::write(release, staged.path, FileCopy::FileMode);
        setJournalMode(staged.path, "DELETE"); // read where nothing can be written beside it
        ActAs as(classFolder ? writer() : Identity::current());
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
