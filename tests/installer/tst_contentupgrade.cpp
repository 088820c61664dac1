// Bringing a release's content into a class's database: all of it or nothing, and
// never the class's pupils or results.
#include "ContentUpgrade.h"
#include "TestSupport.h"
#include "data/Database.h"
#include "data/Statement.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString dump(const QString& path) {
    Database db;
    db.open(path);
    QStringList rows;
    for (const char* sql :
         {"SELECT Pupil_ID || PupilName FROM Pupils ORDER BY 1",
          "SELECT Result_id || '/' || Pupil_id || '/' || Points FROM Hall_of_Fame ORDER BY 1",
          "SELECT Template_id || GameName FROM templates ORDER BY Template_id",
          "SELECT count(*) FROM Words_Keystage1", "SELECT count(*) FROM Sentences_Keystage2"}) {
        Statement st(db, QString::fromLatin1(sql));
        while (st.step())
            rows << st.value(0).toString();
    }
    return rows.join('\n');
}

const char* const ClassRows =
    "INSERT INTO Pupils (Pupil_ID, PupilName) VALUES (4, 'Dot');"
    "INSERT INTO Hall_of_Fame (Result_id, Pupil_id, TimeTaken, TheDate, TimeLimit, Points, "
    "GameID, timeplayed) VALUES (8, 4, '1:00', '2026-11-30', 120, 50, 2, '09:30:00');"
    "INSERT INTO templates (Template_id, GameNumber, GameName) VALUES (77, 77, 'Old game');";

} // namespace

class TestContentUpgrade : public QObject {
    Q_OBJECT
private slots:
    void replacesContentKeepsClass() {
        QTemporaryDir tmp;
        const QString ours = tmp.path() + "/class.mdb", release = tmp.path() + "/release.mdb";
        TestSupport::makeDatabase(ours, false, ClassRows);
        TestSupport::makeDatabase(release, true);
        ContentUpgrade::run(ours, release);
        const QString after = dump(ours);
        QVERIFY(after.contains("4Dot"));
        QVERIFY(after.contains("8/4/50"));
        QVERIFY(!after.contains("77Old game")); // the release's games, not the old list
        QCOMPARE(after.section('\n', 2), dump(release));
    }

    // A class installed by an older release has its older rhyme words: installing
    // again gives it exactly the release's word tables, none of the old words left.
    void bringsTheReleaseWordsIntoAnOlderClass() {
        QTemporaryDir tmp;
        const QString ours = tmp.path() + "/class.mdb", release = tmp.path() + "/release.mdb";
        TestSupport::makeDatabase(ours, true,
                                  "INSERT INTO Words_Keystage1 (word, id, \"end\") VALUES "
                                  "('Tog', 1, 'og'), ('Nun', 5, 'un');"
                                  "INSERT INTO Words_Keystage2 (word, id, \"end\") VALUES "
                                  "('Lame', 6, 'ame');");
        TestSupport::makeDatabase(release, true);
        ContentUpgrade::run(ours, release);
        const auto words = [](const QString& path) {
            Database db;
            db.open(path);
            QStringList rows;
            for (const char* table : {"Words_Keystage1", "Words_Keystage2"}) {
                Statement st(db,
                             QStringLiteral("SELECT word || id || \"end\" FROM %1 ORDER BY rowid")
                                 .arg(QString::fromLatin1(table)));
                while (st.step())
                    rows << st.value(0).toString();
            }
            return rows;
        };
        const QStringList after = words(ours);
        QCOMPARE(after, words(release));
        for (const char* old : {"Tog1og", "Nun5un", "Lame6ame"})
            QVERIFY2(!after.contains(QString::fromLatin1(old)), old);
    }

    // A release file missing a table: nothing of the class's file changes.
    void allOrNothing_data() {
        QTest::addColumn<QString>("releaseSql");
        QTest::newRow("no sentences table") << "DROP TABLE Sentences_Keystage2;";
        QTest::newRow("no release file") << QString();
    }
    void allOrNothing() {
        QFETCH(QString, releaseSql);
        QTemporaryDir tmp;
        const QString ours = tmp.path() + "/class.mdb", release = tmp.path() + "/release.mdb";
        TestSupport::makeDatabase(ours, false, ClassRows);
        if (!releaseSql.isNull()) TestSupport::makeDatabase(release, true, releaseSql);
        const QString before = dump(ours);
        QVERIFY_THROWS_EXCEPTION(DbError, ContentUpgrade::run(ours, release));
        QCOMPARE(dump(ours), before);
        QCOMPARE(QFile::exists(release), !releaseSql.isNull());
    }
};

QTEST_GUILESS_MAIN(TestContentUpgrade)
#include "tst_contentupgrade.moc"
