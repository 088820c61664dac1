// The hall of fame: the best ten of one game and time limit, and its three buttons.
#include "TestSupport.h"
#include "TextChecks.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "data/Pupils.h"
#include "data/Results.h"
#include "data/Statement.h"
#include "forms/Forms.h"
#include "forms/frmGames.h"
#include "forms/frmHalloffame.h"
#include "forms/frmScore.h"
#include "forms/frmSelectGame.h"
#include "forms/frmSettings.h"
#include "forms/frmTypingTest.h"
#include "platform/TextFit.h"
#include "widgets/ImageButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

using TestSupport::click;

// Three pupils with fixed ids 1 to 3, and three templates whose ids differ from their game
// numbers.
const char* const Fixture = R"(
    INSERT INTO Pupils (Pupil_ID, PupilName) VALUES (1, 'Ann'), (2, 'Ben'), (3, 'Cy');
    INSERT INTO templates (Template_id, GameNumber, GameName) VALUES
        (5, 1, 'Build a keyboard'), (6, 2, 'Rhymes'), (27, 20, 'Typing test one');
)";

// Black is the text colour of filled rows; LightBlue is that of rows past the last result.
const QColor Black(0, 0, 0);
const QColor LightBlue(0x40, 0xC8, 0xFF);

// TimeTaken is "0:" plus the points zero-padded to two digits, so 7 gives "0:07" and 45 gives
// "0:45". Passing QVariant() as the date stores NULL. The values bind to the placeholders in
// order.
void addResult(int pupil, int game, int limit, int points, const QVariant& date = "2024-03-05") {
    DB().exec(QStringLiteral("INSERT INTO Hall_of_Fame (Pupil_id, TimeTaken, TheDate, TimeLimit, "
                             "Points, GameID, timeplayed) VALUES (?, ?, ?, ?, ?, ?, '10:00:00')"),
              {pupil, QStringLiteral("0:%1").arg(points, 2, 10, QLatin1Char('0')), date, limit,
               points, game});
}

// Game and limit are set before the form is shown, so it opens on that table.
frmHalloffame* openHall(int game, int limit) {
    state().TemplateID = game;
    state().TimeLimit = limit;
    forms().show<frmHalloffame>();
    return forms().get<frmHalloffame>();
}

// Boxes are named like control-array entries: array "Pname", row 3 gives "Pname(3)". Rows run from
// 1.
QLineEdit* box(QWidget* hall, const char* array, int row) {
    return hall->findChild<QLineEdit*>(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(row));
}

// Reads rows 1 to 10 in order, including empty ones.
QStringList column(QWidget* hall, const char* array) {
    QStringList texts;
    for (int row = 1; row <= 10; ++row)
        texts << box(hall, array, row)->text();
    return texts;
}

} // namespace

class TestFrmHalloffame : public QObject {
    Q_OBJECT
private slots:
    // A UK English default locale makes dates show day first: 2024-03-05 becomes "05/03/2024".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    // Limits 60, 120, 180 and 240 name Red, Yellow, Green and Blue. Any other limit, such as 0 or
    // 90, leaves the team empty, so the title starts with a space.
    void titlesByGameAndLimit_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("team");
        QTest::addColumn<QString>("name");
        QTest::newRow("red") << 5 << 60 << "Red Team Hall Of Fame"
                             << "Build a keyboard";
        QTest::newRow("yellow") << 6 << 120 << "Yellow Team Hall Of Fame"
                                << "Rhymes";
        QTest::newRow("green") << 5 << 180 << "Green Team Hall Of Fame"
                               << "Build a keyboard";
        QTest::newRow("blue") << 5 << 240 << "Blue Team Hall Of Fame"
                              << "Build a keyboard";
        QTest::newRow("untimed typing test") << 27 << 0 << " Team Hall Of Fame"
                                             << "Typing test one";
        QTest::newRow("no team for other limits") << 5 << 90 << " Team Hall Of Fame"
                                                  << "Build a keyboard";
        // 111 has no templates row: its name needs no look-up.
        QTest::newRow("typing test 111") << 111 << 60 << "Red Team Hall Of Fame"
                                         << "Typing Test";
    }
    // QTEST compares each label against the data column of that name.
    void titlesByGameAndLimit() {
        QFETCH(int, game);
        QFETCH(int, limit);
        TestSupport::Env env(false, Fixture);
        auto* hall = openHall(game, limit);
        auto* title = hall->findChild<QLabel*>(QStringLiteral("Label1"));
        QTEST(title->text(), "team");
        QCOMPARE(title->palette().color(QPalette::WindowText), Black);
        QTEST(hall->findChild<QLabel*>(QStringLiteral("Label17"))->text(), "name");
        QCOMPARE(hall->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("1."));
        QCOMPARE(hall->findChild<QLabel*>(QStringLiteral("Label11"))->text(),
                 QStringLiteral("10."));
    }

    // The titles show whole, whatever the game is called: a long name is set smaller,
    // on two lines if need be.
    void titlesShowWhole_data() {
        // One row per name from TextChecks::longNames, plus the longest game name the tutor uses.
        QTest::addColumn<QString>("game");
        for (const TextChecks::Name& n : TextChecks::longNames())
            QTest::newRow(n.row) << n.name;
        QTest::newRow("longest of the list") << "Typing test: capital keys, small letters";
    }
    // Template 5 is renamed and opened at limit 120. Neither title may be cut off, and neither may
    // drop below TextFit::MinPixels.
    void titlesShowWhole() {
        QFETCH(QString, game);
        TestSupport::Env env(false, Fixture);
        DB().exec(QStringLiteral("UPDATE templates SET GameName = ? WHERE Template_id = 5"),
                  {game});
        auto* hall = openHall(5, 120);
        for (const char* name : {"Label1", "Label17"}) {
            auto* title = hall->findChild<QLabel*>(QLatin1String(name));
            QCOMPARE(TextChecks::notWhole(title), QString());
            QVERIFY(title->font().pixelSize() >= TextFit::MinPixels);
        }
        // Both sides go through TextChecks::letters, so a name set on two lines still matches the
        // stored one.
        QCOMPARE(TextChecks::letters(hall->findChild<QLabel*>("Label17")->text()),
                 TextChecks::letters(game));
    }

    // A pupil's name is set smaller to fit its box; a name longer still shows its
    // start, never its end.
    void namesShowWholeOrFromTheirStart_data() {
        // A name is expected to fit whole only when it has fewer than 20 characters.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        QTest::newRow("short") << "Ann" << true;
        for (const TextChecks::Name& n : TextChecks::longNames())
            QTest::newRow(n.row) << n.name << (n.name.size() < 20);
    }
    // The name is put in row 1 through one result. The box must hold the full text with its cursor
    // at 0, and its cursor rectangle must start at most 6 pixels in, showing the start of the name
    // rather than its end.
    void namesShowWholeOrFromTheirStart() {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        TestSupport::Env env(false, Fixture);
        DB().exec(QStringLiteral("UPDATE Pupils SET PupilName = ? WHERE Pupil_ID = 1"), {name});
        addResult(1, 5, 60, 50);
        QLineEdit* shown = box(openHall(5, 60), "Pname", 1);
        QCOMPARE(shown->text(), name);
        QVERIFY(shown->font().pixelSize() >= TextFit::MinPixels);
        if (whole) QCOMPARE(TextChecks::cutOff(shown, name), QString());
        shown->window()->grab(); // painted: the box has scrolled to its cursor
        QCOMPARE(shown->cursorPosition(), 0);
        QVERIFY2(
            shown->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() <= 6,
            qPrintable(QStringLiteral("the text starts %1 pixels in")
                           .arg(shown->inputMethodQuery(Qt::ImCursorRectangle).toRect().left())));
    }

    // Results of other games and limits lie between and above the matching ones.
    void showsTheFirstTenMatchesBestFirst_data() {
        // Zero, some, exactly ten and more than ten matches, so the empty rows and the cut at ten
        // are both covered.
        QTest::addColumn<int>("matches");
        QTest::newRow("none") << 0;
        QTest::newRow("three") << 3;
        QTest::newRow("ten") << 10;
        QTest::newRow("eleven") << 11;
    }
    // Worked row "three": matches score 10 (Ann), 15 (Ben) and 20 (Cy), shown as Cy 20, Ben 15,
    // Ann 10, with rows 4 to 10 empty and light blue. With eleven matches, scores 60 down to 15
    // show and 10 is dropped. Each pass also adds a non-match of another limit, another game, or a
    // game and limit matching neither.
    void showsTheFirstTenMatchesBestFirst() {
        QFETCH(int, matches);
        TestSupport::Env env(false, Fixture);
        // Worst first in the table, so only the ranking puts them in order.
        for (int i = 0; i < matches; ++i) {
            addResult(1 + i % 3, 5, 60, 10 + 5 * i);
            addResult(1, 5, 120, 99);
            addResult(2, 6, 60, 98);
            addResult(3, 27, 60, 97);
        }
        auto* hall = openHall(5, 60);

        const int shown = std::min(matches, 10);
        QStringList points, names, times;
        // Walks from the best match down, taking at most ten, to build the expected columns.
        for (int i = matches - 1; i >= matches - shown; --i) {
            points << QString::number(10 + 5 * i);
            names << QStringList{"Ann", "Ben", "Cy"}[i % 3];
            times << QStringLiteral("0:%1").arg(10 + 5 * i);
        }
        // Rows past the last result are expected empty.
        for (int row = shown + 1; row <= 10; ++row)
            points << QString(), names << QString(), times << QString();
        QCOMPARE(column(hall, "Points"), points);
        QCOMPARE(column(hall, "Pname"), names);
        QCOMPARE(column(hall, "Ptime"), times);
        for (int row = 1; row <= 10; ++row) {
            const QColor colour = row <= shown ? Black : LightBlue;
            QCOMPARE(box(hall, "TheDate", row)->text(), row <= shown ? "05/03/2024" : "");
            for (const char* array : {"Pname", "Ptime", "Points", "TheDate"}) {
                QCOMPARE(box(hall, array, row)->palette().color(QPalette::Text), colour);
                QVERIFY(box(hall, array, row)->isReadOnly());
            }
        }
    }

    // At limit 0 the fewest points rank first: 40, 61, 75 give Ben, Cy, Ann. Row 4 must be empty.
    void untimedTypingTestRanksFewestSecondsFirst() {
        TestSupport::Env env(false, Fixture);
        addResult(1, 27, 0, 75);
        addResult(2, 27, 0, 40);
        addResult(3, 27, 0, 61);
        auto* hall = openHall(27, 0);
        QCOMPARE(column(hall, "Pname").mid(0, 4), QStringList({"Ben", "Cy", "Ann", ""}));
        QCOMPARE(column(hall, "Points").mid(0, 3), QStringList({"40", "61", "75"}));
    }

    // All three score 50, so the order they were inserted, Cy, Ann and Ben, must hold.
    void equalPointsKeepTheOrderTheyWereSaved() {
        TestSupport::Env env(false, Fixture);
        addResult(3, 5, 60, 50);
        addResult(1, 5, 60, 50);
        addResult(2, 5, 60, 50);
        QCOMPARE(column(openHall(5, 60), "Pname").mid(0, 3), QStringList({"Cy", "Ann", "Ben"}));
    }

    // A NULL date shows as an empty box, while name and points in the same row still show.
    void nullDateShowsEmptyAndTheRestOfTheRow() {
        TestSupport::Env env(false, Fixture);
        addResult(2, 5, 60, 80, QVariant());
        auto* hall = openHall(5, 60);
        QCOMPARE(box(hall, "TheDate", 1)->text(), QString());
        QCOMPARE(box(hall, "Pname", 1)->text(), QStringLiteral("Ben"));
        QCOMPARE(box(hall, "Points", 1)->text(), QStringLiteral("80"));
    }

    // Ids are never given twice, so a new pupil never inherits a deleted one's
    // results; the deleted pupil's row stays ranked with no name.
    void deletedPupilsResultsStayNamelessAndUninherited() {
        // Pupil 3 holds the best score, 90. After removal, that row keeps first place with an
        // empty name, and the newcomer's id must differ from 3.
        TestSupport::Env env(false, Fixture);
        addResult(3, 5, 60, 90);
        addResult(1, 5, 60, 70);
        QVERIFY(Pupils::remove(3));
        const int newcomer = Pupils::add(QStringLiteral("Dee"));
        QVERIFY(newcomer != 3);
        auto* hall = openHall(5, 60);
        QCOMPARE(column(hall, "Pname").mid(0, 2), QStringList({"", "Ann"}));
        QCOMPARE(column(hall, "Points").mid(0, 2), QStringList({"90", "70"}));
    }

    // From the score window: the result just saved, at its rank if in the first ten.
    void newResultShowsWhenItRanksInTheFirstTen_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("rank"); // 0: not shown
        QTest::newRow("55 points, sixth") << 27 << 6;
        QTest::newRow("5 points, eleventh") << 57 << 0;
    }
    // Ann holds ten results, 100 down to 10. Ben, pupil 2, then finishes through the score window.
    // Per the row names, 55 points ranks sixth after 100 to 60 and pushes Ann's 10 out, leaving
    // nine of hers. 5 points ranks eleventh, so Ben is absent and all ten of Ann's remain.
    void newResultShowsWhenItRanksInTheFirstTen() {
        QFETCH(int, seconds);
        QFETCH(int, rank);
        TestSupport::Env env(false, Fixture);
        for (int points = 100; points >= 10; points -= 10)
            addResult(1, 5, 60, points);
        state().PupilID = 2;
        state().TemplateID = 5;
        state().TimeLimit = 60;
        state().ElapsedSecs = seconds;
        forms().show<frmScore>();
        click(forms().get<frmScore>(), "HallDe");
        auto* hall = forms().ifLoaded<frmHalloffame>();
        QVERIFY(hall);
        const QStringList names = column(hall, "Pname");
        QCOMPARE(names.indexOf("Ben") + 1, rank);
        QCOMPARE(names.count("Ann"), rank ? 9 : 10);
    }

    // Runs SQLite's EXPLAIN QUERY PLAN for the best-results query with game 5, limit 60 and ten
    // rows. Column 3 is the plan's detail text. The plan must use the ranking index, with no table
    // scan and no temporary B-tree for sorting.
    void topTenReadsTheRankingIndexOnly() {
        TestSupport::Env env;
        Statement st(DB(), "EXPLAIN QUERY PLAN " + Results::BestQuery, {5, 60, 10});
        QStringList plan;
        while (st.step())
            plan << st.value(3).toString();
        const QString all = plan.join('\n');
        QVERIFY2(all.contains("USING INDEX Hall_of_Fame_ranking") ||
                     all.contains("USING COVERING INDEX Hall_of_Fame_ranking"),
                 qPrintable(all));
        QVERIFY2(!all.contains("SCAN") && !all.contains("TEMP B-TREE"), qPrintable(all));
    }

    void playAgain_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<bool>("typingTest"); // else the team-colour screen
        QTest::newRow("typing test 27") << 27 << true;
        QTest::newRow("typing test 28") << 28 << true;
        QTest::newRow("typing test 111") << 111 << true;
        QTest::newRow("keyboard game") << 5 << false;
    }
    // Typing tests open at limit 0, others at 60. Game 111 counts as a typing test though it has
    // no templates row.
    void playAgain() {
        QFETCH(int, game);
        QFETCH(bool, typingTest);
        TestSupport::Env env(false, Fixture);
        auto* hall = openHall(game, typingTest ? 0 : 60);
        click(hall, "PlayAgainDe");
        QVERIFY(!forms().ifLoaded<frmHalloffame>());
        QCOMPARE(forms().ifLoaded<frmTypingTest>() != nullptr, typingTest);
        QCOMPARE(forms().ifLoaded<frmSettings>() != nullptr, !typingTest);
        QCOMPARE(state().TemplateID, game); // play again changes nothing shared
    }

    // hidePlayAgain is called on a form already shown, and the button must end up not visible.
    void hidePlayAgainHidesTheButton() {
        TestSupport::Env env(false, Fixture);
        auto* hall = openHall(5, 60);
        hall->hidePlayAgain();
        QVERIFY(!hall->findChild<ImageButton*>(QStringLiteral("PlayAgainDe"))->isVisible());
    }

    // Another Game closes the hall and shows the games list.
    void anotherGameOpensTheGameList() {
        TestSupport::Env env(false, Fixture);
        click(openHall(5, 60), "AnotherDe");
        QVERIFY(!forms().ifLoaded<frmHalloffame>());
        QVERIFY(forms().ifLoaded<frmGames>() && forms().ifLoaded<frmGames>()->isVisible());
    }

    // After a game only the hidden pupil chooser is still loaded; exit unloads it
    // after the hall of fame and the tutor ends.
    void exitUnloadsEverythingAndEnds() {
        // The destroyed slots record names captured when connecting, so they never read from the
        // object being destroyed. loadedCount is already 0 before flushDeletes. The names show the
        // hall was destroyed before the chooser.
        TestSupport::Env env(false, Fixture);
        int ends = 0;
        forms().setOnLastUnloaded([&] { ++ends; });
        QStringList gone;
        forms().get<frmSelectGame>()->hide();
        auto* hall = openHall(5, 60);
        for (QWidget* w :
             {static_cast<QWidget*>(hall), static_cast<QWidget*>(forms().get<frmSelectGame>())})
            connect(w, &QObject::destroyed, [&gone, name = w->objectName()] { gone << name; });
        click(hall, "Exitde");
        QCOMPARE(forms().loadedCount(), 0);
        QCOMPARE(ends, 1);
        TestSupport::flushDeletes();
        QCOMPARE(gone, QStringList({"frmHalloffame", "frmSelectGame"}));
    }
};

QTEST_MAIN(TestFrmHalloffame)
#include "tst_frmHalloffame.moc"
