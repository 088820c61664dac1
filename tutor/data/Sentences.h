#pragma once

#include <QString>

// The sentence tables of the word-type game (Sentences_Keystage1 and 2). Rows are
// numbered 1 to N in the table's own order.
namespace Sentences {

struct Sentence {
    QString sen; // the sentence shown
    QString verb, noun, adjective;
};

int count(const QString& table);
// Row `row` (1 to count); a Null field reads as empty text.
Sentence at(const QString& table, int row);

} // namespace Sentences
