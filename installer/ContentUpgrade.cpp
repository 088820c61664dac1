#include "ContentUpgrade.h"

#include "data/Database.h"
#include "data/Statement.h"

#include <QFileInfo>
#include <QStringList>

namespace ContentUpgrade {

const char* const ReleaseTables[5] = {"templates", "Words_Keystage1", "Words_Keystage2",
                                      "Sentences_Keystage1", "Sentences_Keystage2"};

namespace {

QStringList columnsOf(Database& db, const QString& schema, const QString& table) {
    QStringList names;
    Statement st(db, QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, schema});
    while (st.step())
        names.append(st.value(0).toString());
    return names;
}

// The release's column as ALTER TABLE ... ADD COLUMN takes it: name, type, NOT NULL
// and default.
QString columnDefinition(Database& db, const QString& table, const QString& column) {
    Statement st(db,
                 QStringLiteral("SELECT type, \"notnull\", dflt_value FROM "
                                "pragma_table_info(?, 'release') WHERE name = ?"),
                 {table, column});
    st.step();
    QString def = quoteIdentifier(column) + QLatin1Char(' ') + st.value(0).toString();
    if (st.value(1).toInt() != 0) def += QStringLiteral(" NOT NULL");
    if (!st.value(2).isNull()) def += QStringLiteral(" DEFAULT ") + st.value(2).toString();
    return def;
}

} // namespace

void run(const QString& classDb, const QString& releaseDb) {
    // ATTACH would make an empty file where the release's is missing.
    if (!QFileInfo(releaseDb).isFile())
        throw DbError(QStringLiteral("%1: the file does not exist").arg(releaseDb).toStdString());
    Database db;
    db.open(classDb); // refuses, untouched, a file that is not a Tastora database
    db.exec(QStringLiteral("ATTACH DATABASE ? AS release"), {releaseDb});
    try {
        db.transaction([&] {
            for (const char* name : ReleaseTables) {
                const QString table = QString::fromLatin1(name);
                // Columns both files have, so an older class file still takes the content.
                QStringList ours = columnsOf(db, QStringLiteral("main"), table);
                const QStringList theirs = columnsOf(db, QStringLiteral("release"), table);
                if (ours.isEmpty() || theirs.isEmpty())
                    throw DbError(QStringLiteral("%1: no table %2")
                                      .arg(ours.isEmpty() ? classDb : releaseDb, table)
                                      .toStdString());
                // A column the release has and an older class file lacks (the word
                // tables' common) is added first, so the tutor finds it there.
                for (const QString& c : theirs)
                    if (!ours.contains(c, Qt::CaseInsensitive)) {
                        db.exec(QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2")
                                    .arg(quoteIdentifier(table), columnDefinition(db, table, c)));
                        ours.append(c);
                    }
                QStringList shared;
                for (const QString& c : ours)
                    if (theirs.contains(c, Qt::CaseInsensitive)) shared.append(quoteIdentifier(c));
                const QString cols = shared.join(QStringLiteral(", "));
                db.exec(QStringLiteral("DELETE FROM main.%1").arg(quoteIdentifier(table)));
                db.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM release.%1")
                            .arg(quoteIdentifier(table), cols));
            }
        });
    } catch (const DbError& e) {
        db.close();
        const QString msg = QString::fromStdString(e.what());
        throw DbError((msg.startsWith(classDb) || msg.startsWith(releaseDb)
                           ? msg
                           : classDb + QStringLiteral(": ") + msg)
                          .toStdString());
    }
    db.exec(QStringLiteral("DETACH DATABASE release"));
}

} // namespace ContentUpgrade
