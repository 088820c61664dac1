/*
 * Reads and changes the Pupils table. Look-ups go through Statement or LookupValue, while add and
 * remove each run inside a DB() transaction, so their check or count belongs to the same write.
 */
#include "data/Pupils.h"

#include "data/Database.h"
#include "data/Lookup.h"
#include "data/Statement.h"

#include <sqlite3.h>

namespace Pupils {

QStringList sortedNames() {
    QStringList names;
    Statement st(DB(), QStringLiteral("SELECT Pupilname FROM SortedPupils"));
    while (st.step()) names << st.value(0).toString();
    return names;
}

QVector<Pupil> all() {
    QVector<Pupil> pupils;
    Statement st(DB(), QStringLiteral("SELECT Pupil_ID, PupilName FROM Pupils ORDER BY rowid"));
    while (st.step()) pupils.push_back({st.value(0).toInt(), st.value(1).toString()});
    return pupils;
}

int idOf(const QString& name) {
    return LookupValue(QStringLiteral("Pupils"), QStringLiteral("Pupil_ID"),
                       QStringLiteral("PupilName"), name)
        .toInt();
}

QString nameOf(int id, bool* found) {
    Statement st(DB(), QStringLiteral("SELECT PupilName FROM Pupils WHERE Pupil_ID = ?"), {id});
    const bool hit = st.step();
    if (found) *found = hit;
    return hit ? st.value(0).toString() : QString();
}

int add(const QString& name) {
    int id = 0;
    DB().transaction([&] {
        // Returning here leaves id at 0, which add reports as a duplicate; idOf compares
        // case-blind, so an existing "Sam" blocks "sam".
        if (idOf(name) != 0) return;
        DB().exec(QStringLiteral("INSERT INTO Pupils (PupilName) VALUES (?)"), {name});
        id = int(DB().lastInsertId());
    });
    return id;
}

bool remove(int id) {
    bool removed = false;
    DB().transaction([&] {
        DB().exec(QStringLiteral("DELETE FROM Pupils WHERE Pupil_ID = ?"), {id});
        // sqlite3_changes counts the rows touched by the last statement on this connection, here
        // the DELETE, so an unknown id gives 0 and false.
        removed = sqlite3_changes(DB().handle()) > 0;
    });
    return removed;
}

} // namespace Pupils
