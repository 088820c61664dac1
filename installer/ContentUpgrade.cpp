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
                const QStringList ours = columnsOf(db, QStringLiteral("main"), table);
                const QStringList theirs = columnsOf(db, QStringLiteral("release"), table);
                if (ours.isEmpty() || theirs.isEmpty())
                    throw DbError(QStringLiteral("%1: no table %2")
                                      .arg(ours.isEmpty() ? classDb : releaseDb, table)
                                      .toStdString());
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
