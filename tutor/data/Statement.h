#pragma once

#include <QString>
#include <QVariant>

class Database;
struct sqlite3_stmt;

// One prepared statement with its parameters bound; finalised when it goes.
class Statement {
public:
    Statement(Database& db, const QString& sql, const QVariantList& params = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool step(); // true while there is a row; throws DbError on failure
    int columnCount() const;
    QString columnName(int i) const;
    QVariant value(int i) const; // NULL gives a null QVariant

private:
    Database& db_;
    sqlite3_stmt* st_ = nullptr;
};
