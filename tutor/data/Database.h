#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct BusyWait;

// Any failure of the database: cannot open, not a Tastora database, a write refused.
// `code` is SQLite's primary result code, 0 when the failure is not SQLite's own;
// `file` the database file it concerns, when known.
class DbError : public std::runtime_error {
public:
    explicit DbError(const std::string& what, int code = 0, const QString& file = {})
        : std::runtime_error(what), code_(code), file_(file) {}
    int code() const { return code_; }
    const QString& file() const { return file_; }
    // The file itself is damaged: trying again cannot help.
    bool damaged() const;
    // Another program holds the file just now: trying again later may help.
    bool busy() const;

private:
    int code_;
    QString file_;
};

// The open data.mdb. SQLite through its C API: bound parameters only, a rollback
// journal that is emptied at each commit and never deleted, a wait of up to 5 s for
// another program's lock, and case-blind text comparison through the SQL function
// fold(x) (Unicode case folding, so "Émile" and "émile" match too).
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing Tastora database; throws DbError naming the file and the
    // reason when it is missing, unreadable, unwritable (the file or its folder,
    // where the journal lives), damaged, lacks the tutor's tables, or has a side
    // file that is a link or that another account could cut while it is mapped. A
    // file that fails to open is left byte for byte as it was (unless a tutor that
    // died mid-write left a journal, which is rolled back first), and the database
    // open before stays open: the new one replaces it only once it has passed every
    // check. Every page is read from a copy of the file, taken a slice at a time under
    // a lock held only while a slice is read: another tutor's save waits for a slice
    // at most, never for the check. Another program holding the file is waited for up
    // to 5 s for the whole open, then the DbError is busy().
    // Opening again the file open now skips the reading of every page.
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
    struct FileId {
        quint64 device = 0, inode = 0;
        bool operator==(const FileId&) const = default;
    };
    static FileId fileId(const QString& path);
    void connect(const QString& path, bool readWhole);
    sqlite3* db_ = nullptr;
    QString path_;
    FileId file_;                    // of the open file
    std::unique_ptr<BusyWait> wait_; // goes with db_, which points to it
};

// The tutor's one open database.
Database& DB();

// Opens `path` as the tutor's database, replacing the one open before; when it
// throws, the one open before is still open.
void OpenDataFile(const QString& path);

// Table, view and field names go into SQL as identifiers; they come from our
// code, never from a pupil, but are checked all the same.
QString quoteIdentifier(const QString& name);
