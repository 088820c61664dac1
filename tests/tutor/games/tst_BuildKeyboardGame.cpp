// Build the keyboard: typed and dragged placements, their sounds, the re-deal, the
// last tiles, completion, and the drag itself with the highlight.
#include "FakeViews.h"
#include "TestSupport.h"
#include "core/Random.h"
#include "core/SharedState.h"
#include "forms/AnswerDispatch.h"
#include "forms/Forms.h"
#include "forms/frmScore.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimeUp.h"
#include "forms/frmTimer.h"
#include "platform/ProgramFolder.h"
#include "widgets/KeyBox.h"
#include "widgets/OutlineBox.h"

#include <QDir>
#include <QPointer>
#include <QtTest>

namespace {

const char* const KeyCharacters = "?BCDEFGHIJKLMNOPQRSTUVWXYZ1234567890A"; // by key index
const QString Steely = QStringLiteral("Steely~1.au");
const QString Cling = QStringLiteral("Cling.au");
const QString Applause = QStringLiteral("Applause.wav");

QString sound(const QString& letter) {
    return "\\Phonics\\Lower_Case\\" + letter + ".wav";
}

// 7: typed build game, one tile. 8: typed, three tiles. 2: dragged only, three tiles.
const QString Fixture = QStringLiteral(
    "INSERT INTO Pupils (PupilName) VALUES ('Sam');\n"
    "INSERT INTO templates (Template_id, GameNumber, GameName, Panels, dragtype, droptype, "
    "backgroundletters, background, Split) VALUES "
    "(7, 7, 'Type one', 0, 'Tiles', 'Keys', 0, 0, 0), "
    "(8, 8, 'Type three', 2, 'Tiles', 'Keys', 0, 0, 0), "
    "(2, 2, 'Drag three', 2, 'Tiles', 'Keys', 0, 0, NULL);\n");

int keyIndexOf(const QString& c) {
    return int(QByteArray(KeyCharacters).indexOf(c.toLatin1()));
}

// Each tile picture has a colour of its own, so a key shows which tile it got.
QColor colourOf(int i) {
    return QColor(30, i * 7, 200);
}

void writeTilePictures() {
    const QString dir = ProgramFolder::path() + "/KeyPictures/Simple/Tiles/";
    QDir().mkpath(dir);
    for (int i = 1; i <= 36; ++i) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colourOf(i));
        image.save(dir + QString(QChar(KeyCharacters[i])).toLower() + ".bmp", "BMP");
    }
    ProgramFolder::clearCache();
}

QColor colourOfPicture(const KeyBox* box) {
    const QImage image = box->picture().toImage();
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

// The deals come in this order of key indexes: the first deal draws from 1..35,
// every re-deal from 1..36.
void feedDeals(const QList<int>& order, int firstDeal) {
    std::vector<double> r;
    for (int d = 0; d < order.size(); ++d)
        r.push_back((order[d] - 0.5) / (d < firstDeal ? 35 : 36));
    Random::feed(r);
}

QList<int> keysInOrder() {
    QList<int> order;
    for (int i = 1; i <= 36; ++i)
        order << i;
    return order;
}

// The team-colour screen's work, the keyboard shown with its stopwatch, and Start.
frmSimpleKeyBoard* startGame(int id, const QList<int>& order = keysInOrder()) {
    writeTilePictures();
    state().TemplateID = id;
    state().PupilID = 1;
    state().TimeLimit = 60;
    state().ElapsedSecs = 0;
    feedDeals(order, id == 7 ? 1 : 3);
    forms().show<frmSimpleKeyBoard>();
    forms().ifLoaded<frmTimer>()->Start();
    return forms().ifLoaded<frmSimpleKeyBoard>();
}

void type(frmSimpleKeyBoard* kb, const QString& text) {
    QTest::sendKeyEvent(QTest::Press, kb, Qt::Key_unknown, text, Qt::NoModifier);
}

QPoint centreOf(const QWidget* w) {
    return w->geometry().center();
}

// Presses tile t, moves it in two steps to `to` (a point of the keyboard window) and
// releases it there.
void drag(frmSimpleKeyBoard* kb, int t, const QPoint& to) {
    KeyBox* tile = kb->DragKey(t);
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(8, 6));
    QTest::mouseMove(tile, tile->mapFrom(kb, (tile->pos() + to) / 2));
    QTest::mouseMove(tile, tile->mapFrom(kb, to));
    QTest::mouseRelease(tile, Qt::LeftButton, {}, tile->mapFrom(kb, to));
}

void dragToItsKey(frmSimpleKeyBoard* kb, int t) {
    drag(kb, t, centreOf(kb->Keys(keyIndexOf(kb->DragKey(t)->tag()))));
}

int firstVisibleTile(frmSimpleKeyBoard* kb) {
    for (int t = 0; t < 10; ++t)
        if (!kb->DragKey(t)->isHidden()) return t;
    return -1;
}

int placedKeys(frmSimpleKeyBoard* kb) {
    int n = 0;
    for (int i = 1; i <= 36; ++i)
        n += kb->Keys(i)->picture().isNull() ? 0 : 1;
    return n;
}

// The game is over by its goal: score shown, clock stopped, windows gone.
void verifyCompleted(QPointer<frmSimpleKeyBoard> kb, QPointer<frmTimer> timer) {
    QVERIFY(forms().ifLoaded<frmScore>() && forms().ifLoaded<frmScore>()->isVisible());
    QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
    QVERIFY(!forms().ifLoaded<frmTimer>());
    QVERIFY(!forms().ifLoaded<frmTimeUp>());
    QVERIFY(timer && !timer->clockRunning());
    QVERIFY(!TestSupport::liveRule<BuildKeyboardGame>());
    TestSupport::flushDeletes();
    QVERIFY(kb.isNull()); // and the rule it owned
    QVERIFY(timer.isNull());
}

} // namespace

class TestBuildKeyboardGame : public QObject {
    Q_OBJECT
private slots:
    // The rule alone, on fake views: no window opens. The first deal fills the first
    // tiles from keys 1..35; a typed letter places the first tile, which takes the
    // next letter of all 36; a wrong one changes nothing.
    void ruleAloneDealsAndPlacesTypedLetters_data() {
        QTest::addColumn<bool>("phonics");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("phonics off") << false << QStringList{Cling, Steely};
        QTest::newRow("phonics on") << true << QStringList{sound("B")};
    }
    void ruleAloneDealsAndPlacesTypedLetters() {
        QFETCH(bool, phonics);
        QFETCH(QStringList, heard);
        TestSupport::Env env;
        state().PhonicsOn = phonics;
        FakeViews views;
        views.firstDeal = 3;
        feedDeals({1, 2, 3, 36}, 3); // B C D, then A
        BuildKeyboardGame game(views, true);
        QCOMPARE(views.take(),
                 (QStringList{"deal 0 B", "show 0", "deal 1 C", "show 1", "deal 2 D", "show 2"}));
        QCOMPARE(game.progress().KeysDealt, 3);

        game.typedKey("b");
        QCOMPARE(views.take(), (QStringList{"place 0 on B", "deal 0 A"}));
        game.typedKey("x");
        QCOMPARE(views.take(), QStringList());
        QCOMPARE(env.sound().names(), heard);
        QCOMPARE(game.progress().KeysPlaced, 1);
        QCOMPARE(game.progress().KeysDealt, 4);
        QVERIFY(game.progress().Letters[2].isEmpty());
        QVERIFY(game.progress().Letters[36].isEmpty());
        QCOMPARE(game.progress().Letters[5], QStringLiteral("F"));
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // Dragged: the frame follows the pointer and goes on the drop; a tile on its own
    // key is placed, on another key it stays. In a drag-only game typing places nothing.
    void ruleAloneJudgesDrops() {
        TestSupport::Env env;
        state().PhonicsOn = true;
        FakeViews views;
        views.firstDeal = 2;
        feedDeals({1, 2, 3}, 2); // B C, then D
        BuildKeyboardGame game(views, false);
        views.take();
        game.typedKey("b");
        game.tileHovered(1);
        game.dragEnteredKey(1);
        game.dragLeftKey(1);
        game.dragEnteredKey(2);
        game.tileDropped(1, 1); // C on B
        game.tileDropped(1, 2); // C on C
        QCOMPARE(views.take(),
                 (QStringList{"frame tile 1", "frame key B", "no frame", "frame key C", "no frame",
                              "no frame", "place 1 on C", "deal 1 D"}));
        QCOMPARE(env.sound().names(), (QStringList{Steely, sound("C")}));
        QCOMPARE(game.progress().KeysPlaced, 1);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // All 36 placed: once every letter is out the placed tiles go, and the last
    // placement ends the game once, with the applause.
    void ruleAloneEndsTheGameOnce() {
        TestSupport::Env env;
        state().PhonicsOn = false;
        FakeViews views;
        views.firstDeal = 2;
        feedDeals(keysInOrder(), 2);
        BuildKeyboardGame game(views, false);
        for (int placed = 0; placed < 36; ++placed) {
            QCOMPARE(views.ends, 0);
            const int t = game.progress().TileKeys[0] == 0 ? 1 : 0; // tile 0 while it is out
            game.tileDropped(t, keyIndexOf(views.tiles[t]));
        }
        QCOMPARE(views.ends, 1);
        const QStringList log = views.take();
        // Tile 0 takes every re-deal up to A, then goes; tile 1's C is the last placed.
        QCOMPARE(log.mid(log.size() - 8),
                 (QStringList{"deal 0 A", "no frame", "place 0 on A", "hide 0", "no frame",
                              "place 1 on C", "hide 1", "end"}));
        QCOMPARE(env.sound().names().last(), Applause);
        QCOMPARE(env.sound().names().count(Cling), 35);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void wholeGameByTyping_data() {
        QTest::addColumn<bool>("phonics");
        QTest::newRow("phonics on") << true;
        QTest::newRow("phonics off") << false;
    }
    void wholeGameByTyping() {
        QFETCH(bool, phonics);
        TestSupport::Env env(false, Fixture);
        state().PhonicsOn = phonics;
        QPointer<frmSimpleKeyBoard> kb = startGame(7);
        QPointer<frmTimer> timer = forms().ifLoaded<frmTimer>();
        QStringList expected;
        for (int placed = 1; placed <= 36; ++placed) {
            const QString letter = kb->DragKey(0)->tag();
            QCOMPARE(letter, QString(QChar(KeyCharacters[placed])));
            if (phonics)
                expected << sound(letter);
            else if (placed < 36)
                expected << Cling;
            // Lower case for letters, as a pupil types them.
            type(kb, placed % 2 ? letter.toLower() : letter);
            if (placed == 36) break;
            QCOMPARE(TestSupport::buildProgress().KeysPlaced, placed);
            QCOMPARE(TestSupport::buildProgress().KeysDealt, placed + 1);
            QCOMPARE(colourOfPicture(kb->Keys(placed)), colourOf(placed));
            QCOMPARE(placedKeys(kb), placed);
        }
        expected << Applause;
        QCOMPARE(env.sound().names(), expected);
        verifyCompleted(kb, timer);
    }

    // Game 2 is built by dragging alone: typing and clicking change nothing.
    void wholeGameByDragging() {
        TestSupport::Env env(false, Fixture);
        state().PhonicsOn = false;
        QPointer<frmSimpleKeyBoard> kb = startGame(2);
        QPointer<frmTimer> timer = forms().ifLoaded<frmTimer>();
        for (int placed = 1; placed <= 36; ++placed) {
            const int t = firstVisibleTile(kb);
            QVERIFY(t >= 0);
            const QString letter = kb->DragKey(t)->tag();
            type(kb, letter);
            QTest::mouseClick(kb->Keys(keyIndexOf(letter)), Qt::LeftButton);
            QCOMPARE(TestSupport::buildProgress().KeysPlaced, placed - 1);
            QCOMPARE(env.sound().names().size(), placed - 1);

            dragToItsKey(kb, t);
            if (placed == 36) break;
            QCOMPARE(TestSupport::buildProgress().KeysPlaced, placed);
            QCOMPARE(colourOfPicture(kb->Keys(keyIndexOf(letter))), colourOf(keyIndexOf(letter)));
        }
        QStringList expected(35, Cling);
        expected << Applause;
        QCOMPARE(env.sound().names(), expected);
        verifyCompleted(kb, timer);
    }

    // Typing the first tile and dragging the others, in one game.
    void wholeGameMixed() {
        TestSupport::Env env(false, Fixture);
        QPointer<frmSimpleKeyBoard> kb = startGame(8);
        QPointer<frmTimer> timer = forms().ifLoaded<frmTimer>();
        int placed = 0;
        while (kb && forms().ifLoaded<frmSimpleKeyBoard>()) {
            const int t = placed % 2 == 0 && !kb->DragKey(0)->isHidden() ? 0
                          : !kb->DragKey(2)->isHidden()                  ? 2
                                                                         : firstVisibleTile(kb);
            QVERIFY(t >= 0);
            if (t == 0)
                type(kb, kb->DragKey(0)->tag().toLower());
            else
                dragToItsKey(kb, t);
            ++placed;
            QVERIFY(placed <= 36);
            if (placed < 36) QCOMPARE(TestSupport::buildProgress().KeysPlaced, placed);
        }
        QCOMPARE(placed, 36);
        QVERIFY(!env.sound().names().contains(Cling));
        QCOMPARE(env.sound().names().count(Applause), 1);
        QCOMPARE(env.sound().names().size(), 36); // 35 letter sounds, then the applause
        verifyCompleted(kb, timer);
    }

    void placement_data() {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("answer"); // typed text, or the letter of the key dropped on
        QTest::addColumn<bool>("phonics");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QStringList>("heard");
        const QStringList none;
        QTest::newRow("typed b, phonics on")
            << true << "b" << true << true << QStringList{sound("B")};
        QTest::newRow("typed B, phonics on")
            << true << "B" << true << true << QStringList{sound("B")};
        QTest::newRow("typed b, phonics off") << true << "b" << false << true << QStringList{Cling};
        QTest::newRow("typed wrong, phonics on") << true << "c" << true << false << none;
        QTest::newRow("typed wrong, phonics off")
            << true << "C" << false << false << QStringList{Steely};
        QTest::newRow("typed A before it is dealt")
            << true << "a" << false << false << QStringList{Steely};
        QTest::newRow("dropped right, phonics on")
            << false << "B" << true << true << QStringList{sound("B")};
        QTest::newRow("dropped right, phonics off")
            << false << "B" << false << true << QStringList{Cling};
        QTest::newRow("dropped wrong, phonics on")
            << false << "N" << true << false << QStringList{Steely};
        QTest::newRow("dropped wrong, phonics off") << false << "N" << false << false << none;
    }
    void placement() {
        QFETCH(bool, typed);
        QFETCH(QString, answer);
        QFETCH(bool, phonics);
        QFETCH(bool, right);
        QFETCH(QStringList, heard);
        TestSupport::Env env(false, Fixture);
        state().PhonicsOn = phonics;
        frmSimpleKeyBoard* kb = startGame(7, {1, 2}); // B, then C
        const auto lettersBefore = TestSupport::buildProgress().Letters;

        if (typed)
            type(kb, answer);
        else
            drag(kb, 0, centreOf(kb->Keys(keyIndexOf(answer))));

        QCOMPARE(env.sound().names(), heard);
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, right ? 1 : 0);
        QCOMPARE(TestSupport::buildProgress().KeysDealt, right ? 2 : 1);
        QCOMPARE(kb->DragKey(0)->tag(), right ? QStringLiteral("C") : QStringLiteral("B"));
        QCOMPARE(colourOfPicture(kb->DragKey(0)), colourOf(right ? 2 : 1));
        QVERIFY(!kb->DragKey(0)->isHidden());
        QCOMPARE(placedKeys(kb), right ? 1 : 0);
        if (right) QCOMPARE(colourOfPicture(kb->Keys(1)), colourOf(1));
        QCOMPARE(TestSupport::buildProgress().Letters[2].isEmpty(), right);
        if (!right) QVERIFY(TestSupport::buildProgress().Letters == lettersBefore);
        QVERIFY(kb->PanBorder()->isHidden());
    }

    void digitPlacesItsTile() {
        TestSupport::Env env(false, Fixture);
        frmSimpleKeyBoard* kb = startGame(7, {32, 1}); // 7, then B
        QCOMPARE(kb->DragKey(0)->tag(), QStringLiteral("7"));
        type(kb, "7");
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 1);
        QCOMPARE(colourOfPicture(kb->Keys(32)), colourOf(32));
        QCOMPARE(env.sound().names(), QStringList{sound("7")});
        QCOMPARE(kb->DragKey(0)->tag(), QStringLiteral("B"));
    }

    // A is left out of the first deal (its draw lands on "0") but is dealt later.
    void aComesOnlyWithARedeal() {
        TestSupport::Env env(false, Fixture);
        Random::feed({0.9999, 0.9999});
        writeTilePictures();
        state().TemplateID = 7;
        frmSimpleKeyBoard* kb = forms().get<frmSimpleKeyBoard>();
        QCOMPARE(kb->DragKey(0)->tag(), QStringLiteral("0"));
        state().KeysLive = true;
        kb->EnableKeysAndTiles();
        type(kb, "0");
        QCOMPARE(kb->DragKey(0)->tag(), QStringLiteral("A"));
        QCOMPARE(colourOfPicture(kb->DragKey(0)), colourOf(36));
        type(kb, "a");
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 2);
        QCOMPARE(colourOfPicture(kb->Keys(36)), colourOf(36));
    }

    // Three tiles: once every letter is out (after the 33rd placement) each placed
    // tile goes, and the 36th completes. Typed keys place nothing once the first
    // tile has gone, even its old letter.
    void lastTilesAreHiddenThenTheGameCompletes() {
        TestSupport::Env env(false, Fixture);
        state().PhonicsOn = false;
        QPointer<frmSimpleKeyBoard> kb = startGame(8);
        QPointer<frmTimer> timer = forms().ifLoaded<frmTimer>();
        for (int placed = 1; placed <= 33; ++placed)
            type(kb, kb->DragKey(0)->tag());
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 33);
        QCOMPARE(TestSupport::buildProgress().KeysDealt, 36);
        for (int t = 0; t < 3; ++t)
            QVERIFY(!kb->DragKey(t)->isHidden());

        const QString last = kb->DragKey(0)->tag();
        type(kb, last); // 34th
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 34);
        QVERIFY(kb->DragKey(0)->isHidden());
        const int heard = env.sound().names().size();
        type(kb, last);
        type(kb, "q");
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 34);
        QCOMPARE(env.sound().names().size(), heard);

        dragToItsKey(kb, 1); // 35th
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 35);
        QVERIFY(kb->DragKey(1)->isHidden());
        QVERIFY(!kb->DragKey(2)->isHidden());
        QCOMPARE(env.sound().names().last(), Cling);

        dragToItsKey(kb, 2); // 36th
        QCOMPARE(env.sound().names().last(), Applause);
        QCOMPARE(env.sound().names().count(Applause), 1);
        verifyCompleted(kb, timer);
    }

    // The game ends once: answers that come after the end find no keyboard.
    void answersAfterTheEndChangeNothing() {
        TestSupport::Env env(false, Fixture);
        QPointer<frmSimpleKeyBoard> kb = startGame(7);
        for (int placed = 1; placed < 36; ++placed)
            type(kb, kb->DragKey(0)->tag());
        const QString last = kb->DragKey(0)->tag();
        type(kb, last);
        QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
        const QStringList heard = env.sound().names();

        // The window is on its way out but still exists: a second key, a drop and
        // a click on it must not end the game again.
        type(kb, last);
        CheckKey(last);
        drag(kb, 0, centreOf(kb->Keys(36)));
        ClickKey(36);
        QCOMPARE(env.sound().names(), heard);
        QVERIFY(!TestSupport::liveRule<BuildKeyboardGame>());
        QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
        QVERIFY(!forms().ifLoaded<frmTimer>());
        QVERIFY(!forms().ifLoaded<frmTimeUp>());
    }

    // Time-up first: the answers after it place nothing and bring no score.
    void answersAfterTimeUpChangeNothing() {
        TestSupport::Env env(false, Fixture);
        QPointer<frmSimpleKeyBoard> kb = startGame(8);
        type(kb, kb->DragKey(0)->tag());
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 1);
        state().ElapsedSecs = state().TimeLimit - 1;
        forms().ifLoaded<frmTimer>()->Tick();
        QVERIFY(forms().ifLoaded<frmTimeUp>());
        QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
        const QStringList heard = env.sound().names();

        type(kb, kb->DragKey(0)->tag());
        dragToItsKey(kb, 1);
        QVERIFY(!TestSupport::liveRule<BuildKeyboardGame>()); // gone with the keyboard
        QCOMPARE(colourOfPicture(kb->Keys(keyIndexOf(kb->DragKey(1)->tag()))), QColor());
        QCOMPARE(env.sound().names(), heard);
        QVERIFY(!forms().ifLoaded<frmScore>());
    }

    void dragShowsOutlineAndHighlight() {
        TestSupport::Env env(false, Fixture);
        frmSimpleKeyBoard* kb = startGame(8, {1, 2, 3, 4}); // B C D, then E
        KeyBox* tile = kb->DragKey(1);                      // C
        auto* outline = kb->findChild<OutlineBox*>("DragOutline");
        QVERIFY(outline && outline->isHidden());
        const QPoint grab(8, 6);

        QTest::mousePress(tile, Qt::LeftButton, {}, grab);
        QVERIFY(outline->isVisible());
        QCOMPARE(outline->pos(), tile->pos());

        const QPoint empty(20, 20); // above the keyboard's keys
        QTest::mouseMove(tile, tile->mapFrom(kb, empty));
        QCOMPARE(outline->pos(), empty - grab);
        QVERIFY(kb->PanBorder()->isHidden());

        KeyBox* z = kb->Keys(25);
        QTest::mouseMove(tile, tile->mapFrom(kb, centreOf(z)));
        QCOMPARE(outline->pos(), centreOf(z) - grab);
        QVERIFY(kb->PanBorder()->isVisible());
        QCOMPARE(kb->PanBorder()->geometry(), QRect(z->pos(), QSize(49, 45)));
        QTest::mouseMove(tile, tile->mapFrom(kb, z->geometry().topLeft() + QPoint(2, 2)));
        QVERIFY(kb->PanBorder()->isVisible()); // still over the same key

        QTest::mouseMove(tile, tile->mapFrom(kb, empty));
        QVERIFY(kb->PanBorder()->isHidden()); // left the key

        KeyBox* x = kb->Keys(23);
        QTest::mouseMove(tile, tile->mapFrom(kb, centreOf(x)));
        QCOMPARE(kb->PanBorder()->pos(), x->pos());
        QTest::mouseMove(tile, tile->mapFrom(kb, centreOf(kb->Keys(3)))); // straight onto D
        QCOMPARE(kb->PanBorder()->pos(), kb->Keys(3)->pos());

        // Released elsewhere: nothing at all.
        QTest::mouseMove(tile, tile->mapFrom(kb, empty));
        QTest::mouseRelease(tile, Qt::LeftButton, {}, tile->mapFrom(kb, empty));
        QVERIFY(outline->isHidden());
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 0);
        QCOMPARE(tile->tag(), QStringLiteral("C"));
        QCOMPARE(tile->pos(), QPoint(97, 325)); // the tile never moves
        QVERIFY(env.sound().names().isEmpty());

        // Released on its own key: placed, and the tile takes the next letter.
        drag(kb, 1, centreOf(kb->Keys(2)));
        QVERIFY(outline->isHidden());
        QVERIFY(kb->PanBorder()->isHidden());
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 1);
        QCOMPARE(colourOfPicture(kb->Keys(2)), colourOf(2));
        QCOMPARE(tile->tag(), QStringLiteral("E"));
    }

    void mouseOverATileFramesIt() {
        TestSupport::Env env(false, Fixture);
        frmSimpleKeyBoard* kb = startGame(8);
        KeyBox* tile = kb->DragKey(2);
        QTest::mouseMove(tile, QPoint(5, 5));
        QVERIFY(kb->PanBorder()->isVisible());
        QCOMPARE(kb->PanBorder()->geometry(), QRect(tile->pos(), QSize(49, 45)));
        // The frame stays under the tile: only the strip beyond its edges shows.
        const QObjectList stacking = kb->children(); // bottom first
        QVERIFY(stacking.indexOf(kb->PanBorder()) < stacking.indexOf(tile));
        QTest::mouseMove(kb, QPoint(5, 5));
        QVERIFY(kb->PanBorder()->isVisible()); // moving off the tile leaves it
    }

    // A tile that goes in mid-drag (the first tile, placed by typing) ends the drag.
    void tileThatGoesInMidDragEndsIt() {
        TestSupport::Env env(false, Fixture);
        frmSimpleKeyBoard* kb = startGame(8);
        for (int placed = 1; placed <= 33; ++placed)
            type(kb, kb->DragKey(0)->tag());
        KeyBox* tile = kb->DragKey(0);
        const QString letter = tile->tag();
        auto* outline = kb->findChild<OutlineBox*>("DragOutline");
        QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(tile, tile->mapFrom(kb, centreOf(kb->Keys(keyIndexOf(letter)))));
        QVERIFY(outline->isVisible() && kb->PanBorder()->isVisible());
        type(kb, letter); // placed by typing: the tile goes
        QVERIFY(tile->isHidden());
        QVERIFY(outline->isHidden());
        QVERIFY(kb->PanBorder()->isHidden());
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 34);
    }
};

QTEST_MAIN(TestBuildKeyboardGame)
#include "tst_BuildKeyboardGame.moc"
