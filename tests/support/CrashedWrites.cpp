/*
 * Leaves SQLite's crash leftovers on disk: leaveHalfMadeSave forks a child that runs the change
 * inside an open transaction, flushes its dirty pages into the file and kills itself with SIGKILL,
 * so neither commit nor rollback happens; leaveSavedPagesInWal commits in WAL mode with
 * checkpoints off, so the pages stay in the -wal file.
 */
#include "CrashedWrites.h"

#include <QByteArray>
#include <QFile>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace CrashedWrites {

bool leaveHalfMadeSave(const QString& file, const char* change) {
    const QByteArray path = QFile::encodeName(file);
    const QByteArray sql = QByteArray("PRAGMA journal_mode=TRUNCATE; BEGIN; ") + change;
    const pid_t writer = ::fork();
    if (writer == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.constData(), &db);
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        sqlite3_db_cacheflush(db); // the change's pages into the file, uncommitted
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    // True only if the child was forked, reaped and ended by a signal.
    return writer > 0 && ::waitpid(writer, &status, 0) == writer && WIFSIGNALED(status);
}

bool leaveSavedPagesInWal(const QString& file, const char* change) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    const QByteArray sql =
        QByteArray("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; ") + change;
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Keeps closing from checkpointing; the persist setting above keeps the -wal file from being
    // deleted.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    return ok;
}

} // namespace CrashedWrites
