#include "data/Lookup.h"

#include "data/Database.h"
#include "data/Statement.h"

#include <algorithm>

QVariant LookupValue(const QString& table, const QString& field, const QString& keyField,
                     const QVariant& key) {
    const bool text = key.typeId() == QMetaType::QString;
    const QString where = text ? QStringLiteral("fold(%1) = fold(?)").arg(quoteIdentifier(keyField))
                               : QStringLiteral("%1 = ?").arg(quoteIdentifier(keyField));
    const QString order = DB().isView(table) ? QString() : QStringLiteral(" ORDER BY rowid");
    Statement st(DB(),
                 QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 LIMIT 1")
                     .arg(quoteIdentifier(field), quoteIdentifier(table), where, order),
                 {key});
    if (!st.step()) return QVariant(qlonglong(0));
    return st.value(0);
}

QVariant LookupWord(const QString& table, const QString& field, const QString& word) {
    // Judged on every key of a rhyme game, so it must not read the whole table: a
    // word of plain ASCII is found through the word index (NOCASE, which folds ASCII
    // as fold() does). Other words take the case-folding comparison.
    const bool ascii =
        std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) return LookupValue(table, field, QStringLiteral("Word"), word);
    Statement st(
        DB(),
        QStringLiteral("SELECT %1 FROM %2 WHERE Word = ? COLLATE NOCASE ORDER BY rowid LIMIT 1")
            .arg(quoteIdentifier(field), quoteIdentifier(table)),
        {word});
    if (!st.step()) return QVariant(qlonglong(0));
    return st.value(0);
}
