// The picture games' card pool and their first card, without windows: the pool of 26
// picture words, each dealt once a game, and what a picture rule's start leaves.
#include "CardGames.h"
#include "FakeViews.h"
#include "TestSupport.h"
#include "core/Random.h"
#include "games/FirstLetterGame.h"
#include "games/PictureDeal.h"
#include "games/SpellPictureGame.h"

#include <QtTest>

using namespace CardGames;

namespace {

int filledEntries(const PictureDeal& deal) {
    int n = 0;
    for (int i = 1; i <= 26; ++i)
        n += deal.PicWords()[i].isEmpty() ? 0 : 1;
    return n;
}

// A mixed order of the 26 cards.
const QList<int> Shuffled{7,  19, 2, 26, 11, 1, 15, 23, 4, 9,  13, 20, 6,
                          17, 25, 3, 12, 22, 8, 14, 24, 5, 18, 10, 21, 16};

} // namespace

class TestPictureDeal : public QObject {
    Q_OBJECT
private slots:
    void SetPicsWritesTheTable() {
        const PictureDeal deal;
        QCOMPARE(deal.PicWords()[0], QString());
        for (int i = 1; i <= 26; ++i) {
            QCOMPARE(deal.PicWords()[i], Words[i - 1]);
            QCOMPARE(deal.PicWords()[i].front(), QChar('a' + i - 1));
        }
    }

    // Each card once, whatever the draws; the last draw keeps drawing until it
    // finds the one card left.
    void everyCardOnceAndTheLastDrawFindsTheOneLeft() {
        TestSupport::Env env;
        FakeViews views;
        PictureDeal deal;
        QSet<QString> dealt;
        for (int d = 0; d < 25; ++d) {
            // A draw of a card already dealt is drawn again.
            feedCards(d == 0 ? QList<int>{Shuffled[0]}
                             : QList<int>{Shuffled[0], Shuffled[d - 1], Shuffled[d]});
            const QString word = deal.DealCard(views);
            QCOMPARE(word, Words[Shuffled[d] - 1]);
            QCOMPARE(deal.PicIndex(), Shuffled[d]);
            QCOMPARE(views.card, word);
            QVERIFY(!dealt.contains(word));
            dealt << word;
            QCOMPARE(filledEntries(deal), 25 - d);
        }
        const int last = Shuffled[25];
        feedCards({Shuffled[0], Shuffled[10], Shuffled[24], Shuffled[3], last});
        QCOMPARE(deal.DealCard(views), Words[last - 1]);
        QCOMPARE(deal.PicIndex(), last);
        QCOMPARE(views.card, Words[last - 1]);
        QCOMPARE(filledEntries(deal), 0);

        // An empty pool deals nothing, shows nothing new and draws nothing.
        views.take();
        Random::feed({0.5});
        QCOMPARE(deal.DealCard(views), QString());
        QCOMPARE(deal.PicIndex(), last);
        QVERIFY(views.take().isEmpty());
        QCOMPARE(Random::next(), 0.5);
    }

    // A picture rule's start: nothing typed and the first card from a full pool;
    // every new game has the whole pool again.
    void startDealsTheFirstCard_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("apple") << 1;
        QTest::newRow("umbrella") << 21;
        QTest::newRow("zebra") << 26;
    }
    void startDealsTheFirstCard() {
        QFETCH(int, index);
        TestSupport::Env env;
        const QString word = Words[index - 1];
        for (int game = 0; game < 2; ++game) {
            FakeViews views;
            SpellPictureGame spell(views);
            feedCards({index});
            spell.start(views.sides());
            QCOMPARE(views.take(), QStringList{"card " + word});
            QCOMPARE(spell.progress().TargetWord, word);
            QCOMPARE(spell.progress().RoundNo, 0);
            QCOMPARE(spell.progress().cards.PicIndex(), index);
            QCOMPARE(filledEntries(spell.progress().cards), 25);
            // Nothing typed yet: the word's first letter shows alone in the strip.
            spell.typedKey(word.left(1));
            QCOMPARE(views.strip, word.left(1));
            QVERIFY(views.take().isEmpty()); // not refused: no new card, no mark

            FirstLetterGame firstLetter(views);
            feedCards({index});
            firstLetter.start(views.sides());
            QCOMPARE(views.take(), QStringList{"card " + word});
            QCOMPARE(firstLetter.progress().PicTag, word.left(1).toUpper());
            QCOMPARE(firstLetter.progress().RoundNo, 0);
            QCOMPARE(filledEntries(firstLetter.progress().cards), 25);
        }
    }
};

QTEST_MAIN(TestPictureDeal)
#include "tst_PictureDeal.moc"
