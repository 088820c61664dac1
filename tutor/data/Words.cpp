/*
 * Reads a rhyme group's common rows from a words table through one Statement; "end" is quoted
 * because it is an SQL keyword.
 */
#include "data/Words.h"

#include "data/Database.h"
#include "data/Statement.h"

namespace Words {

QVector<RhymeRow> commonRows(const QString& table, int groupId) {
    Statement st(
        DB(),
        QStringLiteral("SELECT word, \"end\" FROM %1 WHERE id = ? AND common <> 0 ORDER BY rowid")
            .arg(quoteIdentifier(table)),
        {groupId});
    QVector<RhymeRow> rows;
    while (st.step())
        rows.push_back({st.value(0).toString(), st.value(1).toString()});
    return rows;
}

} // namespace Words
