/*
 * Wraps one SQLite statement. The constructor prepares the text and binds each parameter by its Qt
 * type, step advances it, value turns a column back into a QVariant, and the destructor finalises
 * it. Every failure becomes a DbError carrying SQLite's message, the simplified SQL, the error
 * code and the database path.
 */
#include "data/Statement.h"

#include "data/Database.h"

#include <sqlite3.h>

namespace {
[[noreturn]] void fail(Database& db, const QString& sql) {
    throw DbError(QStringLiteral("%1 (in: %2)")
                      .arg(QString::fromUtf8(sqlite3_errmsg(db.handle())), sql.simplified())
                      .toStdString(),
                  sqlite3_errcode(db.handle()) & 0xff, db.path());
}
} // namespace

Statement::Statement(Database& db, const QString& sql, const QVariantList& params) : db_(db) {
    if (!db.handle()) throw DbError("no database is open");
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), text.constData(), int(text.size()), &st_, nullptr) != SQLITE_OK)
        fail(db, sql);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        int rc;
        // A null QVariant binds as SQL NULL before its type is looked at, so a null int also binds
        // NULL.
        if (v.isNull()) {
            rc = sqlite3_bind_null(st_, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::Bool: rc = sqlite3_bind_int64(st_, i + 1, v.toLongLong()); break;
            case QMetaType::Double: rc = sqlite3_bind_double(st_, i + 1, v.toDouble()); break;
            // Every other type, QString included, binds as its UTF-8 text; SQLITE_TRANSIENT makes
            // SQLite copy it, because s is gone once this block ends.
            default: {
                const QByteArray s = v.toString().toUtf8();
                rc = sqlite3_bind_text(st_, i + 1, s.constData(), int(s.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) fail(db, sql);
    }
}

Statement::~Statement() { sqlite3_finalize(st_); }

bool Statement::step() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, QString::fromUtf8(sqlite3_sql(st_)));
}

int Statement::columnCount() const { return sqlite3_column_count(st_); }

QString Statement::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(st_, i)); }

QVariant Statement::value(int i) const {
    switch (sqlite3_column_type(st_, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st_, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st_, i));
    case SQLITE_NULL: return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, i))));
    }
}
