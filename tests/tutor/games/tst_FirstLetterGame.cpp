// First letter of the picture: right and wrong answers and what they play by the
// phonics switch, the asymmetry between typed and clicked wrong answers, 26 right
// answers to the score, and the ends that record nothing.
#include "CardGames.h"
#include "FakeViews.h"
#include "TestSupport.h"
#include "core/SharedState.h"
#include "forms/AnswerDispatch.h"
#include "forms/Forms.h"
#include "forms/frmGames.h"
#include "forms/frmPictureCard.h"
#include "forms/frmScore.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimeUp.h"
#include "forms/frmTimer.h"
#include "forms/frmWordsUsed.h"
#include "games/FirstLetterGame.h"
#include "widgets/KeyBox.h"

#include <QPointer>
#include <QtTest>

using namespace CardGames;

namespace {

const QString Wrong = QStringLiteral("donkey.au"), WrongClicked = QStringLiteral("Donkey.au");
const QString Right = QStringLiteral("magic.au"), RightClicked = QStringLiteral("Magic.au");

QString letterSound(const QString& letter) {
    return "\\Phonics\\Lower_Case\\" + letter + ".wav";
}

// An answer: a character typed as given, or "#X", a click on the key X.
void answer(frmSimpleKeyBoard* kb, const QString& a) {
    if (a.startsWith('#'))
        QTest::mouseClick(kb->Keys(keyIndexOf(a[1])), Qt::LeftButton);
    else
        type(kb, a);
}

// The rule's state, or a fresh one once the game has gone.
FirstLetterGame::Progress firstLetter() {
    auto* game = TestSupport::liveRule<FirstLetterGame>();
    return game ? game->progress() : FirstLetterGame::Progress{};
}

QString cardTag() {
    auto* game = TestSupport::liveRule<FirstLetterGame>();
    return game ? game->progress().PicTag : QStringLiteral("<gone>");
}

// Answers after the game ended change nothing and bring no window back.
void verifyLaterAnswersIgnored(QPointer<frmSimpleKeyBoard> kb, const QStringList& heard,
                               const TestSupport::RecordingSound& sound) {
    const int rights = firstLetter().RoundNo;
    for (const char* a : {"a", "1", "z"})
        CheckKey(a);
    ClickKey(keyIndexOf('A'));
    ClickKey(keyIndexOf('1'));
    if (kb) {
        type(kb, "az");
        QTest::mouseClick(kb->Keys(keyIndexOf('Z')), Qt::LeftButton);
    }
    QCOMPARE(sound.names(), heard);
    QCOMPARE(firstLetter().RoundNo, rights);
    QVERIFY(!forms().ifLoaded<frmPictureCard>());
    QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
}

} // namespace

class TestFirstLetterGame : public QObject {
    Q_OBJECT
private slots:
    // The rule alone, on fake views: no window opens. A right first letter marks its
    // key and deals the next card; a wrong one keeps the card; the 26th right answer
    // ends the game once.
    void ruleAlonePlaysAWholeGame() {
        TestSupport::Env env;
        state().PhonicsOn = false;
        FakeViews views;
        FirstLetterGame game(views);
        feedCards(alphabetical());
        game.start(views.sides());
        QCOMPARE(views.take(), QStringList{"card apple"});
        QCOMPARE(game.progress().PicTag, QStringLiteral("A"));

        game.typedKey("b");
        game.typedKey("a");
        game.clickedKey(keyTableIndex("B"));
        QCOMPARE(views.take(), (QStringList{"mark A", "card ball", "mark B", "card cat"}));
        QCOMPARE(env.sound().names(), (QStringList{Wrong, Right, RightClicked}));
        QCOMPARE(game.progress().RoundNo, 2);
        QCOMPARE(game.progress().PicTag, QStringLiteral("c"));

        for (int c = 2; c < 26; ++c) {
            QCOMPARE(views.ends, 0);
            game.typedKey(Words[c].left(1));
        }
        QCOMPARE(views.ends, 1);
        QCOMPARE(views.log.last(), QStringLiteral("end"));
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // The first card is "xray" (24); "umbrella" (21) comes next.
    void oneAnswer_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("phonics");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<bool>("right");
        const QStringList none;
        QTest::newRow("typed x, phonics on")
            << "x" << true << QStringList{letterSound("x")} << true;
        QTest::newRow("typed X, phonics on")
            << "X" << true << QStringList{letterSound("X")} << true;
        QTest::newRow("typed x, phonics off") << "x" << false << QStringList{Right} << true;
        QTest::newRow("clicked X, phonics on")
            << "#X" << true << QStringList{letterSound("X")} << true;
        QTest::newRow("clicked X, phonics off")
            << "#X" << false << QStringList{RightClicked} << true;
        QTest::newRow("typed y, phonics on") << "y" << true << QStringList{Wrong} << false;
        QTest::newRow("typed Y, phonics off") << "Y" << false << QStringList{Wrong} << false;
        QTest::newRow("clicked Y, phonics on") << "#Y" << true << none << false;
        QTest::newRow("clicked Y, phonics off")
            << "#Y" << false << QStringList{WrongClicked} << false;
        QTest::newRow("typed digit, phonics on") << "1" << true << QStringList{Wrong} << false;
        QTest::newRow("typed digit, phonics off") << "0" << false << QStringList{Wrong} << false;
        QTest::newRow("clicked digit, phonics on") << "#1" << true << none << false;
        QTest::newRow("clicked digit, phonics off")
            << "#9" << false << QStringList{WrongClicked} << false;
        // The word's second letter is not its first.
        QTest::newRow("typed r, phonics on") << "r" << true << QStringList{Wrong} << false;
    }
    void oneAnswer() {
        QFETCH(QString, answer);
        QFETCH(bool, phonics);
        QFETCH(QStringList, heard);
        QFETCH(bool, right);
        TestSupport::Env env(false, Fixture);
        state().PhonicsOn = phonics;
        frmSimpleKeyBoard* kb = startGame(26, {24, 21});
        QCOMPARE(cardTag(), QStringLiteral("X"));

        ::answer(kb, answer);

        QCOMPARE(env.sound().names(), heard);
        QCOMPARE(firstLetter().RoundNo, right ? 1 : 0);
        QCOMPARE(cardOnShow(), right ? 21 : 24);
        QCOMPARE(cardTag(), right ? QStringLiteral("u") : QStringLiteral("X"));
        QCOMPARE(markedKeys(kb), right ? 1 : 0);
        if (right) QVERIFY(marked(kb, keyIndexOf('X')));
        QVERIFY(!forms().ifLoaded<frmWordsUsed>()); // this game has no strip
    }

    // Later cards carry a small letter as their tag: a clicked capital and a typed
    // letter of either case still match, and the key takes its letter picture.
    void laterCards_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("typed u") << "u";
        QTest::newRow("typed U") << "U";
        QTest::newRow("clicked U") << "#U";
    }
    void laterCards() {
        QFETCH(QString, answer);
        TestSupport::Env env(false, Fixture);
        frmSimpleKeyBoard* kb = startGame(26, {24, 21, 9});
        ::answer(kb, "x");
        QCOMPARE(cardTag(), QStringLiteral("u"));
        ::answer(kb, answer);
        QCOMPARE(firstLetter().RoundNo, 2);
        QVERIFY(marked(kb, keyIndexOf('U')));
        QCOMPARE(cardOnShow(), 9); // igloo
        QCOMPARE(cardTag(), QStringLiteral("i"));
        QCOMPARE(env.sound().names().last(),
                 letterSound(answer.startsWith('#') ? answer.mid(1) : answer));
    }

    // A wrong answer leaves card and count, and the pupil tries again.
    void wrongThenRight() {
        TestSupport::Env env(false, Fixture);
        state().PhonicsOn = false;
        frmSimpleKeyBoard* kb = startGame(26, {9, 1});
        for (const char* a : {"u", "#L", "7", "#I"})
            answer(kb, a);
        QCOMPARE(env.sound().names(), QStringList({Wrong, WrongClicked, Wrong, RightClicked}));
        QCOMPARE(firstLetter().RoundNo, 1);
        QCOMPARE(markedKeys(kb), 1);
        QVERIFY(marked(kb, keyIndexOf('I')));
        QCOMPARE(cardOnShow(), 1);
    }

    void soundOffPlaysNothing() {
        TestSupport::Env env(false, Fixture);
        state().SoundOn = false;
        frmSimpleKeyBoard* kb = startGame(26, {3, 4});
        for (const char* a : {"d", "#D", "c", "#D"})
            answer(kb, a);
        QVERIFY(env.sound().names().isEmpty());
        QCOMPARE(firstLetter().RoundNo, 2);
    }

    // 26 right answers: every letter key A to Z marked once, no digit key; the 26th
    // opens the score and unloads the game's windows in order; the score's button
    // saves the result.
    void wholeGame_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("phonics");
        QTest::newRow("typed, phonics on") << "typed" << true;
        QTest::newRow("clicked, phonics off") << "clicked" << false;
        QTest::newRow("by turns, phonics off") << "mixed" << false;
        QTest::newRow("by turns, phonics on") << "mixed" << true;
    }
    void wholeGame() {
        QFETCH(QString, how);
        QFETCH(bool, phonics);
        TestSupport::Env env(false, Fixture);
        state().PhonicsOn = phonics;
        const QList<int> order{16, 21, 5, 23, 2,  10, 18, 26, 7,  13, 3,  25, 11,
                               1,  20, 8, 14, 24, 4,  17, 6,  22, 9,  19, 12, 15};
        QPointer<frmSimpleKeyBoard> kb = startGame(26, order);
        QPointer<frmTimer> timer = forms().ifLoaded<frmTimer>();
        state().ElapsedSecs = 48;
        QStringList heard;
        std::unique_ptr<WindowLog> windows;
        for (int r = 0; r < 26; ++r) {
            const QChar first = Words[order[r] - 1].front();
            QCOMPARE(cardOnShow(), order[r]);
            QCOMPARE(cardTag(), r == 0 ? QString(first.toUpper()) : QString(first));
            const bool click = how == "clicked" || (how == "mixed" && r % 2);
            const QString letter = click ? QString(first.toUpper()) : QString(first);
            if (r == 25) windows = std::make_unique<WindowLog>();
            answer(kb, click ? "#" + letter : letter);
            heard << (phonics ? letterSound(letter) : click ? RightClicked : Right);
            if (r < 25)
                QCOMPARE(firstLetter().RoundNo, r + 1);
            else
                QVERIFY(!TestSupport::liveRule<FirstLetterGame>()); // gone with the game
        }
        QCOMPARE(env.sound().names(), heard);
        // The keyboard is unloaded but not yet deleted: its keys tell what was marked.
        QVERIFY(kb);
        for (int i = 1; i <= 36; ++i)
            QCOMPARE(marked(kb, i), i <= 25 || i == 36);

        QCOMPARE(windows->entries, QStringList({"show frmScore", "hide frmSimpleKeyBoard",
                                                "hide frmTimer", "hide frmPictureCard"}));
        QVERIFY(forms().ifLoaded<frmScore>()->isVisible());
        QVERIFY(timer && !timer->clockRunning());
        QVERIFY(!forms().ifLoaded<frmTimer>());
        QVERIFY(!forms().ifLoaded<frmTimeUp>());
        verifyLaterAnswersIgnored(kb, heard, env.sound());

        QCOMPARE(hallOfFameRows(), 0);
        TestSupport::click(forms().ifLoaded<frmScore>(), "HallDe");
        QCOMPARE(hallOfFameRows(), 1);
        QCOMPARE(hallOfFameRow(), QStringLiteral("pupil 1, game 26, limit 60, 0:48, 20 points"));
    }

    void timeUpRecordsNothing() {
        TestSupport::Env env(false, Fixture);
        QPointer<frmSimpleKeyBoard> kb = startGame(26, {3, 4});
        answer(kb, "c");
        const QStringList heard = env.sound().names();
        state().ElapsedSecs = state().TimeLimit - 1;
        forms().ifLoaded<frmTimer>()->Tick();
        QVERIFY(forms().ifLoaded<frmTimeUp>());
        QVERIFY(!forms().ifLoaded<frmScore>());
        verifyLaterAnswersIgnored(kb, heard, env.sound());
        TestSupport::flushDeletes();
        QCOMPARE(hallOfFameRows(), 0);
    }

    // Closed: back to the game list; the next game deals from all 26 cards again.
    void closeThenANewGame() {
        TestSupport::Env env(false, Fixture);
        QPointer<frmSimpleKeyBoard> kb = startGame(26, {3, 4});
        answer(kb, "c");
        const QStringList heard = env.sound().names();
        TestSupport::click(kb, "close_De");
        QVERIFY(forms().ifLoaded<frmGames>());
        verifyLaterAnswersIgnored(kb, heard, env.sound());
        TestSupport::flushDeletes();
        forms().unload<frmGames>();

        kb = startGame(26, {4, 3});
        QCOMPARE(firstLetter().RoundNo, 0);
        QCOMPARE(cardTag(), QStringLiteral("D"));
        QCOMPARE(markedKeys(kb), 0);
        answer(kb, "d");
        QCOMPARE(cardOnShow(), 3);
        QCOMPARE(hallOfFameRows(), 0);
    }
};

QTEST_MAIN(TestFirstLetterGame)
#include "tst_FirstLetterGame.moc"
