/*
 * Counts the rows of a sentence table and fetches one row by its 1-based position in rowid order,
 * using one Statement each.
 */
#include "data/Sentences.h"

#include "data/Database.h"
#include "data/Statement.h"

namespace Sentences {

int count(const QString& table) {
    Statement st(DB(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoteIdentifier(table)));
    return st.step() ? st.value(0).toInt() : 0;
}

Sentence at(const QString& table, int row) {
    Statement st(DB(),
                 QStringLiteral("SELECT Sen, Verb, noun, adjective FROM %1 ORDER BY rowid "
                                "LIMIT 1 OFFSET ?")
                     .arg(quoteIdentifier(table)),
                 {row - 1});
    if (!st.step())
        throw DbError("no sentence " + std::to_string(row) + " in " + table.toStdString());
    return {st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
            st.value(3).toString()};
}

} // namespace Sentences
