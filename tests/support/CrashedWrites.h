#pragma once

#include <QString>

// What SQLite leaves beside a database when a program writing it dies.
namespace CrashedWrites {

// A tutor killed in the middle of a save: a process of its own begins `change` in the
// rollback journal's TRUNCATE mode, writes its pages into the file and is killed, so
// the file holds the half-made change and the journal the pages as they were. False
// when the process did not end so.
bool leaveHalfMadeSave(const QString& file, const char* change);

// An older release's tutor in WAL mode that died before writing its pages in: the
// file is put into WAL mode and `change` saved, and the pages stay in the -wal file.
// False when SQLite refused.
bool leaveSavedPagesInWal(const QString& file, const char* change);

} // namespace CrashedWrites
