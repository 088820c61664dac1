#pragma once

#include <QString>

// Installing again over a class's data.mdb: the class keeps its pupils and its hall of
// fame (ids included) and gets the release's games, rhyme words and sentences (with
// any column of those tables that an older file lacks), all in one transaction.
// Throws DbError, naming the file and the reason, when the class's file is not a
// Tastora database or cannot be written; it is then left as it was.
namespace ContentUpgrade {

// The tables that come with a release and are replaced whole.
extern const char* const ReleaseTables[5];

void run(const QString& classDb, const QString& releaseDb);

} // namespace ContentUpgrade
