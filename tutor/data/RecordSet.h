#pragma once

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

// The rows of one query, read at once, with a current row: what the windows walk
// and look fields up in. Field names are matched without regard to letter case;
// a field of no row (past the end, or an empty set) reads as Null. A name that is
// no column of the query is a mistake in our code, never data: field() throws
// DbError rather than let a misspelt name read as Null.
class RecordSet {
public:
    static std::shared_ptr<RecordSet> open(const QString& sql, const QVariantList& params = {});

    int recordCount() const { return int(rows_.size()); }
    bool eof() const { return pos_ >= rows_.size(); }
    void moveFirst() { pos_ = 0; }
    void moveNext() {
        if (pos_ < rows_.size()) ++pos_;
    }
    QVariant field(const QString& name) const;

    // The first row from the start (or the next after the current one) for which
    // `match` holds becomes current; returns false, leaving the position, when none does.
    using Match = std::function<bool(const RecordSet&)>;
    bool findFirst(const Match& match);
    bool findNext(const Match& match);

private:
    bool findFrom(qsizetype start, const Match& match);
    QStringList columns_;
    QVector<QVariantList> rows_;
    qsizetype pos_ = 0;
};

using RecordSetPtr = std::shared_ptr<RecordSet>;
