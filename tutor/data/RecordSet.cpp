/*
 * Runs a query once through Statement and keeps its case-folded column names and every row in
 * memory. field reads the row at pos_, and the find methods move pos_ by testing rows against a
 * caller's predicate.
 */
#include "data/RecordSet.h"

#include "data/Database.h"
#include "data/Statement.h"

RecordSetPtr RecordSet::open(const QString& sql, const QVariantList& params) {
    auto rs = std::make_shared<RecordSet>();
    Statement st(DB(), sql, params);
    // Names are folded here and in field(), so "PupilName" and "pupilname" reach the same column.
    for (int i = 0; i < st.columnCount(); ++i) rs->columns_ << st.columnName(i).toCaseFolded();
    while (st.step()) {
        QVariantList row;
        row.reserve(rs->columns_.size());
        for (int i = 0; i < st.columnCount(); ++i) row << st.value(i);
        rs->rows_.push_back(std::move(row));
    }
    return rs;
}

QVariant RecordSet::field(const QString& name) const {
    // The columns are known even when no row came back.
    const qsizetype col = columns_.indexOf(name.toCaseFolded());
    if (col < 0)
        throw DbError(QStringLiteral("no field %1 among %2")
                          .arg(name, columns_.join(QStringLiteral(", ")))
                          .toStdString());
    if (eof()) return {};
    return rows_[pos_][col];
}

bool RecordSet::findFrom(qsizetype start, const Match& match) {
    const qsizetype keep = pos_;
    // pos_ moves before each test so that match reads the candidate row through field(); a failed
    // search puts the old row back.
    for (pos_ = start; pos_ < rows_.size(); ++pos_)
        if (match(*this)) return true;
    pos_ = keep;
    return false;
}

bool RecordSet::findFirst(const Match& match) { return findFrom(0, match); }

bool RecordSet::findNext(const Match& match) { return findFrom(pos_ + 1, match); }
