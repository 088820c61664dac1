#pragma once

#include <QString>
#include <QVector>

// The rhyme word tables Words_Keystage1 and Words_Keystage2: rows of a word, its
// rhyme group (`id`) and its ending (`end`).
namespace Words {

struct RhymeRow {
    QString word;
    QString ending;
};

// The rows of rhyme group `groupId` in `table`, in the table's order.
QVector<RhymeRow> group(const QString& table, int groupId);

} // namespace Words
