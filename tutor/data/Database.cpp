#include "data/Database.h"

#include "data/Statement.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// How a connection waits for another program's lock: in naps of a few milliseconds,
// so that a lock held for a moment costs about that moment (SQLite's own busy timeout
// naps up to 100 ms at a time), until a deadline. Opening a file has one deadline for
// all of its steps; afterwards each wait has a deadline of its own.
struct BusyWait {
    static constexpr int Limit = 5000; // ms
    QDeadlineTimer deadline{Limit};
    bool eachWaitAnew = false;

    // False once the deadline has passed; `count`: the naps taken in this wait.
    bool nap(int count) const {
        const qint64 left = deadline.remainingTime();
        if (left == 0) return false;
        QThread::msleep(std::min<qint64>(std::min(count + 1, 5), left));
        return true;
    }
};

namespace {

int waitForLock(void* wait, int count) {
    auto* w = static_cast<BusyWait*>(wait);
    if (count == 0 && w->eachWaitAnew) w->deadline.setRemainingTime(BusyWait::Limit);
    return w->nap(count) ? 1 : 0;
}

void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray folded = QString::fromUtf8(text).toCaseFolded().toUtf8();
    sqlite3_result_text(ctx, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

const char* const RequiredTables[] = {"Pupils",       "templates",   "Hall_of_Fame",
                                      "SortedPupils", "sortedgames", "besttimes"};

[[noreturn]] void refuse(const QString& path, const QString& why, int code = 0) {
    throw DbError(QStringLiteral("%1: %2").arg(path, why).toStdString(), code, path);
}

// A connection that cannot write and closes itself; a file it cannot open is refused.
// It opens the file and reads nothing yet.
struct ReadOnly {
    sqlite3* db = nullptr;
    explicit ReadOnly(const QString& path) {
        const QByteArray uri = "file:" + QUrl::toPercentEncoding(path, "/") + "?mode=ro";
        const int rc =
            sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) return;
        const QString why =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open");
        sqlite3_close_v2(db);
        refuse(path, why, rc & 0xff);
    }
    ~ReadOnly() { sqlite3_close_v2(db); }
};

bool writable(const QString& path) {
    // The kernel is asked, so a read-only mount counts too; for the effective ids,
    // which setup changes to open the class's file as an account with no rights.
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// SQLite's files beside the database. In a class's shared folder setup makes them all,
// root's, and nothing removes them: the rollback journal (which every account writes,
// and which the tutor empties at each commit instead of deleting it) and the names of
// the write-ahead files, which no pupil may write, so that no account can put the
// file into WAL mode behind the others' backs. SQLite maps the -shm file into memory:
// one that another account may cut would crash the tutor mid-read. So a side file
// that is a link, or a -wal or -shm file that this account may write but is not its
// own, is named and refused; so is a journal this account cannot write.
void checkSideFiles(const QString& path, const QString& file) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString side = file + QLatin1String(suffix);
        struct stat st {};
        if (::lstat(QFile::encodeName(side).constData(), &st) != 0) continue;
        if (S_ISLNK(st.st_mode))
            refuse(path, QStringLiteral("its side file %1 is a link").arg(side));
        if (!S_ISREG(st.st_mode))
            refuse(path, QStringLiteral("its side file %1 is not a file").arg(side));
        const bool journal = std::strcmp(suffix, "-journal") == 0;
        if (journal && !writable(side))
            refuse(path, QStringLiteral("its side file %1 cannot be written").arg(side));
        if (!journal && st.st_uid != geteuid() && writable(side))
            refuse(path, QStringLiteral("its side file %1 may be changed by other accounts "
                                        "(run setup again)")
                             .arg(side));
    }
}

// Reads every page of the file and its table names through `db`: a damaged or
// foreign file is refused before anything changes it.
void checkIntact(sqlite3* db, const QString& path) {
    auto damaged = [&](const QString& detail) {
        refuse(path, QStringLiteral("the file is damaged (%1)").arg(detail), SQLITE_CORRUPT);
    };
    auto failed = [&](int code) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(db));
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) damaged(why);
        refuse(path, why, code);
    };

    // One problem is enough to refuse the file, so the check stops at the first.
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
    if (rc != SQLITE_OK) failed(rc & 0xff);
    QString verdict;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) failed(rc & 0xff);
    if (verdict != QLatin1String("ok")) damaged(verdict);

    QStringList names;
    rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master", -1, &st, nullptr);
    if (rc != SQLITE_OK) failed(rc & 0xff);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) failed(rc & 0xff);
    for (const char* name : RequiredTables)
        if (!names.contains(QLatin1String(name), Qt::CaseInsensitive))
            refuse(path, QStringLiteral("not a Tastora database (no %1)").arg(QLatin1String(name)));
}

// The file's bytes, in memory mapped for them alone, in large pages where the kernel
// has them: filling and reading a copy of a big file then costs few page faults, which
// took as long as the reading itself.
struct Unmap {
    size_t length = 0;
    void operator()(unsigned char* p) const { ::munmap(p, length); }
};
struct Copy {
    std::unique_ptr<unsigned char, Unmap> bytes;
    sqlite3_int64 size = 0;
};

sqlite3_file* fileOf(sqlite3* db) {
    sqlite3_file* file = nullptr;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    return file;
}

Copy sized(sqlite3_int64 size, const QString& path) {
    const size_t length = size_t(std::max<sqlite3_int64>(size, 1));
    void* memory =
        ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        refuse(path, QStringLiteral("not enough memory to check the file"), SQLITE_NOMEM);
    // Wishes, which the kernel may pass by: large pages, all in place at once.
    ::madvise(memory, length, MADV_HUGEPAGE);
    ::madvise(memory, length, MADV_POPULATE_WRITE);
    Copy copy;
    copy.bytes = {static_cast<unsigned char*>(memory), Unmap{length}};
    copy.size = size;
    return copy;
}

// Reads bytes `from` to `to` of the file into `copy` through SQLite's own handle on it
// (a handle of our own would, once closed, let go of every lock this process holds on
// the file).
void readInto(Copy& copy, sqlite3_file* file, sqlite3_int64 from, sqlite3_int64 to,
              const QString& path) {
    constexpr sqlite3_int64 Most = 1 << 24; // a read takes an int
    for (sqlite3_int64 at = from; at < to; at += Most) {
        const int rc =
            file->pMethods->xRead(file, copy.bytes.get() + at, int(std::min(Most, to - at)), at);
        if (rc != SQLITE_OK) refuse(path, QStringLiteral("the file cannot be read"), rc & 0xff);
    }
}

// The file copied whole in one go; the caller holds a lock.
Copy copyOf(sqlite3_file* file, const QString& path) {
    sqlite3_int64 size = 0;
    const int rc = file->pMethods->xFileSize(file, &size);
    if (rc != SQLITE_OK) refuse(path, QStringLiteral("the file cannot be read"), rc & 0xff);
    Copy copy = sized(size, path);
    readInto(copy, file, 0, size, path);
    return copy;
}

// Checks a copy of the file in memory, with no lock on the file itself.
void checkCopy(Copy copy, const QString& path) {
    // A file last written in WAL mode says so in its header: its pages are the same,
    // and the copy has no write-ahead file beside it to read.
    if (copy.size > 19 && copy.bytes.get()[18] == 2 && copy.bytes.get()[19] == 2)
        copy.bytes.get()[18] = copy.bytes.get()[19] = 1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        refuse(path, QStringLiteral("not enough memory to check the file"), SQLITE_NOMEM);
    }
    // Closed before the copy goes.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(db, sqlite3_close_v2);
    const int rc = sqlite3_deserialize(db, "main", copy.bytes.get(), copy.size, copy.size,
                                       SQLITE_DESERIALIZE_READONLY);
    if (rc != SQLITE_OK)
        refuse(path, QStringLiteral("not enough memory to check the file"), rc & 0xff);
    checkIntact(db, path);
}

// Whether SQLite would roll back the journal beside the file before reading it: one
// that begins as SQLite's own do (left by a tutor that died mid-write, or forged), with
// no writer at work on it. One that a pupil garbled, SQLite passes by. A lock on the
// file is held.
bool journalToRollBack(sqlite3* db, sqlite3_file* file) {
    int writer = 0;
    file->pMethods->xCheckReservedLock(file, &writer);
    if (writer) return false;
    const char* journal = sqlite3_filename_journal(sqlite3_db_filename(db, "main"));
    const int fd = ::open(journal, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno != ENOENT; // one that cannot be read is SQLite's to judge
    static const unsigned char Magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    unsigned char start[sizeof Magic] = {};
    const bool begins = ::pread(fd, start, sizeof start, 0) == ssize_t(sizeof start) &&
                        std::memcmp(start, Magic, sizeof Magic) == 0;
    ::close(fd);
    return begins;
}

// Whether frames lie in the file's write-ahead file, which SQLite reads with the file.
bool walHasFrames(sqlite3* db) {
    struct stat st {};
    return ::stat(sqlite3_filename_wal(sqlite3_db_filename(db, "main")), &st) == 0 &&
           st.st_size > 0;
}

// A shared lock on the file, taken as SQLite takes one, so that a writer waiting for
// readers to finish goes first; waited for until the deadline.
class SharedLock {
public:
    SharedLock(sqlite3_file* file, const BusyWait& wait, const QString& path) : file_(file) {
        int rc;
        for (int count = 0; (rc = file->pMethods->xLock(file, SQLITE_LOCK_SHARED)) == SQLITE_BUSY;
             ++count)
            if (!wait.nap(count)) refuse(path, QStringLiteral("database is locked"), SQLITE_BUSY);
        if (rc != SQLITE_OK) refuse(path, QStringLiteral("the file cannot be locked"), rc & 0xff);
    }
    ~SharedLock() { file_->pMethods->xUnlock(file_, SQLITE_LOCK_NONE); }
    SharedLock(const SharedLock&) = delete;
    SharedLock& operator=(const SharedLock&) = delete;

private:
    sqlite3_file* file_;
};

// What every commit changes at the file's start: in rollback mode each one counts
// itself in the change counter (bytes 24 to 27). Bytes 18 and 19 are 2 for a file
// last written in WAL mode, which keeps no count.
struct Header {
    sqlite3_int64 size = 0;
    unsigned char bytes[28] = {};
    bool wal() const { return bytes[18] == 2 || bytes[19] == 2; }
    bool operator==(const Header&) const = default;
};

Header headerOf(sqlite3_file* file, const QString& path) {
    Header header;
    int rc = file->pMethods->xFileSize(file, &header.size);
    if (rc == SQLITE_OK)
        rc = file->pMethods->xRead(
            file, header.bytes, int(std::min<sqlite3_int64>(sizeof header.bytes, header.size)), 0);
    if (rc != SQLITE_OK) refuse(path, QStringLiteral("the file cannot be read"), rc & 0xff);
    return header;
}

// A slice of the file read under one lock: a tutor saving waits at most for one.
constexpr sqlite3_int64 Slice = 1 << 20;

enum class Found { Copy, JournalToRollBack, WalFrames };

// Copies the file as last committed, a slice at a time under a shared lock each, so
// that a tutor saving meanwhile waits for a slice, never for the whole copy. Slices
// that all find the same header are of one committed state; when the header changes,
// a save came between, and the copy begins again, until the open's deadline: then it
// is taken in one go, as is a file last written in WAL mode, which keeps no count.
Found copyCommitted(sqlite3* db, const QString& path, const BusyWait& wait, Copy& copy) {
    sqlite3_file* file = fileOf(db);
    // The memory is made ready before any lock is taken, for the file's size as it is.
    sqlite3_int64 size = 0;
    file->pMethods->xFileSize(file, &size);
    copy = sized(size, path);
    for (;;) {
        std::optional<Header> first;
        for (sqlite3_int64 at = 0;;) {
            const SharedLock lock(file, wait, path);
            if (journalToRollBack(db, file)) return Found::JournalToRollBack;
            const Header now = headerOf(file, path);
            if (!first) {
                first = now;
                if (copy.size != now.size) copy = sized(now.size, path);
            } else if (now != *first) {
                break;
            }
            const bool oneGo = now.wal() || wait.deadline.hasExpired();
            const sqlite3_int64 end = oneGo ? now.size : std::min(at + Slice, now.size);
            readInto(copy, file, at, end, path);
            at = end;
            // Looked for under the last lock: a write-ahead file made during a copy in one
            // go, by a program writing in WAL mode, stays while the lock is held.
            if (at == now.size) return walHasFrames(db) ? Found::WalFrames : Found::Copy;
        }
    }
}

// Checks the file as last committed, through a connection that cannot write, so that a
// file refused is left as it was (with nothing made beside it); the check reads a copy,
// with no lock held. False when a journal must be rolled back first, which only a
// connection that writes can do.
bool checkCommitted(const QString& path, BusyWait& wait) {
    Copy copy;
    Found found;
    {
        ReadOnly ro(path);
        found = copyCommitted(ro.db, path, wait, copy);
    }
    if (found == Found::JournalToRollBack) return false;
    if (found == Found::Copy) {
        checkCopy(std::move(copy), path);
        return true;
    }
    // Pages still in the write-ahead file (an older release's tutor that died before
    // writing them in): SQLite reads them with the file, in one read transaction,
    // which in WAL mode holds up no writer.
    ReadOnly ro(path);
    sqlite3_busy_handler(ro.db, waitForLock, &wait);
    sqlite3_exec(ro.db, "BEGIN", nullptr, nullptr, nullptr);
    checkIntact(ro.db, path);
    sqlite3_exec(ro.db, "COMMIT", nullptr, nullptr, nullptr);
    return true;
}

} // namespace

bool DbError::damaged() const {
    return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB;
}

bool DbError::busy() const {
    return code_ == SQLITE_BUSY || code_ == SQLITE_LOCKED;
}

Database::Database() : wait_(std::make_unique<BusyWait>()) {}

Database::~Database() {
    close();
}

void Database::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
    file_ = {};
}

Database::FileId Database::fileId(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

void Database::open(const QString& path) {
    Database fresh;
    // The file open now was read whole when it was opened, and this connection
    // holds it, so no other file can have taken its identity since: reopening
    // it needs no second reading.
    const FileId id = fileId(path);
    fresh.connect(path, !(db_ && id.inode != 0 && id == file_));
    close();
    std::swap(db_, fresh.db_);
    std::swap(path_, fresh.path_);
    std::swap(wait_, fresh.wait_);
    file_ = id;
}

void Database::connect(const QString& path, bool readWhole) {
    const QFileInfo info(path);
    if (!info.exists()) refuse(path, QStringLiteral("the file does not exist"));
    if (!info.isFile() || !info.isReadable())
        refuse(path, QStringLiteral("the file cannot be read"));
    if (info.size() == 0) refuse(path, QStringLiteral("the file is empty"));
    // Every write needs the file, and the journal files SQLite makes beside it.
    if (!writable(path)) refuse(path, QStringLiteral("the file cannot be written (read-only)"));
    // SQLite follows a link to the real file and keeps its journal files beside that.
    const QString folder = QFileInfo(info.canonicalFilePath()).absolutePath();
    if (!writable(folder))
        refuse(path, QStringLiteral("its folder %1 cannot be written (read-only)").arg(folder));
    checkSideFiles(path, info.canonicalFilePath());
    // One wait for another program's lock, shared by every step of the open.
    *wait_ = BusyWait{};
    const bool checked = readWhole && checkCommitted(path, *wait_);

    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString why =
            db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("cannot open");
        close();
        refuse(path, why, rc & 0xff);
    }
    path_ = path;
    if (sqlite3_db_readonly(db_, "main") == 1)
        refuse(path, QStringLiteral("the file cannot be written (read-only)"));
    sqlite3_busy_handler(db_, waitForLock, wait_.get());
    sqlite3_create_function_v2(db_, "fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               foldFunction, nullptr, nullptr, nullptr);
    std::optional<Copy> rolledBack;
    try {
        // A rollback journal, emptied at each commit and never deleted: no account
        // may delete a journal that is not its own in a sticky folder, and no file is
        // mapped into memory that another account could cut. The connection holds
        // its lock while it settles in, so that a journal left by a tutor that died
        // mid-write is rolled back and emptied, not deleted (which would fail), and
        // one that a pupil garbled, which SQLite declines to roll back, is passed by.
        exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        exec(QStringLiteral("PRAGMA journal_size_limit=0"));
        Statement mode(*this, QStringLiteral("PRAGMA journal_mode=TRUNCATE"));
        const QString got = mode.step() ? mode.value(0).toString() : QString();
        if (got.compare(QLatin1String("truncate"), Qt::CaseInsensitive) != 0)
            refuse(path, QStringLiteral("the file is in use in another journal mode (%1) and "
                                        "cannot be written")
                             .arg(got));
        // A journal left by a tutor that died mid-write is rolled back as the file is
        // first read, under a lock held from then on: the file as rolled back is copied
        // in one go (this is rare), and checked once the lock has gone.
        if (readWhole && !checked) {
            exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            rolledBack = copyOf(fileOf(db_), path);
        }
    } catch (const DbError& e) {
        QString why = QString::fromStdString(e.what());
        if (why.startsWith(path + QStringLiteral(": "))) why = why.mid(path.size() + 2);
        if (e.damaged()) why = QStringLiteral("the file is damaged (%1)").arg(why);
        // Put into WAL mode, by a pupil's own tool say, where setup keeps its write-ahead
        // file read-only: setup puts it back.
        if (e.code() == SQLITE_READONLY)
            why = QStringLiteral("the file is in WAL mode, and its side file %1-wal cannot be "
                                 "written (run setup again)")
                      .arg(info.canonicalFilePath());
        refuse(path, why, e.code());
    }
    try {
        exec(QStringLiteral("PRAGMA locking_mode=NORMAL"));
        exec(QStringLiteral("SELECT count(*) FROM sqlite_master")); // lets the lock go
        exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    } catch (const DbError& e) {
        refuse(path, QString::fromStdString(e.what()), e.code());
    }
    // Every page of the file as rolled back read now, before this connection writes.
    if (rolledBack) checkCopy(std::move(*rolledBack), path);
    wait_->eachWaitAnew = true;
}

void Database::exec(const QString& sql, const QVariantList& params) {
    Statement st(*this, sql, params);
    while (st.step()) {
    }
}

void Database::execScript(const QString& sql) {
    if (!db_) throw DbError("no database is open");
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString why = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        throw DbError(why.toStdString(), rc & 0xff, path_);
    }
}

qint64 Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

void Database::transaction(const std::function<void()>& work) {
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    // setup may have given the class's data a new file while this one was open (see
    // ClassData): what is written goes to the file that now bears the name.
    if (!path_.isEmpty() && file_.inode != 0 && fileId(path_) != file_) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        const QString path = path_; // open() replaces it
        open(path);
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    try {
        work();
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool Database::isView(const QString& name) {
    Statement st(*this, QStringLiteral("SELECT type FROM sqlite_master WHERE fold(name) = fold(?)"),
                 {name});
    return st.step() && st.value(0).toString() == QLatin1String("view");
}

Database& DB() {
    static Database db;
    return db;
}

void OpenDataFile(const QString& path) {
    DB().open(path);
}

QString quoteIdentifier(const QString& name) {
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valid.match(name).hasMatch())
        throw DbError(QStringLiteral("not a valid name: %1").arg(name).toStdString());
    return '"' + name + '"';
}
