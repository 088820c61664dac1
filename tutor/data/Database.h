#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

struct sqlite3;

// Any failure of the database: cannot open, not a Tastora database, a write refused.
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The open data.mdb. SQLite through its C API: bound parameters only, WAL journal,
// a busy timeout, and case-blind text comparison through the SQL function fold(x)
// (Unicode case folding, so "Émile" and "émile" match too).
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing Tastora database; throws DbError naming the file and the
    // reason when it is missing, unreadable or lacks the tutor's tables. A file
    // that fails to open is left untouched.
    void open(const QString& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }
    sqlite3* handle() const { return db_; }

    // Runs one statement with bound parameters. Throws DbError.
    void exec(const QString& sql, const QVariantList& params = {});
    // Runs a multi-statement script with no parameters (schema, content).
    void execScript(const QString& sql);
    qint64 lastInsertId() const;

    // Runs `work` in one write transaction (BEGIN IMMEDIATE): all or nothing.
    void transaction(const std::function<void()>& work);

    // Whether `name` is a view (no rowid order) rather than a table.
    bool isView(const QString& name);

private:
    sqlite3* db_ = nullptr;
    QString path_;
};

// The tutor's one open database.
Database& DB();

// Opens `path` as the tutor's database, replacing the one open before.
void OpenDataFile(const QString& path);

// Table, view and field names go into SQL as identifiers; they come from our
// code, never from a pupil, but are checked all the same.
QString quoteIdentifier(const QString& name);
