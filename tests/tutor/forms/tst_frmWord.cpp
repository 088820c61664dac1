// The rhyme games' word window: its place and look, its load, the order in which
// the keyboard window opens it, the keys typed on it, and its close.
#include "TestSupport.h"
#include "core/Random.h"
#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/frmGames.h"
#include "forms/frmScore.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimer.h"
#include "forms/frmWord.h"
#include "forms/frmWordsUsed.h"
#include "games/RhymeGame.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

namespace {

const QString Fixture = QStringLiteral(
    "INSERT INTO templates (Template_id, GameNumber, GameName, Panels, dragtype, droptype, "
    "backgroundletters, background, Split) VALUES "
    "(14, 14, 'Rhymes', 0, 'Tiles', 'Keys', 0, 0, 0), "
    "(13, 13, 'Spell', 0, 'Tiles', 'Keys', 0, 0, 0);\n"
    "INSERT INTO Words_Keystage1 (word, id, \"end\") VALUES "
    "('Cat', 1, 'at'), ('Hat', 1, 'at'), ('Bat', 1, 'at'), ('Mat', 1, 'at'), "
    "('Dog', 2, 'og'), ('Log', 2, 'og'), ('Fog', 2, 'og');\n");

// Records the order in which the tutor's windows are first shown.
class ShowOrder : public QObject {
public:
    QStringList shown;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && qobject_cast<Form*>(o) && !shown.contains(o->objectName()))
            shown << o->objectName();
        return false;
    }
};

// The rule's state, or a fresh one when no rhyme game is under way.
RhymeGame::Progress rhyme() {
    auto* game = TestSupport::liveRule<RhymeGame>();
    return game ? game->progress() : RhymeGame::Progress{};
}

QLabel* labelOf(frmWord* w, const char* name) {
    return w->findChild<QLabel*>(QLatin1String(name));
}

// Whether any pixel of the widget's own drawing has this colour.
bool drawsColour(QWidget* w, const QColor& colour) {
    const QImage image = w->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

frmSimpleKeyBoard* openRhymeGame(const std::vector<double>& draws) {
    state().TemplateID = 14;
    state().TimeLimit = 60;
    Random::feed(draws);
    forms().show<frmSimpleKeyBoard>();
    return forms().ifLoaded<frmSimpleKeyBoard>();
}

} // namespace

class TestFrmWord : public QObject {
    Q_OBJECT
private slots:
    void sitsAtTheScreensTopRightCorner() {
        TestSupport::Env env(false, Fixture);
        openRhymeGame({0, 0});
        frmWord* w = forms().ifLoaded<frmWord>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->size(), QSize(560, 47)); // 8400 x 705 twips
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(w->frameGeometry().topRight(), screen.topRight());
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    }

    // Left to right: count line, word, key picture, ending.
    void controlsInTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<int>("pixels"); // 15.75 and 20.25 points at 96 dots per inch
        QTest::newRow("count line") << "Label1" << QRect(3, 3, 298, 36) << 21;
        QTest::newRow("word") << "theword" << QRect(307, 1, 69, 41) << 27;
        QTest::newRow("ending") << "end" << QRect(433, -1, 115, 40) << 27;
    }
    void controlsInTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(int, pixels);
        TestSupport::Env env(false, Fixture);
        openRhymeGame({0, 0});
        QLabel* label = labelOf(forms().ifLoaded<frmWord>(), name.toLatin1().constData());
        QVERIFY(label);
        QCOMPARE(label->geometry(), place);
        QCOMPARE(label->font().pixelSize(), pixels);
        QVERIFY(!label->font().bold());
    }

    // A word wider than its place is set smaller and shows whole; a short one keeps
    // its size.
    void longWordShowsWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("smaller");
        QTest::newRow("Cat") << "Cat" << false;
        QTest::newRow("Mound") << "Mound" << true;
        QTest::newRow("Wound") << "Wound" << true;
    }
    void longWordShowsWhole() {
        QFETCH(QString, text);
        QFETCH(bool, smaller);
        TestSupport::Env env(false, Fixture);
        openRhymeGame({0, 0});
        frmWord* w = forms().ifLoaded<frmWord>();
        w->showWord(text, "ound");
        QLabel* label = labelOf(w, "theword");
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(text) <= label->width());
        QCOMPARE(label->font().pixelSize() < 27, smaller);
        QCOMPARE(label->geometry(), QRect(307, 1, 69, 41));
    }

    // Yellow window, red count line and word, light blue ending.
    void colours() {
        TestSupport::Env env(false, Fixture);
        openRhymeGame({0, 0});
        frmWord* w = forms().ifLoaded<frmWord>();
        QVERIFY(drawsColour(labelOf(w, "Label1"), QColor(0xFF, 0x00, 0x00)));
        QVERIFY(drawsColour(labelOf(w, "theword"), QColor(0xFF, 0x00, 0x00)));
        QVERIFY(drawsColour(labelOf(w, "end"), QColor(0x40, 0xC8, 0xFF)));
        QVERIFY(!drawsColour(labelOf(w, "end"), QColor(0xFF, 0x00, 0x00)));
        QCOMPARE(w->grab().toImage().pixelColor(w->width() - 2, w->height() - 2),
                 QColor(0xFF, 0xFF, 0x00));
    }

    // The keyboard window opens the stopwatch, then the word window, then the strip.
    void keyboardShowsTheWordWindowBeforeTheStrip() {
        TestSupport::Env env(false, Fixture);
        ShowOrder order;
        qApp->installEventFilter(&order);
        openRhymeGame({0, 0});
        qApp->removeEventFilter(&order);
        QCOMPARE(order.shown,
                 (QStringList{"frmSimpleKeyBoard", "frmTimer", "frmWord", "frmWordsUsed"}));
    }

    // Shown with the keyboard, it shows the rule's first word: the table and groups of
    // the game, nothing typed.
    void theGameShowsItsFirstWord() {
        TestSupport::Env env(false, Fixture);
        openRhymeGame({0.3, 0.5});
        frmWord* w = forms().ifLoaded<frmWord>();
        QCOMPARE(rhyme().WordTable, QStringLiteral("Words_Keystage1"));
        for (int round = 0; round < 7; ++round)
            QCOMPARE(rhyme().GroupIds[round], round + 1);
        QCOMPARE(rhyme().RoundNo, 0);
        QCOMPARE(forms().ifLoaded<frmWordsUsed>()->text(), QString());
        QCOMPARE(w->word(), QStringLiteral("Hat"));
        QCOMPARE(w->ending(), QStringLiteral("at"));
        QCOMPARE(w->countLine(), QStringLiteral("Find 2 words that rhyme with"));
        QCOMPARE(rhyme().UsedCount, 1);
        QCOMPARE(rhyme().UsedLetters[1], QStringLiteral("t"));
        QVERIFY(w->keyPicture().isNull());
        QVERIFY(env.sound().played.isEmpty());
    }

    // Loaded by itself, the window sets nothing up: only a rule shows words on it.
    void itSetsNothingUpItself() {
        TestSupport::Env env(false, Fixture);
        state().TemplateID = 14;
        frmWord* w = forms().get<frmWord>();
        QVERIFY(!TestSupport::liveRule<RhymeGame>());
        QCOMPARE(w->word(), QString());
        QCOMPARE(w->countLine(), QString());
    }

    // A key typed while the word window is active is judged as on the keyboard.
    void keysTypedHereAreJudged() {
        TestSupport::Env env(false, Fixture);
        openRhymeGame({0.3, 0.5}); // Hat, two to find
        forms().ifLoaded<frmTimer>()->Start();
        frmWord* w = forms().ifLoaded<frmWord>();
        QTest::keyClick(w, 'c');
        QTest::keyClick(labelOf(w, "theword"), 'x');
        QCOMPARE(env.sound().names(), (QStringList{"magic.au", "donkey.au"}));
        QCOMPARE(forms().ifLoaded<frmWordsUsed>()->text(), QStringLiteral("   Cat"));
    }

    // Before Start nothing typed counts.
    void keysBeforeStartDoNothing() {
        TestSupport::Env env(false, Fixture);
        openRhymeGame({0.3, 0.5});
        QTest::keyClick(forms().ifLoaded<frmWord>(), 'c');
        QVERIFY(env.sound().played.isEmpty());
        QCOMPARE(rhyme().WordsToFind, 2);
    }

    // The keyboard window's Close: the word window and the strip go, then the game
    // list comes; no score.
    void closeUnloadsTheWordWindowAndTheStrip() {
        TestSupport::Env env(false, Fixture);
        frmSimpleKeyBoard* kb = openRhymeGame({0, 0});
        forms().ifLoaded<frmTimer>()->Start();
        TestSupport::click(kb, "close_De");
        QVERIFY(!forms().ifLoaded<frmWord>());
        QVERIFY(!forms().ifLoaded<frmWordsUsed>());
        QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
        QVERIFY(forms().ifLoaded<frmGames>());
        QVERIFY(!forms().ifLoaded<frmScore>());
    }
};

QTEST_MAIN(TestFrmWord)
#include "tst_frmWord.moc"
