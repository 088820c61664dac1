// The picture card: its place on the keyboard window, the card it is told to show,
// and a window that passes no keys on. The card pool is the rules' (tst_PictureDeal).
#include "CardGames.h"
#include "TestSupport.h"
#include "core/Random.h"
#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/frmPictureCard.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmWordsUsed.h"
#include "games/FirstLetterGame.h"
#include "games/SpellPictureGame.h"

#include <QLabel>
#include <QtTest>

using namespace CardGames;

namespace {

QLabel* pic(frmPictureCard* card) {
    return card->findChild<QLabel*>(QStringLiteral("pic"));
}

int roundNo(int game) {
    if (game == 13) return TestSupport::liveRule<SpellPictureGame>()->progress().RoundNo;
    return TestSupport::liveRule<FirstLetterGame>()->progress().RoundNo;
}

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

    // The card shows the picture the rule names, at its own size.
    void showsTheCardItIsTold_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("apple") << 1;
        QTest::newRow("umbrella") << 21;
        QTest::newRow("zebra") << 26;
    }
    void showsTheCardItIsTold() {
        QFETCH(int, index);
        TestSupport::Env env(false, Fixture);
        writePictures();
        auto* card = forms().get<frmPictureCard>();
        QVERIFY(pic(card)->pixmap().isNull()); // nothing before the rule deals
        card->showCard(Words[index - 1]);
        QCOMPARE(cardOnShow(), index);
        QCOMPARE(pic(card)->pixmap().size(), QSize(6, 5));
    }

    // A missing card picture shows blank; the game goes on with its word.
    void missingPictureShowsBlank() {
        TestSupport::Env env(false, Fixture);
        state().TemplateID = 13;
        feedCards({3});
        forms().show<frmSimpleKeyBoard>();
        auto* card = forms().ifLoaded<frmPictureCard>();
        QVERIFY(card);
        QVERIFY(pic(card)->pixmap().isNull());
        QCOMPARE(TestSupport::liveRule<SpellPictureGame>()->progress().TargetWord,
                 QStringLiteral("cat"));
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
        QCOMPARE(roundNo(game), 0);
        QCOMPARE(cardOnShow(), 3);
        if (auto* strip = forms().ifLoaded<frmWordsUsed>()) QCOMPARE(strip->text(), QString());

        // Typing resumes on the keyboard window.
        type(kb, "c");
        if (game == 13) {
            QCOMPARE(forms().ifLoaded<frmWordsUsed>()->text(), QStringLiteral("c"));
            type(kb, "a"); // the card's "c" never reached the word
            QCOMPARE(forms().ifLoaded<frmWordsUsed>()->text(), QStringLiteral("ca"));
            QCOMPARE(env.sound().names(), QStringList());
        } else {
            QCOMPARE(roundNo(game), 1);
            QCOMPARE(cardOnShow(), 4);
        }
    }
};

QTEST_MAIN(TestFrmPictureCard)
#include "tst_frmPictureCard.moc"
