// Which template id is which game: its kind, the rule its keyboard makes, the side
// windows its keyboard opens and its close and its end unload, and where the game
// list and hall of fame send it.
#include "FakeViews.h"
#include "core/Random.h"
#include "games/BuildKeyboardGame.h"
#include "games/FirstLetterGame.h"
#include "games/GameTypes.h"
#include "games/RhymeGame.h"
#include "games/SpellPictureGame.h"
#include "games/WordTypeGame.h"

#include <QtTest>

// Registering GameKind and GameWindows with the meta-type system lets them serve as QTest data
// columns and QFETCH targets; without it, addColumn with these types would not compile.
Q_DECLARE_METATYPE(GameKind)
Q_DECLARE_METATYPE(GameWindows)

class TestGameTypes : public QObject {
    Q_OBJECT
private slots:
    // Gives one row per template id, plus three ids outside the games (0, 31 and -1), which must
    // all come back as kind None with no side windows and no clearing.
    void everyTemplateId_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<GameKind>("kind");
        QTest::addColumn<GameWindows>("sideWindows");
        QTest::addColumn<bool>("clears");
        using K = GameKind;
        using W = GameWindow;
        // These named window sets are shared by the rows below: both rhyme games get the word
        // window and the found-words strip, the spelling game the picture card and strip, the
        // word-type games the sentence window and strip, and the first-letter game the picture
        // card alone.
        const GameWindows none;
        const GameWindows rhymes{W::Word, W::WordsFound};
        const GameWindows spell{W::PictureCard, W::WordsFound};
        const GameWindows sentence{W::Sentence, W::WordsFound};
        const GameWindows card{W::PictureCard};
        // A row holds one template's expected kind, its side windows, and whether
        // clearsSideWindows should report true for it.
        struct Row {
            int id;
            K kind;
            GameWindows windows;
            bool clears;
        };
        const Row rows[] = {
            {1, K::Rhymes, rhymes, false},
            {2, K::BuildByDragging, none, false},
            {3, K::BuildByDragging, none, false},
            {4, K::BuildByDragging, none, false},
            {5, K::BuildByDragging, none, false},
            {6, K::BuildByDragging, none, false},
            {7, K::BuildByTyping, none, true},
            {8, K::BuildByTyping, none, false},
            {9, K::BuildByDragging, none, false},
            {10, K::BuildByTyping, none, true},
            {11, K::BuildByTyping, none, true},
            {12, K::BuildByTyping, none, true},
            {13, K::SpellPictureWord, spell, false},
            {14, K::Rhymes, rhymes, false},
            {15, K::BuildByTyping, none, true},
            {16, K::BuildByTyping, none, false},
            {17, K::BuildByTyping, none, false},
            {18, K::BuildByTyping, none, true},
            {19, K::BuildByTyping, none, true},
            {20, K::BuildByTyping, none, true},
            {21, K::BuildByTyping, none, true},
            {22, K::BuildByTyping, none, true},
            {23, K::BuildByTyping, none, true},
            {24, K::BuildByDragging, none, false},
            {25, K::WordType, sentence, false},
            {26, K::FirstLetter, card, false},
            {27, K::TypingTest, none, false},
            {28, K::TypingTest, none, false},
            {29, K::WordType, sentence, false},
            {30, K::BuildByTyping, none, true},
            {111, K::TypingTest, none, false},
            {0, K::None, none, false},  // a game number that was not found
            {31, K::None, none, false}, // past the games
            {-1, K::None, none, false},
        };
        // Each row is named by its id alone, so a failing row reports which template id broke.
        for (const Row& r : rows)
            QTest::addRow("%d", r.id) << r.id << r.kind << r.windows << r.clears;
    }
    void everyTemplateId() {
        QFETCH(int, id);
        QFETCH(GameKind, kind);
        QFETCH(GameWindows, sideWindows);
        QFETCH(bool, clears);
        const GameType& type = gameType(id);
        QCOMPARE(type.kind, kind);
        QVERIFY(type.sideWindows == sideWindows);
        QCOMPARE(clearsSideWindows(id), clears);

        // Exactly these four kinds count as word games. Every other kind, None and TypingTest
        // included, must get a BuildKeyboardGame from makeRule below.
        const bool word = kind == GameKind::Rhymes || kind == GameKind::SpellPictureWord ||
                          kind == GameKind::FirstLetter || kind == GameKind::WordType;
        QCOMPARE(type.wordGame(), word);
        QCOMPARE(type.typingTest(), kind == GameKind::TypingTest);
        // Only id 111 has a fixed table title. Every other id, including the typing tests 27 and
        // 28, expects an empty string.
        QCOMPARE(fixedTableTitle(id), id == 111 ? QString("Typing Test") : QString());

        // Each word game has its own rule; every other keyboard game builds the
        // keyboard, placing the first tile's letter when typed only in the typed
        // build games. No build game judges a click.
        FakeViews views;
        views.firstDeal = 1;
        // Each draw sits halfway into its slice: (2 - 0.5) / 35 ≈ 0.043 lies in the second of 35
        // equal parts, and (5 - 0.5) / 36 = 0.125 lies in the fifth of 36. A small rounding step
        // cannot tip either draw into a neighbouring tile.
        Random::feed({(2 - 0.5) / 35, (5 - 0.5) / 36}); // the first tile C, then F
        // Every id, even one of kind None, must yield some rule, since QVERIFY(rule) follows.
        const std::unique_ptr<GameRule> rule = makeRule(id, views);
        QVERIFY(rule);
        QCOMPARE(dynamic_cast<RhymeGame*>(rule.get()) != nullptr, kind == GameKind::Rhymes);
        QCOMPARE(dynamic_cast<SpellPictureGame*>(rule.get()) != nullptr,
                 kind == GameKind::SpellPictureWord);
        QCOMPARE(dynamic_cast<FirstLetterGame*>(rule.get()) != nullptr,
                 kind == GameKind::FirstLetter);
        QCOMPARE(dynamic_cast<WordTypeGame*>(rule.get()) != nullptr, kind == GameKind::WordType);
        // Together with the four casts above, this requires each id to match exactly one rule
        // class.
        QCOMPARE(dynamic_cast<BuildKeyboardGame*>(rule.get()) != nullptr, !word);
        // For a build game, making the rule already deals and shows the first tile, C from the
        // first draw. A click then logs nothing, and a typed "c" places the tile and deals F from
        // the second draw, but only in the typed build games.
        if (!word) {
            QCOMPARE(views.take(), (QStringList{"deal 0 C", "show 0"}));
            rule->clickedKey(2);
            QCOMPARE(views.take(), QStringList());
            rule->typedKey("c");
            QCOMPARE(views.take(), kind == GameKind::BuildByTyping
                                       ? (QStringList{"place 0 on C", "deal 0 F"})
                                       : QStringList());
        }
        // Clearing the feed stops an unused second draw, such as the one left by a dragging game,
        // from leaking into the next row.
        Random::clearFeed();
    }

    // The tables a game reads and the typing test's key pictures, named by the row.
    void tablesAndKeyPictures_data() {
        // An empty string means the template reads no table of that sort. Only the typing test 27
        // uses "lower" key pictures; every other id, including id 0 with no row, expects "upper".
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("sentences");
        QTest::addColumn<QString>("keyPictures");
        QTest::newRow("14: rhymes one") << 14 << "Words_Keystage1"
                                        << ""
                                        << "upper";
        QTest::newRow("1: rhymes two") << 1 << "Words_Keystage2"
                                       << ""
                                       << "upper";
        QTest::newRow("25: word type one") << 25 << ""
                                           << "Sentences_Keystage1"
                                           << "upper";
        QTest::newRow("29: word type two") << 29 << ""
                                           << "Sentences_Keystage2"
                                           << "upper";
        QTest::newRow("27: typing test") << 27 << ""
                                         << ""
                                         << "lower";
        QTest::newRow("28: capitals test") << 28 << ""
                                           << ""
                                           << "upper";
        QTest::newRow("111: typing test results") << 111 << ""
                                                  << ""
                                                  << "upper";
        QTest::newRow("7: a build game") << 7 << ""
                                         << ""
                                         << "upper";
        QTest::newRow("0: no row") << 0 << ""
                                   << ""
                                   << "upper";
    }
    void tablesAndKeyPictures() {
        QFETCH(int, id);
        QFETCH(QString, words);
        QFETCH(QString, sentences);
        QFETCH(QString, keyPictures);
        QCOMPARE(rhymeWordTable(id), words);
        QCOMPARE(sentenceTable(id), sentences);
        QCOMPARE(keyPictureStyle(id), keyPictures);
    }
};

// QTEST_MAIN creates the application and runs each private slot, with each _data slot feeding the
// rows of its namesake.
QTEST_MAIN(TestGameTypes)
#include "tst_GameTypes.moc"
