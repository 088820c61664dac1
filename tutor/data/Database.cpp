#include "data/Database.h"

#include "data/Statement.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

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

const char* const RequiredTables[] = {"Pupils", "templates", "Hall_of_Fame", "SortedPupils",
                                      "sortedgames", "besttimes"};

} // namespace

Database::~Database() { close(); }

void Database::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
}

void Database::open(const QString& path) {
    close();
    const QFileInfo info(path);
    if (!info.exists()) throw DbError(QStringLiteral("%1: the file does not exist").arg(path).toStdString());
    if (!info.isFile() || !info.isReadable())
        throw DbError(QStringLiteral("%1: the file cannot be read").arg(path).toStdString());
    if (info.size() == 0)
        throw DbError(QStringLiteral("%1: the file is empty").arg(path).toStdString());

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open");
        sqlite3_close_v2(db);
        throw DbError(QStringLiteral("%1: %2").arg(path, why).toStdString());
    }
    db_ = db;
    path_ = path;
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_create_function_v2(db_, "fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               foldFunction, nullptr, nullptr, nullptr);

    // Check that this is a Tastora database before anything writes to it.
    try {
        for (const char* name : RequiredTables) {
            Statement st(*this, QStringLiteral("SELECT 1 FROM sqlite_master WHERE fold(name) = fold(?)"),
                         {QString::fromLatin1(name)});
            if (!st.step())
                throw DbError(QStringLiteral("%1: not a Tastora database (no %2)")
                                  .arg(path, QString::fromLatin1(name))
                                  .toStdString());
        }
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    } catch (const DbError& e) {
        close();
        const QString msg = QString::fromStdString(e.what());
        throw DbError((msg.startsWith(path) ? msg : path + QStringLiteral(": ") + msg).toStdString());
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
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString why = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        throw DbError(why.toStdString());
    }
}

qint64 Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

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

void OpenDataFile(const QString& path) { DB().open(path); }

QString quoteIdentifier(const QString& name) {
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valid.match(name).hasMatch())
        throw DbError(QStringLiteral("not a valid name: %1").arg(name).toStdString());
    return '"' + name + '"';
}
