// The picture card: its place on the keyboard window, its load, the card pool and
// its dealing, and a window that passes no keys on.
#include "CardGames.h"
#include "TestSupport.h"
#include "core/Random.h"
#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/frmPictureCard.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmWordsUsed.h"

#include <QLabel>
#include <QtTest>

using namespace CardGames;

namespace {

QLabel* pic(frmPictureCard* card) {
    return card->findChild<QLabel*>(QStringLiteral("pic"));
}

int filledEntries() {
    int n = 0;
    for (int i = 1; i <= 26; ++i)
        n += state().PicWords[i].isEmpty() ? 0 : 1;
    return n;
}

// A mixed order of the 26 cards.
const QList<int> Shuffled{7,  19, 2, 26, 11, 1, 15, 23, 4, 9,  13, 20, 6,
                          17, 25, 3, 12, 22, 8, 14, 24, 5, 18, 10, 21, 16};

} // namespace

class TestFrmPictureCard : public QObject {
    Q_OBJECT
private slots:
    void standsOnTheKeyboardsTopEdge() {
        TestSupport::Env env(false, Fixture);
        writePictures();
        state().TemplateID = 26;
        feedCards({1});
        forms().get<frmSimpleKeyBoard>()->move(300, 400);
        forms().show<frmSimpleKeyBoard>();
        auto* card = forms().ifLoaded<frmPictureCard>();
        QVERIFY(card && card->isVisible());
        QCOMPARE(card->size(), QSize(119, 126)); // 1785 x 1890 twips
        // Its right edge 130 twips inside the keyboard's (11940 twips wide): left at
        // 4500 + 11940 - 1915 twips; its bottom on the keyboard's top.
        QCOMPARE(card->pos(), QPoint(968, 400 - 126));
        QVERIFY(card->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(card->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(card->windowTitle(), QStringLiteral("frmPictureCard"));
        // The picture at its own size from the top-left corner.
        QLabel* p = pic(card);
        QCOMPARE(p->geometry(), QRect(0, 0, 119, 113));
        QVERIFY(!p->hasScaledContents());
        QCOMPARE(p->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(p->pixmap().size(), QSize(6, 5));
    }

    void loadDealsTheFirstCard_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("apple") << 1;
        QTest::newRow("umbrella") << 21;
        QTest::newRow("zebra") << 26;
    }
    void loadDealsTheFirstCard() {
        QFETCH(int, index);
        TestSupport::Env env(false, Fixture);
        writePictures();
        // What a game that ended in the middle of a word left behind.
        state().RoundNo = 12;
        state().Typed = QStringLiteral("HOR");
        state().TypedLen = 3;
        state().TargetWord = QStringLiteral("horse");
        state().PicWords.fill(QString());
        state().PicWords[0] = QStringLiteral("never");
        feedCards({index});
        auto* card = forms().get<frmPictureCard>();

        const QString word = Words[index - 1];
        QCOMPARE(state().PicIndex, index);
        QCOMPARE(state().TargetWord, word);
        QCOMPARE(card->picTag(), word.left(1).toUpper());
        QCOMPARE(cardOnShow(), index);
        QCOMPARE(state().RoundNo, 0);
        QCOMPARE(state().TypedLen, 0);
        QCOMPARE(state().Typed, QString());
        // The whole table again, but for the card on show; element 0 is left alone.
        QCOMPARE(state().PicWords[0], QStringLiteral("never"));
        QCOMPARE(filledEntries(), 25);
        for (int i = 1; i <= 26; ++i)
            QCOMPARE(state().PicWords[i], i == index ? QString() : Words[i - 1]);
    }

    void SetPicsWritesTheTable() {
        TestSupport::Env env(false, Fixture);
        auto* card = forms().get<frmPictureCard>();
        state().PicWords.fill(QString());
        card->SetPics();
        QCOMPARE(state().PicWords[0], QString());
        for (int i = 1; i <= 26; ++i) {
            QCOMPARE(state().PicWords[i], Words[i - 1]);
            QCOMPARE(state().PicWords[i].front(), QChar('a' + i - 1));
        }
    }

    // Each card once, whatever the draws; the last draw keeps drawing until it
    // finds the one card left.
    void everyCardOnceAndTheLastDrawFindsTheOneLeft() {
        TestSupport::Env env(false, Fixture);
        writePictures();
        feedCards(Shuffled.mid(0, 1));
        auto* card = forms().get<frmPictureCard>();
        QSet<QString> dealt{state().TargetWord};
        for (int d = 1; d < 25; ++d) {
            // A draw of a card already dealt is drawn again.
            feedCards({Shuffled[0], Shuffled[d - 1], Shuffled[d]});
            const QString word = card->DealCard();
            QCOMPARE(word, Words[Shuffled[d] - 1]);
            QCOMPARE(state().PicIndex, Shuffled[d]);
            QCOMPARE(cardOnShow(), Shuffled[d]);
            QVERIFY(!dealt.contains(word));
            dealt << word;
            QCOMPARE(filledEntries(), 25 - d);
        }
        const int last = Shuffled[25];
        feedCards({Shuffled[0], Shuffled[10], Shuffled[24], Shuffled[3], last});
        QCOMPARE(card->DealCard(), Words[last - 1]);
        QCOMPARE(state().PicIndex, last);
        QCOMPARE(cardOnShow(), last);
        QCOMPARE(filledEntries(), 0);

        // An empty pool deals nothing, and draws nothing.
        Random::feed({0.5});
        QCOMPARE(card->DealCard(), QString());
        QCOMPARE(state().PicIndex, last);
        QCOMPARE(cardOnShow(), last);
    }

    // A new game refills the pool: the card seen last can come again.
    void aNewGameDealsAnyCardAgain() {
        TestSupport::Env env(false, Fixture);
        writePictures();
        feedCards({5});
        auto* card = forms().get<frmPictureCard>();
        for (int i = 1; i <= 26; ++i)
            if (i != 5) {
                feedCards({i});
                card->DealCard();
            }
        QCOMPARE(state().PicIndex, 26);
        forms().unload<frmPictureCard>();
        TestSupport::flushDeletes();
        feedCards({26});
        forms().get<frmPictureCard>();
        QCOMPARE(state().TargetWord, QStringLiteral("zebra"));
        QCOMPARE(filledEntries(), 25);
    }

    // A missing card picture shows blank; the game goes on.
    void missingPictureShowsBlank() {
        TestSupport::Env env(false, Fixture);
        feedCards({3});
        auto* card = forms().get<frmPictureCard>();
        QVERIFY(pic(card)->pixmap().isNull());
        QCOMPARE(state().TargetWord, QStringLiteral("cat"));
    }

    // The card passes no keys on: typing on it does nothing, in either game, while
    // the same key on the keyboard or the strip counts. A click on it does nothing.
    void typingOnTheCardDoesNothing_data() {
        QTest::addColumn<int>("game");
        QTest::newRow("spell the picture word") << 13;
        QTest::newRow("first letter") << 26;
    }
    void typingOnTheCardDoesNothing() {
        QFETCH(int, game);
        TestSupport::Env env(false, Fixture);
        frmSimpleKeyBoard* kb = startGame(game, {3, 4}); // cat, then dog
        auto* card = forms().ifLoaded<frmPictureCard>();
        QVERIFY(card && card->isVisible());

        type(card, "c");
        QTest::keyClick(pic(card), 'c');
        QTest::mouseClick(pic(card), Qt::LeftButton);
        QCOMPARE(env.sound().names(), QStringList());
        QCOMPARE(state().Typed, QString());
        QCOMPARE(state().RoundNo, 0);
        QCOMPARE(cardOnShow(), 3);
        if (auto* strip = forms().ifLoaded<frmWordsUsed>()) QCOMPARE(strip->text(), QString());

        // Typing resumes on the keyboard window.
        type(kb, "c");
        if (game == 13) {
            QCOMPARE(state().Typed, QStringLiteral("C"));
            QCOMPARE(forms().ifLoaded<frmWordsUsed>()->text(), QStringLiteral("c"));
        } else {
            QCOMPARE(state().RoundNo, 1);
            QCOMPARE(cardOnShow(), 4);
        }
    }
};

QTEST_MAIN(TestFrmPictureCard)
#include "tst_frmPictureCard.moc"
