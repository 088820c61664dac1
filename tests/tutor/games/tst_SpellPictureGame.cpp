// Spell the picture word: letters into the strip, a wrong letter taken back, the
// complete word marking its key, 26 words to the score, and the ends that record
// nothing.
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
#include "games/SpellPictureGame.h"
#include "widgets/KeyBox.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

using namespace CardGames;

namespace {

// The rule's state, or a fresh one once the game has gone.
SpellPictureGame::Progress spell() {
    auto* game = TestSupport::liveRule<SpellPictureGame>();
    return game ? game->progress() : SpellPictureGame::Progress{};
}

const QString Wrong = QStringLiteral("donkey.au");
const QString Right = QStringLiteral("magic.au"), RightClicked = QStringLiteral("Magic.au");

// An answer: a letter typed as given, or "#X", a click on the key X.
void answer(frmSimpleKeyBoard* kb, const QString& a) {
    if (a.startsWith('#'))
        QTest::mouseClick(kb->Keys(keyIndexOf(a[1])), Qt::LeftButton);
    else
        type(kb, a);
}

QString stripText() {
    auto* strip = forms().ifLoaded<frmWordsUsed>();
    return strip ? strip->text() : QStringLiteral("<gone>");
}

// What the pupil sees and hears, in order: each text the strip is painted with
// (once per change) and each sound as it starts.
class Timeline : public QObject, public SoundOutput {
public:
    QStringList entries;
    void play(const QString& requested, const QString&) override {
        entries << "sound " + requested;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            const QString painted = "strip " + static_cast<QLabel*>(watched)->text();
            if (entries.isEmpty() || entries.last() != painted) entries << painted;
        }
        return false;
    }
};

void verifyOver(const QStringList& windows, QPointer<frmTimer> timer) {
    QCOMPARE(windows, QStringList({"show frmScore", "hide frmSimpleKeyBoard", "hide frmTimer",
                                   "hide frmPictureCard", "hide frmWordsUsed"}));
    QVERIFY(forms().ifLoaded<frmScore>()->isVisible());
    QVERIFY(timer && !timer->clockRunning());
    for (QWidget* w : std::initializer_list<QWidget*>{
             forms().ifLoaded<frmSimpleKeyBoard>(), forms().ifLoaded<frmTimer>(),
             forms().ifLoaded<frmPictureCard>(), forms().ifLoaded<frmWordsUsed>(),
             forms().ifLoaded<frmTimeUp>()})
        QVERIFY(!w);
}

// Answers after the game ended change nothing and bring no window back.
void verifyLaterAnswersIgnored(QPointer<frmSimpleKeyBoard> kb, const QStringList& heard,
                               const TestSupport::RecordingSound& sound) {
    const int words = spell().RoundNo;
    CheckKey(QStringLiteral("d"));
    ClickKey(keyIndexOf('D'));
    if (kb) {
        type(kb, "d");
        QTest::mouseClick(kb->Keys(keyIndexOf('D')), Qt::LeftButton);
    }
    QCOMPARE(sound.names(), heard);
    QCOMPARE(spell().RoundNo, words);
    QVERIFY(!forms().ifLoaded<frmPictureCard>());
    QVERIFY(!forms().ifLoaded<frmWordsUsed>());
    QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
}

} // namespace

class TestSpellPictureGame : public QObject {
    Q_OBJECT
private slots:
    // The rule alone, on fake views: no window opens. Letters build up in the strip,
    // a wrong one is taken back, a complete word marks a key (the first letter's when
    // typed, the key clicked last when clicked) and deals the next card; the 26th
    // word ends the game once.
    void ruleAlonePlaysAWholeGame() {
        TestSupport::Env env;
        state().PhonicsOn = false;
        FakeViews views;
        SpellPictureGame game(views);
        feedCards(alphabetical());
        game.start(views.sides());
        QCOMPARE(views.take(), QStringList{"card apple"});

        game.typedKey("a");
        game.typedKey("x");
        QCOMPARE(views.strip, QStringLiteral("A"));
        for (QChar c : QStringLiteral("pple"))
            game.typedKey(QString(c));
        QCOMPARE(views.take(), (QStringList{"mark A", "card ball"}));
        for (QChar c : QStringLiteral("BALL"))
            game.clickedKey(keyTableIndex(QString(c)));
        QCOMPARE(views.take(), (QStringList{"mark L", "card cat"}));
        QCOMPARE(env.sound().names(), (QStringList{Wrong, Right, RightClicked}));
        QCOMPARE(views.strip, QString());
        QCOMPARE(game.progress().RoundNo, 2);

        for (int w = 2; w < 26; ++w) {
            QCOMPARE(views.ends, 0);
            for (QChar c : Words[w])
                game.typedKey(QString(c));
        }
        QCOMPARE(views.ends, 1);
        QCOMPARE(views.log.last(), QStringLiteral("end"));
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // "cat" (card 3), then "dog" (card 4) comes.
    void completeWord_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("strip"); // after each answer but the last
        QTest::addColumn<QChar>("markedKey");
        QTest::addColumn<QString>("heard");
        QTest::newRow("typed in small letters")
            << QStringList{"c", "a", "t"} << QStringList{"c", "ca"} << QChar('C') << Right;
        QTest::newRow("typed in capitals")
            << QStringList{"C", "A", "T"} << QStringList{"C", "CA"} << QChar('C') << Right;
        QTest::newRow("typed in mixed case")
            << QStringList{"c", "A", "t"} << QStringList{"c", "cA"} << QChar('C') << Right;
        QTest::newRow("clicked") << QStringList{"#C", "#A", "#T"} << QStringList{"C", "CA"}
                                 << QChar('T') << RightClicked;
        QTest::newRow("typed, the last letter clicked")
            << QStringList{"c", "a", "#T"} << QStringList{"c", "ca"} << QChar('T') << RightClicked;
        QTest::newRow("clicked, the last letter typed")
            << QStringList{"#C", "#A", "t"} << QStringList{"C", "CA"} << QChar('C') << Right;
    }
    void completeWord() {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, strip);
        QFETCH(QChar, markedKey);
        QFETCH(QString, heard);
        TestSupport::Env env(false, Fixture);
        frmSimpleKeyBoard* kb = startGame(13, {3, 4});
        QCOMPARE(spell().TargetWord, QStringLiteral("cat"));
        QCOMPARE(stripText(), QString());

        for (int i = 0; i < answers.size() - 1; ++i) {
            answer(kb, answers[i]);
            QCOMPARE(stripText(), strip[i]);
            QCOMPARE(markedKeys(kb), 0);
        }
        QVERIFY(env.sound().names().isEmpty());
        answer(kb, answers.last());

        QCOMPARE(env.sound().names(), QStringList{heard});
        QCOMPARE(markedKeys(kb), 1);
        QVERIFY(marked(kb, keyIndexOf(markedKey)));
        QCOMPARE(stripText(), QString());
        QCOMPARE(spell().RoundNo, 1);
        QCOMPARE(spell().TargetWord, QStringLiteral("dog"));
        QCOMPARE(cardOnShow(), 4);
        QVERIFY(!forms().ifLoaded<frmScore>());
        // The next word starts from nothing: its first letter shows alone and counts.
        answer(kb, "d");
        QCOMPARE(stripText(), QStringLiteral("d"));
        QCOMPARE(env.sound().names(), QStringList{heard});
    }

    // A letter that does not go on the word shows until the wrong sound starts;
    // then the strip shows the letters kept, in capitals, and the next right
    // letter goes on from there.
    void wrongLetterIsTakenBack_data() {
        QTest::addColumn<QStringList>("answers"); // the last one is wrong
        QTest::addColumn<QStringList>("timeline");
        QTest::addColumn<QString>("next"); // a right letter after it
        QTest::addColumn<QString>("stripAfterNext");
        QTest::newRow("c then x typed")
            << QStringList{"c", "x"}
            << QStringList{"strip c", "strip cx", "sound donkey.au", "strip C"} << "a"
            << "Ca";
        QTest::newRow("c then X clicked")
            << QStringList{"c", "#X"}
            << QStringList{"strip c", "strip cX", "sound Donkey.au", "strip C"} << "#A"
            << "CA";
        QTest::newRow("a wrong first letter")
            << QStringList{"d"} << QStringList{"strip d", "sound donkey.au", "strip "} << "c"
            << "c";
        QTest::newRow("a typed digit")
            << QStringList{"c", "a", "7"}
            << QStringList{"strip c", "strip ca", "strip ca7", "sound donkey.au", "strip CA"} << "t"
            << "";
        QTest::newRow("a clicked digit")
            << QStringList{"#C", "#0"}
            << QStringList{"strip C", "strip C0", "sound Donkey.au", "strip C"} << "a"
            << "Ca";
        QTest::newRow("the right letter twice")
            << QStringList{"c", "c"}
            << QStringList{"strip c", "strip cc", "sound donkey.au", "strip C"} << "a"
            << "Ca";
    }
    void wrongLetterIsTakenBack() {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, timeline);
        QFETCH(QString, next);
        QFETCH(QString, stripAfterNext);
        TestSupport::Env env(false, Fixture);
        frmSimpleKeyBoard* kb = startGame(13, {3, 4});
        auto owned = std::make_unique<Timeline>();
        Timeline* seen = owned.get();
        Sound::setOutput(std::move(owned));
        auto* strip = forms().ifLoaded<frmWordsUsed>();
        QVERIFY(QTest::qWaitForWindowExposed(strip)); // painted at once only once exposed
        strip->findChild<QLabel*>("Wordsfound")->installEventFilter(seen);

        for (const QString& a : answers)
            answer(kb, a);
        QCOMPARE(seen->entries, timeline);
        const QString kept = timeline.last().mid(6);
        QCOMPARE(stripText(), kept);
        QCOMPARE(spell().RoundNo, 0);
        QCOMPARE(markedKeys(kb), 0);
        QCOMPARE(cardOnShow(), 3);

        answer(kb, next);
        QCOMPARE(stripText(), stripAfterNext);
        if (stripAfterNext.isEmpty()) { // "cat" complete
            QCOMPARE(spell().RoundNo, 1);
            QVERIFY(seen->entries.contains(QStringLiteral("sound magic.au")));
        } else { // the letters kept and the next go on to the whole word
            for (QChar c : QStringLiteral("cat").mid(stripAfterNext.size()))
                answer(kb, QString(c));
            QCOMPARE(spell().RoundNo, 1);
            QCOMPARE(stripText(), QString());
        }
    }

    // With sound off the game goes through the same steps without a sound, and the
    // phonics switch changes nothing.
    void switches_data() {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("phonics");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("sound off") << false << true << QStringList();
        QTest::newRow("phonics off") << true << false << QStringList{Wrong, RightClicked};
        QTest::newRow("phonics on") << true << true << QStringList{Wrong, RightClicked};
    }
    void switches() {
        QFETCH(bool, sound);
        QFETCH(bool, phonics);
        QFETCH(QStringList, heard);
        TestSupport::Env env(false, Fixture);
        state().SoundOn = sound;
        state().PhonicsOn = phonics;
        frmSimpleKeyBoard* kb = startGame(13, {3, 4});
        for (const char* a : {"c", "x", "a", "#T"})
            answer(kb, a);
        QCOMPARE(env.sound().names(), heard);
        QCOMPARE(spell().RoundNo, 1);
        QVERIFY(marked(kb, keyIndexOf('T')));
        QCOMPARE(spell().TargetWord, QStringLiteral("dog"));
    }

    // 26 words, each card once; the 26th opens the score and unloads the game's
    // windows in order; the score's button saves the result.
    void wholeGame_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("typed") << "typed";
        QTest::newRow("clicked") << "clicked";
        QTest::newRow("typed, clicked by turns") << "mixed";
    }
    void wholeGame() {
        QFETCH(QString, how);
        TestSupport::Env env(false, Fixture);
        const QList<int> order{7,  19, 2, 26, 11, 1, 15, 23, 4, 9,  13, 20, 6,
                               17, 25, 3, 12, 22, 8, 14, 24, 5, 18, 10, 21, 16};
        QPointer<frmSimpleKeyBoard> kb = startGame(13, order);
        QPointer<frmTimer> timer = forms().ifLoaded<frmTimer>();
        state().ElapsedSecs = 15;
        QStringList heard;
        std::unique_ptr<WindowLog> windows;
        for (int w = 0; w < 26; ++w) {
            const QString word = spell().TargetWord;
            QCOMPARE(word, Words[order[w] - 1]);
            QCOMPARE(cardOnShow(), order[w]);
            QCOMPARE(spell().RoundNo, w);
            const bool click = how == "clicked" || (how == "mixed" && w % 2);
            if (w == 25) windows = std::make_unique<WindowLog>();
            for (QChar c : word)
                answer(kb, click ? "#" + QString(c.toUpper()) : QString(c));
            heard << (click ? RightClicked : Right);
            if (w < 25) {
                QCOMPARE(stripText(), QString());
                QVERIFY(marked(kb, keyIndexOf(click ? word.back() : word.front())));
            }
        }
        QCOMPARE(env.sound().names(), heard);
        QVERIFY(!TestSupport::liveRule<SpellPictureGame>()); // gone with the game
        verifyOver(windows->entries, timer);
        verifyLaterAnswersIgnored(kb, heard, env.sound());

        QCOMPARE(hallOfFameRows(), 0);
        TestSupport::click(forms().ifLoaded<frmScore>(), "HallDe");
        QCOMPARE(hallOfFameRows(), 1);
        QCOMPARE(hallOfFameRow(), QStringLiteral("pupil 1, game 13, limit 60, 0:15, 75 points"));
    }

    // Time-up in the middle of a word: the time-up window, nothing recorded, and
    // nothing that comes after it counts or brings the card back.
    void timeUpRecordsNothing() {
        TestSupport::Env env(false, Fixture);
        QPointer<frmSimpleKeyBoard> kb = startGame(13, {3, 4});
        type(kb, "ca");
        state().ElapsedSecs = state().TimeLimit - 1;
        forms().ifLoaded<frmTimer>()->Tick();
        QVERIFY(forms().ifLoaded<frmTimeUp>());
        QVERIFY(!forms().ifLoaded<frmScore>());
        verifyLaterAnswersIgnored(kb, {}, env.sound());
        TestSupport::flushDeletes();
        QCOMPARE(hallOfFameRows(), 0);
    }

    // Closed in the middle of a word: back to the game list. The next game starts
    // with nothing typed and all 26 cards.
    void closeThenANewGame() {
        TestSupport::Env env(false, Fixture);
        QPointer<frmSimpleKeyBoard> kb = startGame(13, {3, 4});
        type(kb, "ca");
        TestSupport::click(kb, "close_De");
        QVERIFY(forms().ifLoaded<frmGames>());
        verifyLaterAnswersIgnored(kb, {}, env.sound());
        TestSupport::flushDeletes();
        forms().unload<frmGames>();

        kb = startGame(13, {3, 4});
        QCOMPARE(stripText(), QString());
        QCOMPARE(spell().RoundNo, 0);
        QCOMPARE(spell().TargetWord, QStringLiteral("cat"));
        type(kb, "c");
        QCOMPARE(stripText(), QStringLiteral("c"));
        QVERIFY(env.sound().names().isEmpty());
        type(kb, "at"); // "ca" of the last game is gone: "cat" is whole
        QCOMPARE(spell().RoundNo, 1);
        QCOMPARE(env.sound().names(), QStringList{"magic.au"});
        QCOMPARE(hallOfFameRows(), 0);
    }
};

QTEST_MAIN(TestSpellPictureGame)
#include "tst_SpellPictureGame.moc"
