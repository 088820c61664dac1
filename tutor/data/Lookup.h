#pragma once

#include <QString>
#include <QVariant>

// The value of `field` in the first row of `table` (a table or view) whose
// `keyField` equals `key`, exactly as stored (a Null field gives a null QVariant),
// or the number 0 when no row matches. Text keys compare without regard to case.
// Rows are taken in the table's order (its rowid), or the view's own order.
QVariant LookupValue(const QString& table, const QString& field, const QString& keyField,
                     const QVariant& key);

// Whether `word` is in the word table: LookupValue(table, field, "Word", word),
// through the table's word index when the word is plain ASCII.
// The word goes in unchanged: no trimming, case-blind.
QVariant LookupWord(const QString& table, const QString& field, const QString& word);
