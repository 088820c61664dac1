// Word type in a sentence: the question shown, letters typed or clicked into the
// strip, wrong letters taken back, six sentences to the score, and no sentence twice.
#include "FakeViews.h"
#include "TestSupport.h"
#include "core/Random.h"
#include "core/SharedState.h"
#include "data/RecordSet.h"
#include "forms/AnswerDispatch.h"
#include "forms/Forms.h"
#include "forms/frmHalloffame.h"
#include "forms/frmScore.h"
#include "forms/frmSentence.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimeUp.h"
#include "forms/frmTimer.h"
#include "forms/frmWordsUsed.h"
#include "games/WordTypeGame.h"
#include "widgets/KeyBox.h"

#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace {

// The rule's state, or a fresh one once the game has gone.
WordTypeGame::Progress wordTypeGame() {
    auto* game = TestSupport::liveRule<WordTypeGame>();
    return game ? game->progress() : WordTypeGame::Progress{};
}

const char* const KeyCharacters = "?BCDEFGHIJKLMNOPQRSTUVWXYZ1234567890A"; // by key index

QString templates() {
    return QStringLiteral(
        "INSERT INTO Pupils (PupilName) VALUES ('Sam');\n"
        "INSERT INTO templates (Template_id, GameNumber, GameName, Panels, dragtype, droptype, "
        "backgroundletters, background, Split) VALUES "
        "(25, 25, 'Word type', 0, 'Tiles', 'Keys', 0, 0, 0), "
        "(29, 29, 'Word type 2', 0, 'Tiles', 'Keys', 0, 0, 0);\n");
}

// Rows of Sentences_Keystage1: sentence, verb, noun, adjective.
QString sentences(const QList<QStringList>& rows, const QString& table = "Sentences_Keystage1") {
    QString sql;
    for (const QStringList& r : rows)
        sql += QStringLiteral("INSERT INTO %1 (Sen, Verb, noun, adjective) VALUES "
                              "('%2', '%3', '%4', '%5');\n")
                   .arg(table, r[0], r[1], r[2], r[3]);
    return sql;
}

const QList<QStringList> SixRows{
    {"The big dog runs.", "runs", "dog", "big"}, {"A red hen sits.", "sits", "hen", "red"},
    {"The wet cat naps.", "naps", "cat", "wet"}, {"A tall boy hops.", "hops", "boy", "tall"},
    {"The old owl sees.", "sees", "owl", "old"}, {"A fat pig digs.", "digs", "pig", "fat"},
};

// A draw that picks `k` of n.
double r(int k, int n) {
    return (k - 0.5) / n;
}

// The draws of six questions: always the first unseen row, and its noun.
std::vector<double> firstUnseenNouns() {
    std::vector<double> draws;
    for (int k = 0; k < 6; ++k) {
        draws.push_back(r(1, 6 - k));
        draws.push_back(r(2, 3));
    }
    return draws;
}

// The keyboard shown (its first display opens the sentence window and the strip),
// and Start.
frmSimpleKeyBoard* startGame(int id = 25) {
    state().TemplateID = id;
    state().PupilID = 1;
    state().TimeLimit = 60;
    forms().show<frmSimpleKeyBoard>();
    forms().ifLoaded<frmTimer>()->Start();
    return forms().ifLoaded<frmSimpleKeyBoard>();
}

void type(const QString& text) {
    QTest::sendKeyEvent(QTest::Press, forms().ifLoaded<frmSimpleKeyBoard>(), Qt::Key_unknown, text,
                        Qt::NoModifier);
}

void clickKey(const QString& c) {
    auto* kb = forms().ifLoaded<frmSimpleKeyBoard>();
    QTest::mouseClick(kb->Keys(int(QByteArray(KeyCharacters).indexOf(c.toLatin1()))),
                      Qt::LeftButton);
}

// The strip's text; a strip that is not open fails the test instead of opening.
QString strip() {
    const frmWordsUsed* words = forms().ifLoaded<frmWordsUsed>();
    if (!words) {
        QTest::qFail("the words-found strip is not open", __FILE__, __LINE__);
        return QStringLiteral("<no strip>");
    }
    return words->text();
}

frmSentence* sentenceWindow() {
    return forms().ifLoaded<frmSentence>();
}

} // namespace

class TestWordTypeGame : public QObject {
    Q_OBJECT
private slots:
    // The rule alone, on fake views: no window opens. The question is asked, letters
    // that go on the word build up in capitals in the strip, a wrong one is taken
    // back, and the sixth word ends the game once.
    void ruleAlonePlaysAWholeGame() {
        TestSupport::Env env(false, templates() + sentences(SixRows));
        Random::feed(firstUnseenNouns());
        FakeViews views;
        views.strip = QStringLiteral("left over");
        WordTypeGame game(views, QStringLiteral("Sentences_Keystage1"));
        game.start(views.sides());
        QCOMPARE(views.take(), QStringList{"ask Noun: The big dog runs."});
        QCOMPARE(views.strip, QString());

        game.typedKey("d");
        game.clickedKey(keyTableIndex("X"));
        QCOMPARE(views.strip, QStringLiteral("D"));
        game.clickedKey(keyTableIndex("O"));
        QCOMPARE(views.strip, QStringLiteral("DO"));
        game.typedKey("g");
        QCOMPARE(env.sound().names(), (QStringList{"Donkey.au", "magic.au"}));
        QCOMPARE(views.take(), QStringList{"ask Noun: A red hen sits."});
        QCOMPARE(game.progress().SentenceNo, 1);
        QCOMPARE(game.progress().SentencesShown, (QList<int>{1, 2}));

        for (int k = 1; k < 6; ++k) {
            QCOMPARE(views.ends, 0);
            for (QChar c : SixRows[k][2])
                game.typedKey(QString(c));
        }
        QCOMPARE(views.ends, 1);
        QCOMPARE(views.log.last(), QStringLiteral("end"));
        QCOMPARE(game.progress().SentenceNo, 6);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void theQuestionShowsTheDrawnRowAndType_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("wordType");
        QTest::addColumn<QString>("target");
        QTest::newRow("row 1, verb") << 1 << 1 << "Verb"
                                     << "runs";
        QTest::newRow("row 3, noun") << 3 << 2 << "Noun"
                                     << "cat";
        QTest::newRow("row 6, adjective") << 6 << 3 << "Adjective"
                                          << "fat";
    }
    void theQuestionShowsTheDrawnRowAndType() {
        QFETCH(int, row);
        QFETCH(int, type);
        QFETCH(QString, wordType);
        QFETCH(QString, target);
        TestSupport::Env env(false, templates() + sentences(SixRows));
        Random::feed({r(row, 6), r(type, 3)});
        startGame();
        QCOMPARE(sentenceWindow()->wordTypeText(), wordType);
        QCOMPARE(sentenceWindow()->sentenceText(), SixRows[row - 1][0]);
        QCOMPARE(wordTypeGame().TargetWord, target);
        QCOMPARE(wordTypeGame().WordTable, QString("Sentences_Keystage1"));
        QVERIFY(sentenceWindow()->isVisible());
        QVERIFY(forms().ifLoaded<frmWordsUsed>()->isVisible());
    }

    void keyStageTwoReadsItsOwnTable() {
        TestSupport::Env env(false, templates() + sentences(SixRows) +
                                        sentences({{"Birds sing loudly.", "sing", "Birds", "loud"}},
                                                  "Sentences_Keystage2"));
        Random::feed({r(1, 1), r(2, 3)});
        startGame(29);
        QCOMPARE(sentenceWindow()->sentenceText(), QString("Birds sing loudly."));
        QCOMPARE(wordTypeGame().TargetWord, QString("Birds"));
    }

    // Typed in small letters or clicked, whatever the word's case in the table.
    void spellingTheWordCompletesIt_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("clicked");
        QTest::newRow("typed") << "run" << false;
        QTest::newRow("clicked") << "run" << true;
        QTest::newRow("typed, stored in capitals") << "RUN" << false;
        QTest::newRow("clicked, stored mixed") << "Run" << true;
    }
    void spellingTheWordCompletesIt() {
        QFETCH(QString, stored);
        QFETCH(bool, clicked);
        TestSupport::Env env(false, templates() + sentences({{"Dogs run.", stored, "Dogs", "x"},
                                                             {"Cats nap.", "nap", "Cats", "y"}}));
        Random::feed({r(1, 2), r(1, 3), r(1, 1), r(2, 3)});
        startGame();
        QStringList seen;
        for (const QString letter : {"r", "u", "n"}) {
            if (clicked)
                clickKey(letter.toUpper());
            else
                type(letter);
            seen << strip();
        }
        QCOMPARE(seen, (QStringList{"R", "RU", ""})); // the strip empties on completion
        QCOMPARE(env.sound().names(), QStringList{"magic.au"});
        QCOMPARE(wordTypeGame().SentenceNo, 1);
        QCOMPARE(sentenceWindow()->sentenceText(), QString("Cats nap.")); // the next sentence
        QCOMPARE(sentenceWindow()->wordTypeText(), QString("Noun"));
        // The next word starts from nothing: its first letter shows alone and counts.
        clicked ? clickKey("C") : type("c");
        QCOMPARE(strip(), QString("C"));
        QCOMPARE(env.sound().names(), QStringList{"magic.au"});
    }

    void aWrongLetterIsTakenBack_data() {
        QTest::addColumn<bool>("clicked");
        QTest::addColumn<QString>("wrongSound");
        QTest::newRow("typed") << false << "donkey.au";
        QTest::newRow("clicked") << true << "Donkey.au";
    }
    void aWrongLetterIsTakenBack() {
        QFETCH(bool, clicked);
        QFETCH(QString, wrongSound);
        TestSupport::Env env(false, templates() + sentences({{"My dog.", "x", "dog", "my"}}));
        Random::feed({r(1, 1), r(2, 3)});
        startGame();
        auto answer = [&](const QString& c) { clicked ? clickKey(c) : type(c.toLower()); };
        answer("D");
        answer("X");
        QCOMPARE(strip(), QString("D"));
        QCOMPARE(env.sound().names(), QStringList{wrongSound});
        answer("O");
        QCOMPARE(strip(), QString("DO"));
        answer("G");
        QCOMPARE(wordTypeGame().SentenceNo, 1);
    }

    // Before Start nothing counts: not the right letter, not a digit, not a key that
    // is no answer at all.
    void digitsAndNonKeysBeforeStartCountNothing() {
        TestSupport::Env env(false, templates() + sentences({{"My 2 dogs.", "x", "2", "my"}}));
        Random::feed({r(1, 1), r(2, 3)});
        state().TemplateID = 25;
        forms().show<frmSimpleKeyBoard>(); // no Start
        for (const char* key : {"d", "2", "!", " "})
            type(QString::fromLatin1(key));
        QCOMPARE(strip(), QString());
        QCOMPARE(env.sound().names(), QStringList());
    }

    // A game left in the middle of a word, by Close or by the time-up: the next game
    // starts with nothing typed, so its first right letter counts.
    void theNextGameStartsClean_data() {
        QTest::addColumn<bool>("timeUp");
        QTest::newRow("closed") << false;
        QTest::newRow("time up") << true;
    }
    void theNextGameStartsClean() {
        QFETCH(bool, timeUp);
        TestSupport::Env env(false, templates() + sentences({{"My dog.", "x", "dog", "my"}}));
        Random::feed({r(1, 1), r(2, 3), r(1, 1), r(2, 3)}); // both games ask for "dog"
        startGame();
        type("d");
        type("o");
        QCOMPARE(strip(), QString("DO"));
        if (timeUp) {
            for (int s = 0; s < 60; ++s)
                forms().ifLoaded<frmTimer>()->Tick();
            QVERIFY(forms().ifLoaded<frmTimeUp>());
        } else {
            TestSupport::click(forms().ifLoaded<frmSimpleKeyBoard>(), "close_De");
        }
        TestSupport::flushDeletes();
        QVERIFY(!forms().ifLoaded<frmSentence>());

        startGame();
        type("d");
        QCOMPARE(strip(), QString("D"));
        QCOMPARE(env.sound().names(), QStringList()); // no wrong-answer sound
        type("o");
        type("g");
        QCOMPARE(env.sound().names(), QStringList{"magic.au"});
    }

    // The sixth completion ends the game; no seventh sentence is read.
    void sixSentencesEndTheGame() {
        TestSupport::Env env(false, templates() + sentences(SixRows));
        std::vector<double> draws = firstUnseenNouns();
        draws.push_back(0.99); // a seventh sentence would take these
        draws.push_back(0.99);
        Random::feed(draws);
        frmSimpleKeyBoard* kb = startGame();
        QPointer<frmSentence> sentence = sentenceWindow();
        QPointer<frmWordsUsed> words = forms().ifLoaded<frmWordsUsed>();
        QPointer<frmTimer> timer = forms().ifLoaded<frmTimer>();
        QStringList order;
        for (QObject* w : QList<QObject*>{kb, timer, sentence, words})
            connect(w, &QObject::destroyed, this,
                    [&order, name = w->objectName()] { order << name; });
        state().ElapsedSecs = 20;
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(wordTypeGame().SentenceNo, k);
            for (QChar c : SixRows[k][2])
                type(QString(c));
        }

        QVERIFY(!TestSupport::liveRule<WordTypeGame>()); // gone with the game
        QVERIFY(forms().ifLoaded<frmScore>() && forms().ifLoaded<frmScore>()->isVisible());
        QVERIFY(timer && !timer->clockRunning());
        QCOMPARE(Random::next(), 0.99); // the seventh sentence's draws were never taken
        TestSupport::flushDeletes();
        QCOMPARE(order,
                 (QStringList{"frmSimpleKeyBoard", "frmTimer", "frmSentence", "frmWordsUsed"}));

        TestSupport::click(forms().ifLoaded<frmScore>(), "HallDe");
        auto rows = RecordSet::open("SELECT GameID, TimeLimit, TimeTaken FROM Hall_of_Fame");
        QCOMPARE(rows->recordCount(), 1);
        QCOMPARE(rows->field("GameID").toInt(), 25);
        QCOMPARE(rows->field("TimeTaken").toString(), QString("0:20"));
    }

    // Sentences drawn among those not yet shown in this game, the first one included,
    // whatever an earlier game showed.
    void noSentenceRepeatsWhileUnseenOnesRemain() {
        TestSupport::Env env(false, templates() + sentences(SixRows));
        for (int game = 0; game < 2; ++game) {
            Random::clearFeed();
            startGame();
            QStringList shown{sentenceWindow()->sentenceText()};
            for (int k = 0; k < 5; ++k) {
                for (QChar c : wordTypeGame().TargetWord)
                    type(QString(c));
                shown << sentenceWindow()->sentenceText();
            }
            shown.removeDuplicates();
            QCOMPARE(shown.size(), 6);
            TestSupport::click(forms().ifLoaded<frmSimpleKeyBoard>(), "close_De");
            TestSupport::flushDeletes();
        }
    }

    void aTableOfOneRowGivesThatRowEveryTime() {
        TestSupport::Env env(false, templates() + sentences({{"I hop.", "hop", "I", "x"}}));
        startGame();
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(sentenceWindow()->sentenceText(), QString("I hop."));
            for (QChar c : wordTypeGame().TargetWord)
                type(QString(c));
        }
        QCOMPARE(wordTypeGame().SentenceNo, 5);
    }

    // An empty word is complete at once: the right sound, then the wrong one.
    void anEmptyWordCompletesWithTheNextKey() {
        TestSupport::Env env(
            false, templates() + sentences({{"Go.", "", "x", "y"}, {"Run.", "run", "x", "y"}}));
        Random::feed({r(1, 2), r(1, 3), r(1, 1), r(1, 3)});
        startGame();
        type("q");
        QCOMPARE(env.sound().names(), (QStringList{"donkey.au", "magic.au"}));
        QCOMPARE(wordTypeGame().SentenceNo, 1);
        QCOMPARE(sentenceWindow()->sentenceText(), QString("Run."));
    }

    // The two boxes never take the focus: typing never edits the question.
    void typingIntoTheSentenceWindowNeverChangesItsText() {
        TestSupport::Env env(false, templates() + sentences({{"My dog.", "x", "dog", "my"}}));
        Random::feed({r(1, 1), r(2, 3)});
        startGame();
        frmSentence* w = sentenceWindow();
        for (auto* box : w->findChildren<QLineEdit*>()) {
            QCOMPARE(box->focusPolicy(), Qt::NoFocus);
            QVERIFY(box->isReadOnly());
        }
        auto* box = w->findChild<QLineEdit*>("Sentence");
        QTest::keyClicks(box, "dz");
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(w->sentenceText(), QString("My dog."));
        QCOMPARE(w->wordTypeText(), QString("Noun"));
        QCOMPARE(strip(), QString("D")); // the keys were judged as answers all the same
    }

    void timeUpInTheMiddleRecordsNothing() {
        TestSupport::Env env(false, templates() + sentences(SixRows));
        startGame();
        type(wordTypeGame().TargetWord.left(1));
        auto* timer = forms().ifLoaded<frmTimer>();
        for (int s = 0; s < 60; ++s)
            timer->Tick();
        QVERIFY(forms().ifLoaded<frmTimeUp>());
        QVERIFY(!forms().ifLoaded<frmSentence>());
        QVERIFY(!forms().ifLoaded<frmWordsUsed>());
        CheckKey("a"); // nothing left to judge it
        QVERIFY(!forms().ifLoaded<frmSentence>());
        QCOMPARE(RecordSet::open("SELECT * FROM Hall_of_Fame")->recordCount(), 0);
    }
};

QTEST_MAIN(TestWordTypeGame)
#include "tst_WordTypeGame.moc"
