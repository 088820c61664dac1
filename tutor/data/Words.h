#pragma once

#include <QString>
#include <QVector>

// The rhyme word tables Words_Keystage1 and Words_Keystage2: rows of a word, its
// rhyme group (`id`), its ending (`end`) and whether it is common (every child of
// the stage knows it). Every row is a right answer; only common rows are drawn.
namespace Words {

struct RhymeRow {
    QString word;
    QString ending;
};

// The common rows of rhyme group `groupId` in `table`, in the table's order: the
// rows a round may show or ask for.
QVector<RhymeRow> commonRows(const QString& table, int groupId);

} // namespace Words
