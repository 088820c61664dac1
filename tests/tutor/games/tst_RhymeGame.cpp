// Rhymes: the word picked for a round, the judging of typed and clicked keys with
// their sounds, the end of a round and of the game, time-up, and small groups.
#include "FakeViews.h"
#include "TestSupport.h"
#include "core/Random.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "forms/AnswerDispatch.h"
#include "forms/Forms.h"
#include "forms/frmScore.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimeUp.h"
#include "forms/frmTimer.h"
#include "forms/frmWord.h"
#include "forms/frmWordsUsed.h"
#include "games/RhymeGame.h"
#include "platform/Pictures.h"
#include "platform/ProgramFolder.h"
#include "widgets/KeyBox.h"

#include <QDir>
#include <QPointer>
#include <QtTest>
#include <random>

namespace {

const char* const KeyCharacters = "?BCDEFGHIJKLMNOPQRSTUVWXYZ1234567890A"; // by key index

const QString Templates = QStringLiteral(
    "INSERT INTO Pupils (PupilName) VALUES ('Sam');\n"
    "INSERT INTO templates (Template_id, GameNumber, GameName, Panels, dragtype, droptype, "
    "backgroundletters, background, Split) VALUES "
    "(14, 14, 'Rhymes one', 0, 'Tiles', 'Keys', 0, 0, 0), "
    "(1, 1, 'Rhymes two', 0, 'Tiles', 'Keys', 0, 0, 0);\n");

// Rows of Words_Keystage1 (template 14): group 1 of five rows whose first word ends
// in a letter that makes a word ("Tat"), "2at" in a group no round plays, and groups
// 2 to 7 of three rows (each shows its first row and asks for one rhyme).
const QString Words = QStringLiteral(
    "INSERT INTO Words_Keystage1 (word, id, \"end\") VALUES "
    "('Cat', 1, 'at'), ('Hat', 1, 'at'), ('Bat', 1, 'at'), ('Mat', 1, 'at'), ('Tat', 1, 'at'), "
    "('2at', 9, 'at'), "
    "('Dog', 2, 'og'), ('Log', 2, 'og'), ('Fog', 2, 'og'), "
    "('Hen', 3, 'en'), ('Ten', 3, 'en'), ('Pen', 3, 'en'), "
    "('Pig', 4, 'ig'), ('Big', 4, 'ig'), ('Dig', 4, 'ig'), "
    "('Sun', 5, 'un'), ('Run', 5, 'un'), ('Fun', 5, 'un'), "
    "('Can', 6, 'an'), ('Man', 6, 'an'), ('Fan', 6, 'an'), "
    "('Bug', 7, 'ug'), ('Hug', 7, 'ug'), ('Mug', 7, 'ug');\n");

// For each round the key that finds its one rhyme, when every group has three rows.
const char* const RhymeKeys[7] = {"H", "L", "T", "B", "R", "M", "H"};

int keyIndexOf(const QString& c) {
    return int(QByteArray(KeyCharacters).indexOf(c.toUpper().toLatin1()));
}

// Each key's Upper picture has a colour of its own.
QColor colourOf(int keyIndex) {
    return QColor(200, keyIndex * 7, 30);
}

void writeKeyPictures() {
    const QString dir = ProgramFolder::path() + "/KeyPictures/Simple/Upper/";
    QDir().mkpath(dir);
    for (int i = 1; i <= 36; ++i) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colourOf(i));
        image.save(dir + QChar(KeyCharacters[i]) + ".bmp", "BMP");
    }
    ProgramFolder::clearCache();
    Pictures::clearCache();
}

QColor shownColour(const frmWord* w) {
    const QImage image = w->keyPicture().toImage();
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

// The team-colour screen's work, the keyboard shown with its side windows, and Start.
// `draws` are the random values for the picks, two per round.
frmSimpleKeyBoard* startGame(int templateId, const std::vector<double>& draws = {}) {
    writeKeyPictures();
    state().TemplateID = templateId;
    state().PupilID = 1;
    state().TimeLimit = 60;
    state().ElapsedSecs = 0;
    Random::feed(draws);
    forms().show<frmSimpleKeyBoard>();
    forms().ifLoaded<frmTimer>()->Start();
    return forms().ifLoaded<frmSimpleKeyBoard>();
}

frmWord* word() {
    return forms().ifLoaded<frmWord>();
}

// The rule's state, or a fresh one once the game has gone.
RhymeGame::Progress rhyme() {
    auto* game = TestSupport::liveRule<RhymeGame>();
    return game ? game->progress() : RhymeGame::Progress{};
}

QString strip() {
    return forms().ifLoaded<frmWordsUsed>()->text();
}

void type(const QString& text) {
    QTest::sendKeyEvent(QTest::Press, forms().ifLoaded<frmSimpleKeyBoard>(), Qt::Key_unknown, text,
                        Qt::NoModifier);
}

void click(const QString& key) {
    QTest::mouseClick(forms().ifLoaded<frmSimpleKeyBoard>()->Keys(keyIndexOf(key)), Qt::LeftButton);
}

// An answer written "h" or "H" is typed as written; "click H" clicks the key.
void answer(const QString& a) {
    if (a.startsWith("click "))
        click(a.mid(6));
    else
        type(a);
}

QString showing() {
    return word()->countLine() + " | " + word()->word() + " | " + word()->ending();
}

QString find(int n) {
    return QStringLiteral("Find %1 words that rhyme with").arg(n);
}

int hallOfFameRows() {
    Statement st(DB(), "SELECT COUNT(*) FROM Hall_of_Fame");
    st.step();
    return st.value(0).toInt();
}

// Sounds, each with what the word window showed as it was asked for.
class WatchingSound : public SoundOutput {
public:
    void play(const QString& requested, const QString&) override {
        heard << requested + " @ " + (word() ? showing() : QStringLiteral("no word window"));
    }
    QStringList heard;
};

// A group of n rows (at most four) of words ending in "ip": Dip, Hip, Lip, Nip.
QString groupOf(int group, int n) {
    const char* const words[] = {"Dip", "Hip", "Lip", "Nip"};
    QStringList rows;
    for (int i = 0; i < n; ++i)
        rows << QStringLiteral("('%1', %2, 'ip')").arg(QLatin1String(words[i])).arg(group);
    return rows.isEmpty() ? QString()
                          : "INSERT INTO Words_Keystage1 (word, id, \"end\") VALUES " +
                                rows.join(", ") + ";\n";
}

// The common words of a group of the open database's table, in the table's order.
QStringList commonWords(const QString& table, int group) {
    Statement st(DB(),
                 QStringLiteral("SELECT word FROM %1 WHERE id = ? AND common <> 0 ORDER BY rowid")
                     .arg(table),
                 {group});
    QStringList words;
    while (st.step())
        words << st.value(0).toString();
    return words;
}

// Finishes round RoundNo of a round that asks for one rhyme, with the first common
// word of its group that is not the word shown.
void finishRoundOfOne(RhymeGame& game, const QString& table) {
    const int round = game.progress().RoundNo;
    for (const QString& w : commonWords(table, round + 1))
        if (w != game.progress().Word) {
            game.typedKey(w.left(1).toLower());
            break;
        }
    QCOMPARE(game.progress().RoundNo, round + 1);
}

} // namespace

class TestRhymeGame : public QObject {
    Q_OBJECT
private slots:
    // The rule alone, on fake views: no window opens. Each key shows its picture;
    // a rhyme counts down and goes on the strip; the round's last rhyme brings the
    // next group's word without a key picture; the seventh round ends the game once.
    void ruleAlonePlaysAWholeGame() {
        TestSupport::Env env(false, Templates + Words);
        FakeViews views;
        RhymeGame game(views, QStringLiteral("Words_Keystage1"));
        Random::feed({0.3, 0.5, 0, 0}); // Hat with two to find, then Dog
        game.start(views.sides());
        QCOMPARE(views.take(), (QStringList{"word Hat at", "count 2"}));
        QCOMPARE(game.progress().UsedLetters[1], QStringLiteral("t"));

        game.typedKey("z"); // no word
        game.typedKey("c");
        game.clickedKey(keyIndexOf("M"));
        QCOMPARE(views.take(), (QStringList{"picture Z", "picture C", "count 1", "picture M",
                                            "count 0", "word Dog og", "count 1", "no picture"}));
        QCOMPARE(env.sound().names(),
                 (QStringList{"donkey.au", "magic.au", "Magic.au", "Ding.wav"}));
        QCOMPARE(views.strip, QString()); // emptied as the round ended
        QCOMPARE(game.progress().RoundNo, 1);
        QCOMPARE(game.progress().UsedCount, 0);

        for (int round = 1; round < 7; ++round) {
            QCOMPARE(views.ends, 0);
            game.typedKey(QString::fromLatin1(RhymeKeys[round]).toLower());
        }
        QCOMPARE(views.ends, 1);
        QCOMPARE(views.log.last(), QStringLiteral("end"));
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void groupOfThreeShowsItsFirstRow_data() {
        QTest::addColumn<double>("r1");
        QTest::addColumn<double>("r2");
        QTest::newRow("0, 0") << 0.0 << 0.0;
        QTest::newRow("0.4, 0.9") << 0.4 << 0.9;
        QTest::newRow("0.7, 0.5") << 0.7 << 0.5;
        QTest::newRow("0.99, 0.99") << 0.99 << 0.99;
        QTest::newRow("0.9999, 0.9999") << 0.9999 << 0.9999;
    }
    void groupOfThreeShowsItsFirstRow() {
        QFETCH(double, r1);
        QFETCH(double, r2);
        TestSupport::Env env(false, Templates + Words);
        startGame(14, {0, 0, r1, r2}); // round 1, then group 2 of three rows
        type("h");
        QCOMPARE(showing(), find(1) + " | Dog | og");
        QCOMPARE(rhyme().WordsToFind, 1);
        QCOMPARE(rhyme().RoundNo, 1);
    }

    // Four rows: r = floor(4 R1 + 1), less 2 when fewer than two rows follow it;
    // then the row and the rhymes to find are floor(r R2 + 1), in single precision.
    void groupOfFourShowsRowOneOrTwo_data() {
        QTest::addColumn<double>("r1");
        QTest::addColumn<double>("r2");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("toFind");
        QTest::newRow("r 1") << 0.1 << 0.99 << "Cat" << 1;
        QTest::newRow("r 2, low") << 0.3 << 0.49 << "Cat" << 1;
        QTest::newRow("r 2, high") << 0.3 << 0.5 << "Hat" << 2;
        QTest::newRow("r 3 less 2") << 0.6 << 0.99 << "Cat" << 1;
        QTest::newRow("r 4 less 2, low") << 0.9 << 0.2 << "Cat" << 1;
        QTest::newRow("r 4 less 2, high") << 0.9 << 0.7 << "Hat" << 2;
        // 4 x 0.2499999999 is 1 in single precision (0.9999999996 in double).
        QTest::newRow("single precision") << 0.2499999999 << 0.75 << "Hat" << 2;
    }
    void groupOfFourShowsRowOneOrTwo() {
        QFETCH(double, r1);
        QFETCH(double, r2);
        QFETCH(QString, shown);
        QFETCH(int, toFind);
        TestSupport::Env env(false,
                             Templates + Words + "DELETE FROM Words_Keystage1 WHERE word = 'Tat';");
        startGame(14, {r1, r2});
        QCOMPARE(showing(), find(toFind) + " | " + shown + " | at");
        QCOMPARE(rhyme().WordsToFind, toFind);
        QCOMPARE(strip(), QString());
    }

    void countLineKeepsItsPlural() {
        TestSupport::Env env(false, Templates + Words);
        startGame(14, {0.5, 0.99}); // five rows: r 3, row 3 with three to find
        QCOMPARE(showing(), find(3) + " | Bat | at");
        type("h");
        type("M");
        QCOMPARE(word()->countLine(), QStringLiteral("Find 1 words that rhyme with"));
        QCOMPARE(strip(), QStringLiteral("   Hat   Mat"));
    }

    // The first round starts with the shown word's last character used, in either case
    // and by either input, although it makes a word of the table ("Tat").
    void firstRoundRefusesTheShownWordsLastCharacter_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("heard");
        QTest::newRow("typed t") << "t"
                                 << "donkey.au";
        QTest::newRow("typed T") << "T"
                                 << "donkey.au";
        QTest::newRow("clicked T") << "click T"
                                   << "Donkey.au";
    }
    void firstRoundRefusesTheShownWordsLastCharacter() {
        QFETCH(QString, key);
        QFETCH(QString, heard);
        TestSupport::Env env(false, Templates + Words);
        startGame(14, {0, 0});
        QCOMPARE(showing(), find(1) + " | Cat | at");
        answer(key);
        QCOMPARE(env.sound().names(), QStringList{heard});
        QCOMPARE(shownColour(word()), colourOf(keyIndexOf("T")));
        QCOMPARE(rhyme().WordsToFind, 1);
        QCOMPARE(strip(), QString());
    }

    // From the second round on no key starts used.
    void laterRoundsStartWithNoKeyUsed() {
        TestSupport::Env env(
            false, Templates + Words +
                       "INSERT INTO Words_Keystage1 (word, id, \"end\") VALUES ('Gog', 9, 'og');");
        startGame(14, {0, 0});
        type("h");
        QCOMPARE(showing(), find(1) + " | Dog | og");
        type("g"); // "Gog": the shown word's last character makes a rhyme here
        QCOMPARE(env.sound().names(),
                 (QStringList{"magic.au", "ding.wav", "magic.au", "ding.wav"}));
        QCOMPARE(rhyme().RoundNo, 2);
    }

    // In single precision the largest draw below 1 makes 1 x R + 1 round up to 2: a
    // group of three then shows its second row with two rhymes to find, both there.
    void largestDrawRoundsUpInSinglePrecision() {
        TestSupport::Env env(false, Templates + Words);
        startGame(14, {0, 0, 0.9999999999, 0.9999999999});
        type("h");
        QCOMPARE(showing(), find(2) + " | Log | og");
        type("d");
        type("f");
        QCOMPARE(env.sound().names().mid(2), (QStringList{"magic.au", "magic.au", "ding.wav"}));
    }

    void usedKeyIsRefusedForTheRestOfTheRound_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("typed H, typed h") << "H"
                                          << "h" << QStringList{"magic.au", "donkey.au"};
        QTest::newRow("typed h, typed H") << "h"
                                          << "H" << QStringList{"magic.au", "donkey.au"};
        QTest::newRow("typed h, clicked H") << "h"
                                            << "click H" << QStringList{"magic.au", "Donkey.au"};
        QTest::newRow("clicked H, typed h") << "click H"
                                            << "h" << QStringList{"Magic.au", "donkey.au"};
        QTest::newRow("clicked H, clicked H") << "click H"
                                              << "click H" << QStringList{"Magic.au", "Donkey.au"};
    }
    void usedKeyIsRefusedForTheRestOfTheRound() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, heard);
        TestSupport::Env env(false, Templates + Words);
        startGame(14, {0.5, 0.99}); // five rows: Bat, three to find
        QCOMPARE(showing(), find(3) + " | Bat | at");
        answer(first);
        answer(second);
        QCOMPARE(env.sound().names(), heard);
        QCOMPARE(rhyme().WordsToFind, 2);
        QCOMPARE(strip(), QStringLiteral("   Hat"));
        QCOMPARE(word()->countLine(), find(2));
        // Another key still counts.
        type("m");
        QCOMPARE(env.sound().names().mid(2), QStringList{"magic.au"});
        QCOMPARE(strip(), QStringLiteral("   Hat   Mat"));
    }

    // Hat is shown: H makes the shown word itself.
    void sounds_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("heard");
        QTest::newRow("shown word, typed") << "h"
                                           << "Donkey.au";
        QTest::newRow("shown word, clicked") << "click H"
                                             << "Donkey.au";
        QTest::newRow("not a word, typed") << "z"
                                           << "donkey.au";
        QTest::newRow("not a word, clicked") << "click Z"
                                             << "Donkey.au";
        QTest::newRow("used, typed") << "T"
                                     << "donkey.au";
        QTest::newRow("used, clicked") << "click T"
                                       << "Donkey.au";
        QTest::newRow("rhyme, typed") << "c"
                                      << "magic.au";
        QTest::newRow("rhyme, clicked") << "click C"
                                        << "Magic.au";
    }
    void sounds() {
        QFETCH(QString, key);
        QFETCH(QString, heard);
        TestSupport::Env env(false, Templates + Words);
        startGame(14, {0.3, 0.5});
        answer(key);
        QCOMPARE(env.sound().names(), QStringList{heard});
    }

    void roundOverSounds_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("typed") << "h" << QStringList{"magic.au", "ding.wav"};
        QTest::newRow("clicked") << "click H" << QStringList{"Magic.au", "Ding.wav"};
    }
    void roundOverSounds() {
        QFETCH(QString, key);
        QFETCH(QStringList, heard);
        TestSupport::Env env(false, Templates + Words);
        startGame(14, {0, 0});
        answer(key);
        QCOMPARE(env.sound().names(), heard);
    }

    // The table stores the shown word in lower case: it still is no rhyme of itself.
    void shownWordIsRefusedWhateverItsCase_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("typed c") << "c";
        QTest::newRow("typed C") << "C";
        QTest::newRow("clicked C") << "click C";
    }
    void shownWordIsRefusedWhateverItsCase() {
        QFETCH(QString, key);
        TestSupport::Env env(false,
                             Templates + Words +
                                 "UPDATE Words_Keystage1 SET word = 'cat' WHERE word = 'Cat';");
        startGame(14, {0, 0});
        QCOMPARE(word()->word(), QStringLiteral("cat"));
        answer(key);
        QCOMPARE(env.sound().names(), QStringList{"Donkey.au"});
        QCOMPARE(rhyme().WordsToFind, 1);
        QCOMPARE(strip(), QString());
    }

    void digitBuildsACandidateAndShowsItsPicture_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("heard");
        QTest::newRow("typed 2, a word") << "2"
                                         << "2at"
                                         << "magic.au";
        QTest::newRow("clicked 2, a word") << "click 2"
                                           << "2at"
                                           << "Magic.au";
        QTest::newRow("typed 0, no word") << "0"
                                          << "0at"
                                          << "donkey.au";
        QTest::newRow("clicked 9, no word") << "click 9"
                                            << "9at"
                                            << "Donkey.au";
    }
    void digitBuildsACandidateAndShowsItsPicture() {
        QFETCH(QString, key);
        QFETCH(QString, candidate);
        QFETCH(QString, heard);
        TestSupport::Env env(false, Templates + Words);
        startGame(14, {0.3, 0.5}); // Hat, two to find
        answer(key);
        QCOMPARE(env.sound().names().value(0), heard);
        // A word found shows in the strip as the key and the ending make it.
        const bool found = heard.compare("magic.au", Qt::CaseInsensitive) == 0;
        QCOMPARE(strip(), found ? "   " + candidate : QString());
        QVERIFY(word()->keyPictureShown());
        QCOMPARE(shownColour(word()), colourOf(keyIndexOf(candidate.left(1))));
    }

    // Typed in either case, the key shows its Upper picture.
    void keyPictureIsTheKeysUpperPicture_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("typed q") << "q";
        QTest::newRow("typed Q") << "Q";
        QTest::newRow("clicked Q") << "click Q";
        QTest::newRow("typed a") << "a";
    }
    void keyPictureIsTheKeysUpperPicture() {
        QFETCH(QString, key);
        TestSupport::Env env(false, Templates + Words);
        startGame(14, {0, 0});
        answer(key);
        QCOMPARE(shownColour(word()), colourOf(keyIndexOf(key.right(1))));
    }

    // A wrong key: only the key picture and the candidate change.
    void wrongKeyChangesOnlyThePictureAndTyped_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("not a word") << "z";
        QTest::newRow("shown word") << "click H";
        QTest::newRow("used") << "b";
    }
    void wrongKeyChangesOnlyThePictureAndTyped() {
        QFETCH(QString, key);
        TestSupport::Env env(false, Templates + Words);
        startGame(14, {0.3, 0.5}); // Hat, two to find
        type("B");                 // Bat, one to find
        const QString before = showing();
        const QString found = strip();
        const auto used = rhyme().UsedLetters;
        const int usedCount = rhyme().UsedCount;
        const QColor pictureBefore = shownColour(word());

        answer(key);
        QCOMPARE(showing(), before);
        QCOMPARE(strip(), found);
        QVERIFY(rhyme().UsedLetters == used);
        QCOMPARE(rhyme().UsedCount, usedCount);
        QCOMPARE(rhyme().WordsToFind, 1);
        QCOMPARE(rhyme().RoundNo, 0);
        QCOMPARE(shownColour(word()), colourOf(keyIndexOf(key.right(1))));
        if (key != "b") QVERIFY(shownColour(word()) != pictureBefore);
    }

    // The last rhyme: the count line shows 0 as the round-over sound is asked for,
    // the strip empties, then the next word comes without a key picture.
    void lastRhymeShowsZeroThenTheNextWord() {
        TestSupport::Env env(false, Templates + Words);
        auto watching = std::make_unique<WatchingSound>();
        WatchingSound* sounds = watching.get();
        Sound::setOutput(std::move(watching));
        startGame(14, {0.3, 0.5, 0, 0}); // Hat with two to find, then Dog
        type("c");
        QCOMPARE(strip(), QStringLiteral("   Cat"));
        click("M");
        QCOMPARE(sounds->heard, (QStringList{"magic.au @ " + find(2) + " | Hat | at",
                                             "Magic.au @ " + find(1) + " | Hat | at",
                                             "Ding.wav @ " + find(0) + " | Hat | at"}));
        QCOMPARE(showing(), find(1) + " | Dog | og");
        QCOMPARE(strip(), QString());
        QVERIFY(!word()->keyPictureShown());
        QCOMPARE(rhyme().UsedCount, 0);
        QCOMPARE(rhyme().RoundNo, 1);
    }

    // Seven rounds: the score window, the stopwatch stopped, the windows unloaded in
    // order, and the result saved by the score window's button.
    void sevenRoundsEndInTheScoreWindow_data() {
        QTest::addColumn<bool>("clicked");
        QTest::newRow("typed") << false;
        QTest::newRow("clicked") << true;
    }
    void sevenRoundsEndInTheScoreWindow() {
        QFETCH(bool, clicked);
        TestSupport::Env env(false, Templates + Words);
        startGame(14, {0, 0});
        QStringList unloaded;
        QPointer<QTimer> clock = forms().ifLoaded<frmTimer>()->findChild<QTimer*>("KeyTimer");
        for (Form* w : std::initializer_list<Form*>{
                 forms().ifLoaded<frmWordsUsed>(), forms().ifLoaded<frmWord>(),
                 forms().ifLoaded<frmTimer>(), forms().ifLoaded<frmSimpleKeyBoard>()}) {
            const QString name = w->objectName();
            connect(w, &QObject::destroyed, this, [&unloaded, name] { unloaded << name; });
        }
        state().ElapsedSecs = 15;
        for (int round = 0; round < 7; ++round) {
            QCOMPARE(rhyme().RoundNo, round);
            QVERIFY(!forms().ifLoaded<frmScore>());
            const QString key = RhymeKeys[round];
            answer(clicked ? "click " + key : key.toLower());
        }
        QStringList expected;
        for (int round = 0; round < 7; ++round)
            expected << (clicked ? "Magic.au" : "magic.au") << (clicked ? "Ding.wav" : "ding.wav");
        QCOMPARE(env.sound().names(), expected);

        QVERIFY(forms().ifLoaded<frmScore>() && forms().ifLoaded<frmScore>()->isVisible());
        QVERIFY(clock && !clock->isActive());
        QVERIFY(!TestSupport::liveRule<RhymeGame>());
        QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
        QVERIFY(!forms().ifLoaded<frmTimer>());
        QVERIFY(!forms().ifLoaded<frmWord>());
        QVERIFY(!forms().ifLoaded<frmWordsUsed>());
        TestSupport::flushDeletes();
        QCOMPARE(unloaded,
                 (QStringList{"frmSimpleKeyBoard", "frmTimer", "frmWord", "frmWordsUsed"}));

        // Answers after the end change nothing.
        CheckKey("h");
        ClickKey(keyIndexOf("H"));
        QCOMPARE(env.sound().names(), expected);

        QCOMPARE(hallOfFameRows(), 0);
        TestSupport::click(forms().ifLoaded<frmScore>(), "HallDe");
        QCOMPARE(hallOfFameRows(), 1);
        Statement st(DB(),
                     "SELECT Pupil_id, GameID, TimeLimit, TimeTaken, Points FROM Hall_of_Fame");
        QVERIFY(st.step());
        QCOMPARE(st.value(0).toInt(), 1);
        QCOMPARE(st.value(1).toInt(), 14);
        QCOMPARE(st.value(2).toInt(), 60);
        QCOMPARE(st.value(3).toString(), QStringLiteral("0:15"));
        QCOMPARE(st.value(4).toInt(), 75);
    }

    // Template 1 plays the other word table.
    void templateOneUsesTheSecondTable() {
        TestSupport::Env env(
            false,
            Templates + Words +
                "INSERT INTO Words_Keystage2 (word, id, \"end\") VALUES ('Light', 1, 'ight'), "
                "('Night', 1, 'ight'), ('Right', 1, 'ight');");
        startGame(1, {0, 0});
        QCOMPARE(rhyme().WordTable, QStringLiteral("Words_Keystage2"));
        QCOMPARE(showing(), find(1) + " | Light | ight");
        type("c"); // "Cight": no word of this table
        type("n");
        QCOMPARE(env.sound().names().mid(0, 3), (QStringList{"donkey.au", "magic.au", "ding.wav"}));
    }

    // A rarer word (not common) is a right answer but is never drawn: a group of three
    // common rows and three rarer ones plays as a group of three, whatever the draws.
    void rareRowsAreAcceptedButNeverDrawn_data() { groupOfThreeShowsItsFirstRow_data(); }
    void rareRowsAreAcceptedButNeverDrawn() {
        QFETCH(double, r1);
        QFETCH(double, r2);
        TestSupport::Env env(false, Templates + Words +
                                        "INSERT INTO Words_Keystage1 (word, id, \"end\", common) "
                                        "VALUES ('Bog', 2, 'og', 0), ('Cog', 2, 'og', 0), "
                                        "('Hog', 2, 'og', 0);");
        FakeViews views;
        RhymeGame game(views, QStringLiteral("Words_Keystage1"));
        Random::feed({0, 0, r1, r2});
        game.start(views.sides());
        game.typedKey("h"); // round 1 over
        QCOMPARE(views.word, QStringLiteral("Dog"));
        QCOMPARE(game.progress().WordsToFind, 1);
        game.typedKey("b");
        QCOMPARE(env.sound().names().mid(2), (QStringList{"magic.au", "ding.wav"}));
        QCOMPARE(game.progress().RoundNo, 2);
    }

    // The shipped tables: the rhymes a child of the stage may type are right, and a
    // word spelled with the ending that does not rhyme, a word unfit for class or no
    // word at all is wrong. Every round here shows its group's first word with one
    // rhyme to find.
    void shippedRhymes_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("round");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("heard");
        const QString one = QStringLiteral("Words_Keystage1"),
                      two = QStringLiteral("Words_Keystage2");
        const QString right = QStringLiteral("magic.au"), wrong = QStringLiteral("donkey.au");
        QTest::newRow("Dog: Bog") << one << 0 << "Dog"
                                  << "b" << right;
        QTest::newRow("Dog: Fog") << one << 0 << "Dog"
                                  << "f" << right;
        QTest::newRow("Dog: Cog") << one << 0 << "Dog"
                                  << "c" << right;
        QTest::newRow("Dog: Wog, a slur") << one << 0 << "Dog"
                                          << "w" << wrong;
        QTest::newRow("Cat: Vat") << one << 1 << "Cat"
                                  << "v" << right;
        QTest::newRow("Cat: Oat, no rhyme") << one << 1 << "Cat"
                                            << "o" << wrong;
        QTest::newRow("Cat: Eat, no rhyme") << one << 1 << "Cat"
                                            << "e" << wrong;
        QTest::newRow("Cat: Zat, no word") << one << 1 << "Cat"
                                           << "z" << wrong;
        QTest::newRow("Hot: Rot") << one << 4 << "Hot"
                                  << "r" << right;
        QTest::newRow("Hot: Tot") << one << 4 << "Hot"
                                  << "t" << right;
        QTest::newRow("Can: Tan") << one << 5 << "Can"
                                  << "t" << right;
        QTest::newRow("Can: Ban") << one << 5 << "Can"
                                  << "b" << right;
        QTest::newRow("Cake: Sake") << two << 0 << "Cake"
                                    << "s" << right;
        QTest::newRow("Light: Night") << two << 1 << "Light"
                                      << "n" << right;
        QTest::newRow("Light: Eight, no rhyme") << two << 1 << "Light"
                                                << "e" << wrong;
        QTest::newRow("Round: Wound") << two << 2 << "Round"
                                      << "w" << right;
        QTest::newRow("Game: Lame, unkind") << two << 5 << "Game"
                                            << "l" << wrong;
        QTest::newRow("Hide: Aide, no rhyme") << two << 6 << "Hide"
                                              << "a" << wrong;
    }
    void shippedRhymes() {
        QFETCH(QString, table);
        QFETCH(int, round);
        QFETCH(QString, shown);
        QFETCH(QString, key);
        QFETCH(QString, heard);
        TestSupport::Env env(true);
        FakeViews views;
        RhymeGame game(views, table);
        Random::feed(std::vector<double>(14, 0.0));
        game.start(views.sides());
        while (game.progress().RoundNo < round && !QTest::currentTestFailed())
            finishRoundOfOne(game, table);
        QCOMPARE(views.word, shown);
        QCOMPARE(game.progress().WordsToFind, 1);
        env.sound().played.clear();
        views.take();
        game.typedKey(key);
        QCOMPARE(views.take().value(0), "picture " + key.toUpper()); // the key shows its letter
        QCOMPARE(env.sound().names().value(0), heard);
        QCOMPARE(game.progress().RoundNo, heard == "magic.au" ? round + 1 : round);
    }

    // Whatever the draws, a round of the shipped tables shows a common word and can
    // be finished with its group's other common words alone: no round needs a word
    // that not every child of the stage knows. The draws: every pair of a grid, with
    // the largest value below 1 (which rounds up in single precision), in all seven
    // rounds, then many random sequences.
    void roundsNeedOnlyCommonWords_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("key stage 1") << "Words_Keystage1";
        QTest::newRow("key stage 2") << "Words_Keystage2";
    }
    void roundsNeedOnlyCommonWords() {
        QFETCH(QString, table);
        TestSupport::Env env(true);
        std::vector<std::vector<double>> games;
        const double grid[] = {0.0, 0.2, 0.4, 0.5, 0.6, 0.8, 0.9999999999};
        for (double r1 : grid)
            for (double r2 : grid) {
                std::vector<double> draws;
                for (int round = 0; round < 7; ++round)
                    draws.insert(draws.end(), {r1, r2});
                games.push_back(draws);
            }
        std::mt19937 generator(20261215);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        for (int g = 0; g < 400; ++g) {
            std::vector<double> draws(14);
            for (double& r : draws)
                r = uniform(generator);
            games.push_back(draws);
        }

        QList<QStringList> common{{}};
        for (int group = 1; group <= 7; ++group)
            common << commonWords(table, group);
        QSet<int> asked; // how many rhymes rounds asked for, over all games
        for (const std::vector<double>& draws : games) {
            FakeViews views;
            RhymeGame game(views, table);
            Random::feed(draws);
            game.start(views.sides());
            for (int round = 0; round < 7; ++round) {
                const QStringList& words = common[round + 1];
                const QString shown = game.progress().Word;
                const int toFind = game.progress().WordsToFind;
                asked << toFind;
                QVERIFY2(words.contains(shown), qPrintable(shown + " is shown"));
                env.sound().played.clear();
                int typed = 0;
                for (const QString& w : words) {
                    if (w == shown) continue;
                    game.typedKey(w.left(1).toLower());
                    ++typed;
                    if (game.progress().RoundNo != round || views.ends) break;
                }
                QVERIFY2(game.progress().RoundNo == round + 1 || views.ends == 1,
                         qPrintable(QStringLiteral("%1 asks for %2 rhymes: the common words "
                                                   "do not finish the round")
                                        .arg(shown)
                                        .arg(toFind)));
                QCOMPARE(typed, toFind);
                QCOMPARE(env.sound().names().count("magic.au"), toFind);
                QCOMPARE(env.sound().names().count("donkey.au"), 0);
            }
            QCOMPARE(views.ends, 1);
        }
        // The draws reached the largest rounds: n - 2 of the largest group's n common words.
        int most = 0;
        for (int group = 1; group <= 7; ++group)
            most = std::max(most, int(common[group].size()) - 2);
        QVERIFY(*std::max_element(asked.begin(), asked.end()) >= most);
    }

    // Time-up in the middle of a round: no score, no result, and later answers count
    // for nothing.
    void timeUpInTheMiddleRecordsNothing() {
        TestSupport::Env env(false, Templates + Words);
        QPointer<frmSimpleKeyBoard> keyboard = startGame(14, {0.3, 0.5});
        type("c");
        QCOMPARE(rhyme().WordsToFind, 1);
        state().ElapsedSecs = state().TimeLimit - 1;
        forms().ifLoaded<frmTimer>()->Tick();
        QVERIFY(forms().ifLoaded<frmTimeUp>());
        QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
        QVERIFY(!forms().ifLoaded<frmWord>());
        QVERIFY(!forms().ifLoaded<frmWordsUsed>());
        const QStringList heard = env.sound().names();

        CheckKey("m");
        ClickKey(keyIndexOf("M"));
        QCOMPARE(env.sound().names(), heard);
        // The rule went with its keyboard window.
        QVERIFY(!TestSupport::liveRule<RhymeGame>());
        TestSupport::flushDeletes();
        QVERIFY(keyboard.isNull());
        QVERIFY(!forms().ifLoaded<frmScore>());
        QVERIFY(!forms().ifLoaded<frmWord>());
        QCOMPARE(hallOfFameRows(), 0);
    }

    // Groups of fewer than three rows show their first row and ask for their other
    // rows; a group with none to find is over at once and the game goes on.
    void smallGroups_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("r1");
        QTest::addColumn<double>("r2");
        QTest::newRow("two rows, low draws") << 2 << 0.0 << 0.0;
        QTest::newRow("two rows, high draws") << 2 << 0.99 << 0.99;
        QTest::newRow("one row") << 1 << 0.0 << 0.0;
        QTest::newRow("one row, R2 of 0") << 1 << 0.5 << 0.0;
        QTest::newRow("no row") << 0 << 0.0 << 0.0;
    }
    void smallGroups() {
        QFETCH(int, rows);
        QFETCH(double, r1);
        QFETCH(double, r2);
        TestSupport::Env env(false, Templates + Words +
                                        "DELETE FROM Words_Keystage1 WHERE id = 2;" +
                                        groupOf(2, rows));
        startGame(14, {0, 0, r1, r2, 0, 0});
        type("h"); // round 1 over
        if (rows == 2) {
            QCOMPARE(showing(), find(1) + " | Dip | ip");
            QCOMPARE(rhyme().RoundNo, 1);
            type("h");
            QCOMPARE(env.sound().names(),
                     (QStringList{"magic.au", "ding.wav", "magic.au", "ding.wav"}));
            QCOMPARE(rhyme().RoundNo, 2);
        } else {
            // Round 2 has nothing to find: it is over at once, and round 3 follows.
            QCOMPARE(env.sound().names(), (QStringList{"magic.au", "ding.wav", "ding.wav"}));
            QCOMPARE(rhyme().RoundNo, 2);
            QCOMPARE(showing(), find(1) + " | Hen | en");
        }
        QCOMPARE(rhyme().WordsToFind, 1);
    }

    // A first group with nothing to find is passed over, silently, as the word window
    // opens; the next group's word is the game's first.
    void smallFirstGroupIsPassedOverAtTheStart() {
        TestSupport::Env env(
            false, Templates + Words + "DELETE FROM Words_Keystage1 WHERE id = 1;" +
                       "INSERT INTO Words_Keystage1 (word, id, \"end\") VALUES ('Kit', 1, 'it');");
        startGame(14, {0, 0, 0, 0});
        QVERIFY(env.sound().names().isEmpty());
        QCOMPARE(rhyme().RoundNo, 1);
        QCOMPARE(showing(), find(1) + " | Dog | og");
        QCOMPARE(rhyme().UsedCount, 1);
        QCOMPARE(rhyme().UsedLetters[1], QStringLiteral("g"));
        QCOMPARE(strip(), QString());
        type("L");
        QCOMPARE(env.sound().names(), (QStringList{"magic.au", "ding.wav"}));
    }

    // A word table with no rhyme to ask for: no sound at the start, and no answer
    // counts; the game runs until its time is up or it is closed.
    void wordTableWithoutRhymesTakesNoAnswer() {
        TestSupport::Env env(false, Templates);
        startGame(14);
        QCOMPARE(rhyme().RoundNo, 6);
        QCOMPARE(rhyme().WordsToFind, 0);
        type("h");
        click("B");
        QVERIFY(env.sound().names().isEmpty());
        QVERIFY(forms().ifLoaded<frmSimpleKeyBoard>());
        QVERIFY(!forms().ifLoaded<frmScore>());
    }

    // The last group with nothing to find: the game ends with the round before it.
    void smallLastGroupEndsTheGame() {
        TestSupport::Env env(false,
                             Templates + Words + "DELETE FROM Words_Keystage1 WHERE id = 7;");
        startGame(14, {0, 0});
        for (int round = 0; round < 6; ++round)
            type(RhymeKeys[round]);
        QVERIFY(forms().ifLoaded<frmScore>());
        QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
        QCOMPARE(env.sound().names().mid(10), (QStringList{"magic.au", "ding.wav", "ding.wav"}));
    }
};

QTEST_MAIN(TestRhymeGame)
#include "tst_RhymeGame.moc"
