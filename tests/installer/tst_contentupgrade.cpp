// Bringing a release's content into a class's database: all of it or nothing, and
// never the class's pupils or results.
#include "ContentUpgrade.h"
#include "FakeViews.h"
#include "TestSupport.h"
#include "core/Random.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "games/RhymeGame.h"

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

// A class file made before the word tables had their common column: the tables as
// they were then, with some of the words of that release.
const char* const OlderWordTables =
    "DROP TABLE Words_Keystage1; DROP TABLE Words_Keystage2;"
    "CREATE TABLE Words_Keystage1 (word TEXT NOT NULL COLLATE NOCASE, id INTEGER NOT NULL, "
    "\"end\" TEXT NOT NULL COLLATE NOCASE);"
    "CREATE TABLE Words_Keystage2 (word TEXT NOT NULL COLLATE NOCASE, id INTEGER NOT NULL, "
    "\"end\" TEXT NOT NULL COLLATE NOCASE);"
    "CREATE INDEX Words_Keystage1_word ON Words_Keystage1 (word);"
    "CREATE INDEX Words_Keystage2_word ON Words_Keystage2 (word);"
    "INSERT INTO Words_Keystage1 VALUES ('Dog', 1, 'og'), ('Log', 1, 'og'), ('Fog', 1, 'og'), "
    "('Sun', 5, 'un'), ('Run', 5, 'un'), ('Fun', 5, 'un');"
    "INSERT INTO Words_Keystage2 VALUES ('Light', 2, 'ight'), ('Night', 2, 'ight'), "
    "('Right', 2, 'ight');"
    "INSERT INTO Pupils (Pupil_ID, PupilName) VALUES (4, 'Dot');";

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
                Statement st(
                    db,
                    QStringLiteral("SELECT word || id || \"end\" || common FROM %1 ORDER BY rowid")
                        .arg(QString::fromLatin1(table)));
                while (st.step())
                    rows << st.value(0).toString();
            }
            return rows;
        };
        const QStringList after = words(ours);
        QCOMPARE(after, words(release));
        for (const char* old : {"Tog1og1", "Nun5un1", "Lame6ame1"})
            QVERIFY2(!after.contains(QString::fromLatin1(old)), old);
    }

    // Installing over a class file older than the common column: the column comes
    // with the release's words, and the tutor plays them there. A rarer rhyme is
    // right but never drawn; a word spelled alike that does not rhyme is wrong.
    void anOlderClassPlaysTheNewWordTables() {
        TestSupport::Env env(false, OlderWordTables); // the class's file, open in the tutor
        QTemporaryDir tmp;
        const QString release = tmp.path() + "/release.mdb";
        TestSupport::makeDatabase(release, true);
        const QString ours = env.dbPath();
        DB().close();
        ContentUpgrade::run(ours, release);
        OpenDataFile(ours); // the tutor starts on the upgraded file

        for (const char* table : {"Words_Keystage1", "Words_Keystage2"}) {
            Statement column(DB(),
                             "SELECT count(*) FROM pragma_table_info(?) WHERE name = 'common'",
                             {QString::fromLatin1(table)});
            QVERIFY(column.step());
            QVERIFY2(column.value(0).toInt() == 1, table);
        }

        Statement counts(DB(), "SELECT count(*), sum(common = 0), "
                               "(SELECT count(*) FROM Words_Keystage1 WHERE \"end\" = 'un'), "
                               "(SELECT PupilName FROM Pupils WHERE Pupil_ID = 4) "
                               "FROM Words_Keystage1");
        QVERIFY(counts.step());
        QVERIFY(counts.value(0).toInt() > 40);
        QVERIFY(counts.value(1).toInt() > 0); // rarer rhymes, not drawn
        QCOMPARE(counts.value(2).toInt(), 0); // the old words went
        QCOMPARE(counts.value(3).toString(), QStringLiteral("Dot"));

        FakeViews views;
        RhymeGame one(views, QStringLiteral("Words_Keystage1"));
        // Five common rows (Dog, Log, Fog, Jog, Hog): r 3, row 3 with three to find. Drawn
        // over all eight rows, the same draws would show row 5.
        Random::feed({0.5, 0.99});
        one.start(views.sides());
        QCOMPARE(views.word, QStringLiteral("Fog"));
        QCOMPARE(one.progress().WordsToFind, 3);
        for (const char* key : {"b", "c", "d"}) // Bog and Cog are rarer but right
            one.typedKey(QString::fromLatin1(key));
        QCOMPARE(env.sound().names(),
                 (QStringList{"magic.au", "magic.au", "magic.au", "ding.wav"}));
        QCOMPARE(one.progress().RoundNo, 1);

        env.sound().played.clear();
        RhymeGame two(views, QStringLiteral("Words_Keystage2"));
        Random::feed({0, 0, 0, 0});
        two.start(views.sides());
        two.typedKey("m"); // Make: round 1 over
        QCOMPARE(views.word, QStringLiteral("Light"));
        two.typedKey("e"); // Eight does not rhyme
        two.typedKey("n");
        QCOMPARE(env.sound().names(),
                 (QStringList{"magic.au", "ding.wav", "donkey.au", "magic.au", "ding.wav"}));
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

QTEST_MAIN(TestContentUpgrade)
#include "tst_contentupgrade.moc"
