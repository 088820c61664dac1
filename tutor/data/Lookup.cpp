#include "data/Lookup.h"

#include "data/Database.h"
#include "data/Statement.h"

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
    return LookupValue(table, field, QStringLiteral("Word"), word);
}
