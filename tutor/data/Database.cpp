#include "data/Database.h"

#include "data/Statement.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <cstring>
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

bool writable(const QString& path) {
    // access() asks the kernel, so a read-only mount counts too.
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// SQLite's files beside the database. In a class's shared folder they are made by
// setup and kept (persistent WAL), so that no pupil can remove them or put a link
// there: one that is a link, or that cannot be written, stops every write, so it is
// named. The -journal is only read while the file is in WAL mode.
void checkSideFiles(const QString& path, const QString& file) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString side = file + QLatin1String(suffix);
        struct stat st {};
        if (::lstat(QFile::encodeName(side).constData(), &st) != 0) continue;
        if (S_ISLNK(st.st_mode))
            refuse(path, QStringLiteral("its side file %1 is a link").arg(side));
        if (!S_ISREG(st.st_mode))
            refuse(path, QStringLiteral("its side file %1 is not a file").arg(side));
        if (std::strcmp(suffix, "-journal") != 0 && !writable(side))
            refuse(path, QStringLiteral("its side file %1 cannot be written").arg(side));
    }
}

// Kept, and emptied at the last close, so that a file put later in the database's
// place never meets the frames of the one before.
void keepSideFiles(sqlite3* db) {
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    sqlite3_exec(db, "PRAGMA journal_size_limit=0", nullptr, nullptr, nullptr);
}

// A read-only connection that closes itself.
struct ReadOnly {
    sqlite3* db = nullptr;
    ~ReadOnly() { sqlite3_close_v2(db); }
};

// True when SQLite's journal or shared-memory files lie beside the database
// (beside the real file, links followed): it is in use, or was not closed.
bool sideFilesBeside(const QString& path) {
    const QString real = QFileInfo(path).canonicalFilePath();
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(real + QLatin1String(suffix))) return true;
    return false;
}

// Reads every page of the file, and its table names, through a connection that
// cannot write: a damaged or foreign file is refused before anything changes it.
// With nothing beside it, no other program has it open and no journal is to be
// read: it is opened as immutable, so that not even the shared-memory and
// write-ahead files of a file in WAL mode are made beside it.
void checkIntact(const QString& path) {
    ReadOnly ro;
    QByteArray uri = "file:" + QUrl::toPercentEncoding(path, "/");
    if (!sideFilesBeside(path)) uri += "?immutable=1";
    int rc =
        sqlite3_open_v2(uri.constData(), &ro.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK)
        refuse(path,
               ro.db ? QString::fromUtf8(sqlite3_errmsg(ro.db)) : QStringLiteral("cannot open"),
               rc & 0xff);
    sqlite3_busy_timeout(ro.db, 5000);
    keepSideFiles(ro.db);

    auto damaged = [&](const QString& detail) {
        refuse(path, QStringLiteral("the file is damaged (%1)").arg(detail), SQLITE_CORRUPT);
    };
    auto failed = [&](int code) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(ro.db));
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) damaged(why);
        refuse(path, why, code);
    };

    // One problem is enough to refuse the file, so the check stops at the first.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(ro.db, "PRAGMA quick_check(1)", -1, &st, nullptr);
    if (rc != SQLITE_OK) failed(rc & 0xff);
    QString verdict;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) failed(rc & 0xff);
    if (verdict != QLatin1String("ok")) damaged(verdict);

    QStringList names;
    rc = sqlite3_prepare_v2(ro.db, "SELECT name FROM sqlite_master", -1, &st, nullptr);
    if (rc != SQLITE_OK) failed(rc & 0xff);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) failed(rc & 0xff);
    for (const char* name : RequiredTables)
        if (!names.contains(QLatin1String(name), Qt::CaseInsensitive))
            refuse(path, QStringLiteral("not a Tastora database (no %1)").arg(QLatin1String(name)));
}

} // namespace

bool DbError::damaged() const {
    return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB;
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
    if (readWhole) checkIntact(path);

    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString why =
            db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("cannot open");
        close();
        refuse(path, why, rc & 0xff);
    }
    path_ = path;
    keepSideFiles(db_);
    if (sqlite3_db_readonly(db_, "main") == 1)
        refuse(path, QStringLiteral("the file cannot be written (read-only)"));
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_create_function_v2(db_, "fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               foldFunction, nullptr, nullptr, nullptr);
    // The first writes: only a file that passed the checks above gets here.
    try {
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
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
