// Which template id is which game: its kind, the side windows its keyboard opens and
// its close and its end unload, and where the game list and hall of fame send it.
#include "games/BuildKeyboardGame.h"
#include "games/GameTypes.h"
#include "games/WordTypeGame.h"

#include <QtTest>

Q_DECLARE_METATYPE(GameKind)
Q_DECLARE_METATYPE(GameWindows)

class TestGameTypes : public QObject {
    Q_OBJECT
private slots:
    void everyTemplateId_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<GameKind>("kind");
        QTest::addColumn<GameWindows>("sideWindows");
        QTest::addColumn<bool>("clears");
        using K = GameKind;
        using W = GameWindow;
        const GameWindows none;
        const GameWindows rhymes{W::Word, W::WordsFound};
        const GameWindows spell{W::PictureCard, W::WordsFound};
        const GameWindows sentence{W::Sentence, W::WordsFound};
        const GameWindows card{W::PictureCard};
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

        const bool word = kind == GameKind::Rhymes || kind == GameKind::SpellPictureWord ||
                          kind == GameKind::FirstLetter || kind == GameKind::WordType;
        QCOMPARE(type.wordGame(), word);
        QCOMPARE(type.typingTest(), kind == GameKind::TypingTest);
        QCOMPARE(fixedTableTitle(id), id == 111 ? QString("Typing Test") : QString());

        // The build games judge typed keys only when a key is typed on the first tile;
        // no build game judges a click. Games without a keyboard rule judge nothing.
        if (!word) {
            QCOMPARE(type.rule.typed != nullptr, kind == GameKind::BuildByTyping);
            QVERIFY(type.rule.clicked == nullptr);
        }
        if (kind == GameKind::BuildByTyping)
            QVERIFY(type.rule.typed == &BuildKeyboardGame::typedKey);
    }
};

QTEST_MAIN(TestGameTypes)
#include "tst_GameTypes.moc"
