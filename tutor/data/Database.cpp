#include "data/Database.h"

#include "data/Statement.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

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

// A read-only connection that closes itself.
// A connection that cannot write, opened with the URI parameter given (mode=ro,
// immutable=1); a file it cannot open is refused.
struct ReadOnly {
    sqlite3* db = nullptr;
    ReadOnly(const QString& path, const char* parameter) {
        const QByteArray uri = "file:" + QUrl::toPercentEncoding(path, "/") + '?' + parameter;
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

// True when SQLite's journal or shared-memory files lie beside the database
// (beside the real file, links followed): it is in use, or was not closed.
bool sideFilesBeside(const QString& path) {
    const QString real = QFileInfo(path).canonicalFilePath();
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(real + QLatin1String(suffix))) return true;
    return false;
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

// A file with side files beside it, which another tutor may be using: checked through
// a connection that cannot write, so that a file refused is left as it was. False
// when a tutor that died in the middle of a write left a journal that must be rolled
// back first, which only a connection that writes can do.
bool checkIntactShared(const QString& path) {
    ReadOnly ro(path, "mode=ro");
    sqlite3_busy_timeout(ro.db, 5000);
    // One read transaction: SQLite looks for a journal to roll back only as it begins,
    // so one that a pupil writes meanwhile does not stop the check halfway.
    sqlite3_exec(ro.db, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (sqlite3_extended_errcode(ro.db) == SQLITE_READONLY_ROLLBACK) return false;
    checkIntact(ro.db, path);
    sqlite3_exec(ro.db, "COMMIT", nullptr, nullptr, nullptr);
    return true;
}

// A file with nothing beside it: no other program has it open and no journal is to
// be read, so it is checked as immutable, through a connection that cannot write,
// and a refused file is left with nothing beside it.
void checkIntactAlone(const QString& path) {
    ReadOnly ro(path, "immutable=1");
    checkIntact(ro.db, path);
}

} // namespace

bool DbError::damaged() const {
    return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB;
}

bool DbError::busy() const {
    return code_ == SQLITE_BUSY || code_ == SQLITE_LOCKED;
}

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
    const bool alone = !sideFilesBeside(path);
    bool checked = false;
    if (readWhole && alone) {
        checkIntactAlone(path);
        checked = true;
    } else if (readWhole) {
        checked = checkIntactShared(path);
    }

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
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_create_function_v2(db_, "fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               foldFunction, nullptr, nullptr, nullptr);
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
    // A journal rolled back: every page read now, before anything else is written.
    if (readWhole && !checked) checkIntact(db_, path);
    try {
        exec(QStringLiteral("PRAGMA locking_mode=NORMAL"));
        exec(QStringLiteral("SELECT count(*) FROM sqlite_master")); // lets the lock go
        exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    } catch (const DbError& e) {
        refuse(path, QString::fromStdString(e.what()), e.code());
    }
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
