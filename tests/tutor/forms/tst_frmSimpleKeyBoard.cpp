// The keyboard window: its places, the key pictures by template, the first deal,
// the side windows it opens and closes, and its Close button beside the last tile.
#include "TestSupport.h"
#include "core/Random.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "forms/Forms.h"
#include "forms/frmGames.h"
#include "forms/frmPictureCard.h"
#include "forms/frmScore.h"
#include "forms/frmSentence.h"
#include "forms/frmSettings.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimer.h"
#include "forms/frmWord.h"
#include "forms/frmWordsUsed.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowStyle.h"
#include "widgets/ImageButton.h"
#include "widgets/KeyBox.h"
#include "widgets/OutlineBox.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QtTest>

namespace {

const char* const KeyCharacters = "?BCDEFGHIJKLMNOPQRSTUVWXYZ1234567890A"; // by key index
const QList<int> RightHandKeys{24, 20, 8, 14, 15, 7, 9, 10, 11, 1, 13, 12, 32, 33, 34, 35};

// What the side windows read as they load: a sentence for each word-type game.
const QString SideWindowContent =
    QStringLiteral("INSERT INTO Sentences_Keystage1 (Sen, Verb, noun, adjective) VALUES "
                   "('A big dog runs.', 'runs', 'dog', 'big');"
                   "INSERT INTO Sentences_Keystage2 (Sen, Verb, noun, adjective) VALUES "
                   "('A big dog runs.', 'runs', 'dog', 'big');");

// One templates row; the yes/no fields may be NULL.
QString templateRow(int id, const QString& panels, const QString& backgroundLetters,
                    const QString& background, const QString& split) {
    return QStringLiteral("INSERT INTO templates (Template_id, GameNumber, GameName, Panels, "
                          "dragtype, droptype, backgroundletters, background, Split) VALUES "
                          "(%1, %1, 'Game %1', %2, 'Tiles', 'Keys', %3, %4, %5);\n")
        .arg(id)
        .arg(panels, backgroundLetters, background, split);
}

// A picture whose colour tells which folder (`folder`) and which key (`i`) it came from.
QColor colourOf(int folder, int i) {
    return QColor(folder * 50, i * 7, 90);
}

void writeBmp(const QString& rel, const QColor& colour) {
    const QString path = ProgramFolder::path() + '/' + rel;
    QDir().mkpath(QFileInfo(path).path());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "BMP"));
}

enum Folder { KeysBack = 1, KeysRightHand, KeysPictures, Tiles, TilesRightHand };

// Key and tile pictures of the style folders "Keys" and "Tiles", each named by its
// character in lower case (the lookup ignores case), and the pictures Pic1..Pic36.
void writeFixturePictures() {
    for (int i = 1; i <= 36; ++i) {
        const QString c = QString(QChar(KeyCharacters[i])).toLower();
        writeBmp("KeyPictures/Simple/Back/Keys/" + c + ".bmp", colourOf(KeysBack, i));
        writeBmp("KeyPictures/Simple/RightHand/Keys/" + c + ".bmp", colourOf(KeysRightHand, i));
        writeBmp(QStringLiteral("KeyPictures/Simple/Back/Pictures/pic%1.bmp").arg(i),
                 colourOf(KeysPictures, i));
        writeBmp("KeyPictures/Simple/Tiles/" + c + ".bmp", colourOf(Tiles, i));
        writeBmp("KeyPictures/Simple/Back/RightHand/Tiles/" + c + ".bmp",
                 colourOf(TilesRightHand, i));
    }
    ProgramFolder::clearCache();
}

QColor colourOfPicture(const KeyBox* box) {
    const QImage image = box->picture().toImage();
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

int keyIndexOf(const QString& character) {
    return int(QByteArray(KeyCharacters).indexOf(character.toLatin1()));
}

// R that makes Random::pick(n) give i.
double pickOf(int i, int n) {
    return (i - 0.5) / n;
}

frmSimpleKeyBoard* loadKeyboard(int templateId) {
    state().TemplateID = templateId;
    return forms().get<frmSimpleKeyBoard>();
}

QStringList visibleTiles(frmSimpleKeyBoard* kb) {
    QStringList tags;
    for (int t = 0; t < 10; ++t)
        if (kb->DragKey(t)->isVisibleTo(kb)) tags << kb->DragKey(t)->tag();
    return tags;
}

// The drawn cap under `box` in the window's picture: from the box's centre, the run
// of light pixels (the cap's top, skirt and edge) up to the dark case or gap around it,
// along lines clear of the cap's label at its top left.
QRect drawnCapUnder(const QImage& picture, const QRect& box) {
    const auto light = [&](int x, int y) {
        return picture.rect().contains(x, y) && qGray(picture.pixel(x, y)) >= 128;
    };
    const QPoint c = box.center();
    const int column = box.left() + box.width() * 3 / 4;
    const int row = box.top() + box.height() * 3 / 4;
    if (!light(column, c.y()) || !light(c.x(), row)) return {};
    int top = c.y(), bottom = c.y(), left = c.x(), right = c.x();
    while (light(column, top - 1))
        --top;
    while (light(column, bottom + 1))
        ++bottom;
    while (light(left - 1, row))
        --left;
    while (light(right + 1, row))
        ++right;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The pointer as the window system drives it: each press, move and release goes to
// the window at a point, and the window gives it to the control that lies there.
void pressAt(QWidget* window, QPoint at) {
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
}

void dragTo(QWidget* window, QPoint from, QPoint to) {
    pressAt(window, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(window->windowHandle(), from + (to - from) * step / 4);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, to);
}

// Picks up a tile at its centre and drops it on its own key.
void placeTile(frmSimpleKeyBoard* kb, int t) {
    KeyBox* tile = kb->DragKey(t);
    dragTo(kb, tile->geometry().center(), kb->Keys(keyIndexOf(tile->tag()))->geometry().center());
}

} // namespace

class TestKeyboardWindow : public QObject {
    Q_OBJECT
private slots:
    void controlsAtTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twipsRect");
        QTest::addColumn<QString>("tag");
        QTest::newRow("Keys(1) B") << "Keys(1)" << QRect(5265, 3120, 660, 600) << "B";
        QTest::newRow("Keys(16) Q") << "Keys(16)" << QRect(2085, 1920, 660, 600) << "Q";
        QTest::newRow("Keys(25) Z") << "Keys(25)" << QRect(2595, 3120, 660, 600) << "Z";
        QTest::newRow("Keys(26) 1") << "Keys(26)" << QRect(1725, 1335, 660, 600) << "1";
        QTest::newRow("Keys(35) 0") << "Keys(35)" << QRect(7665, 1335, 660, 600) << "0";
        QTest::newRow("Keys(36) A") << "Keys(36)" << QRect(2310, 2520, 660, 600) << "A";
        QTest::newRow("Keys(11) L") << "Keys(11)" << QRect(7590, 2520, 660, 600) << "L";
        QTest::newRow("DragKey(0)") << "DragKey(0)" << QRect(615, 4875, 660, 600) << "A";
        QTest::newRow("DragKey(9)") << "DragKey(9)" << QRect(8100, 4875, 660, 600) << "A";
    }
    void controlsAtTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, twipsRect);
        QFETCH(QString, tag);
        TestSupport::Env env(false, templateRow(7, "9", "0", "0", "0"));
        frmSimpleKeyBoard* kb = loadKeyboard(27); // no row: nothing dealt over the design tags
        QCOMPARE(kb->size(), QSize(796, 371));
        auto* box = kb->findChild<KeyBox*>(name);
        QVERIFY(box);
        QCOMPARE(box->geometry(), WindowStyle::twips(twipsRect.x(), twipsRect.y(),
                                                     twipsRect.width(), twipsRect.height()));
        QCOMPARE(box->tag(), tag);
        QVERIFY(!box->isEnabled());
    }

    // The keyboard's picture has a digit or letter cap under every key box: the
    // window's paint, with the boxes out of the way, shows each cap centred on its box
    // and of its size.
    void drawnCapsLieUnderTheKeyBoxes_data() {
        QTest::addColumn<int>("key");
        for (int i = 1; i <= 36; ++i)
            QTest::addRow("Keys(%d) %c", i, KeyCharacters[i]) << i;
    }
    void drawnCapsLieUnderTheKeyBoxes() {
        QFETCH(int, key);
        TestSupport::Env env;
        frmSimpleKeyBoard* kb = loadKeyboard(27); // no row: nothing dealt
        const QRect box = kb->Keys(key)->geometry();
        for (int i = 1; i <= 36; ++i)
            kb->Keys(i)->hide();
        const QImage picture = kb->grab().toImage();
        const QRect cap = drawnCapUnder(picture, box);
        const QByteArray seen = QStringLiteral("box %1,%2 %3x%4, cap %5,%6 %7x%8")
                                    .arg(box.x())
                                    .arg(box.y())
                                    .arg(box.width())
                                    .arg(box.height())
                                    .arg(cap.x())
                                    .arg(cap.y())
                                    .arg(cap.width())
                                    .arg(cap.height())
                                    .toLatin1();
        QVERIFY2(!cap.isEmpty(), seen.constData());
        QVERIFY2(std::abs(cap.center().x() - box.center().x()) <= 1, seen.constData());
        QVERIFY2(std::abs(cap.center().y() - box.center().y()) <= 1, seen.constData());
        QVERIFY2(std::abs(cap.width() - box.width()) <= 4, seen.constData());
        QVERIFY2(std::abs(cap.height() - box.height()) <= 4, seen.constData());
    }

    void loadStartsFromTheDesign() {
        TestSupport::Env env(false, templateRow(2, "3", "0", "0", "0"));
        state().KeysLive = true;
        forms().get<frmSettings>();
        frmSimpleKeyBoard* kb = loadKeyboard(2);
        QVERIFY(!state().KeysLive);
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 0);
        QVERIFY(!forms().ifLoaded<frmSettings>()); // the colour screen is done with
        QCOMPARE(kb->findChild<QLabel*>("lblSchoolName")->isVisibleTo(kb), false);
        QCOMPARE(kb->PanBorder()->isVisibleTo(kb), false);
        QVERIFY(kb->findChild<ImageButton*>("close_De")->isVisibleTo(kb));
        QCOMPARE(kb->DragType, QStringLiteral("Tiles"));
        QCOMPARE(kb->PanelCount, 3);
        QCOMPARE(QList<int>(kb->Rhand.begin(), kb->Rhand.end()), RightHandKeys);
        for (int i = 1; i <= 36; ++i)
            QCOMPARE(kb->Keys(i)->tag(), QString(QChar(KeyCharacters[i])));
        QVERIFY(kb->Letters[0].isEmpty());
        QVERIFY(TestSupport::buildProgress().Letters[0].isEmpty());
    }

    void keyPictures_data() {
        QTest::addColumn<QString>("backgroundLetters");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("split");
        QTest::addColumn<int>("leftFolder");  // 0: no picture
        QTest::addColumn<int>("rightFolder"); // folder of Y U I O P H J K L B N M 7 8 9 0
        QTest::newRow("no letters") << "0"
                                    << "1"
                                    << "1" << 0 << 0;
        QTest::newRow("letters Null") << "NULL"
                                      << "0"
                                      << "0" << 0 << 0;
        QTest::newRow("one style") << "1"
                                   << "0"
                                   << "0" << int(KeysBack) << int(KeysBack);
        QTest::newRow("split") << "1"
                               << "0"
                               << "1" << int(KeysBack) << int(KeysRightHand);
        QTest::newRow("split wins over pictures") << "-1"
                                                  << "-1"
                                                  << "-1" << int(KeysBack) << int(KeysRightHand);
        QTest::newRow("pictures") << "1"
                                  << "1"
                                  << "0" << int(KeysPictures) << int(KeysPictures);
        QTest::newRow("pictures, Split Null") << "1"
                                              << "1"
                                              << "NULL" << int(KeysPictures) << int(KeysPictures);
        QTest::newRow("background Null") << "1"
                                         << "NULL"
                                         << "NULL" << int(KeysBack) << int(KeysBack);
    }
    void keyPictures() {
        QFETCH(QString, backgroundLetters);
        QFETCH(QString, background);
        QFETCH(QString, split);
        QFETCH(int, leftFolder);
        QFETCH(int, rightFolder);
        QString sql = templateRow(8, "0", backgroundLetters, background, split);
        for (int i = 1; i <= 36; ++i)
            sql += QStringLiteral("UPDATE templates SET pic%1 = 'Pic%1';\n").arg(i);
        TestSupport::Env env(false, sql);
        writeFixturePictures();
        frmSimpleKeyBoard* kb = loadKeyboard(8);
        for (int i = 1; i <= 36; ++i) {
            const int folder = RightHandKeys.contains(i) ? rightFolder : leftFolder;
            if (folder == 0)
                QVERIFY2(kb->Keys(i)->picture().isNull(), qPrintable(kb->Keys(i)->tag()));
            else
                QCOMPARE(colourOfPicture(kb->Keys(i)), colourOf(folder, i));
        }
    }

    void firstDeal_data() {
        QTest::addColumn<QString>("panels");
        QTest::addColumn<int>("tiles");
        QTest::newRow("Panels 0: one tile") << "0" << 1;
        QTest::newRow("Panels 2") << "2" << 3;
        QTest::newRow("Panels 9: all ten") << "9" << 10;
        QTest::newRow("Panels 2.5 rounds to even") << "2.5" << 3;
        QTest::newRow("Panels 3.5 rounds to even") << "3.5" << 5;
        QTest::newRow("Panels -3 clamped to 0") << "-3" << 1;
        QTest::newRow("Panels 12 clamped to 9") << "12" << 10;
    }
    void firstDeal() {
        QFETCH(QString, panels);
        QFETCH(int, tiles);
        TestSupport::Env env(false, templateRow(10, panels, "0", "0", "1"));
        writeFixturePictures();
        // Every draw aims high (35 is the top of the first deal) and repeats, so the
        // deal must skip letters already dealt.
        Random::feed({0.999, 0.999, pickOf(24, 35), 0.999, pickOf(24, 35), pickOf(1, 35),
                      pickOf(2, 35), pickOf(3, 35), pickOf(3, 35), pickOf(4, 35), pickOf(5, 35),
                      pickOf(6, 35), pickOf(7, 35), pickOf(8, 35)});
        frmSimpleKeyBoard* kb = loadKeyboard(10);

        const QStringList dealt = visibleTiles(kb);
        QCOMPARE(dealt.size(), tiles);
        QCOMPARE(TestSupport::buildProgress().KeysDealt, tiles);
        QCOMPARE(QSet<QString>(dealt.begin(), dealt.end()).size(), tiles); // no letter twice
        QCOMPARE(dealt.first(), QStringLiteral("0"));
        QVERIFY(!dealt.contains("A"));
        for (int t = 0; t < 10; ++t)
            QVERIFY(kb->DragKey(t)->isVisibleTo(kb) == (t < tiles));
        for (int t = 0; t < tiles; ++t) {
            KeyBox* tile = kb->DragKey(t);
            const int i = keyIndexOf(tile->tag());
            QVERIFY(TestSupport::buildProgress().Letters[i].isEmpty()); // dealt letters are blanked
            QVERIFY(!tile->isEnabled());
            // Split: right-hand letters come from their own tile folder.
            QCOMPARE(colourOfPicture(tile),
                     colourOf(RightHandKeys.contains(i) ? TilesRightHand : Tiles, i));
        }
        int left = 0;
        for (int i = 1; i <= 36; ++i)
            left += TestSupport::buildProgress().Letters[i].isEmpty() ? 0 : 1;
        QCOMPARE(left, 36 - tiles);
        QCOMPARE(TestSupport::buildProgress().Letters[36], QStringLiteral("A"));
    }

    void firstDealNeverDealsA() {
        TestSupport::Env env(false, templateRow(3, "9", "0", "0", "0"));
        Random::clearFeed();
        for (int game = 0; game < 40; ++game) {
            frmSimpleKeyBoard* kb = loadKeyboard(3);
            QVERIFY(!visibleTiles(kb).contains("A"));
            QCOMPARE(TestSupport::buildProgress().Letters[36], QStringLiteral("A"));
            forms().reset();
        }
    }

    void wordGamesDealNoTile_data() {
        QTest::addColumn<int>("id");
        for (int id : {1, 13, 14, 25, 26, 29})
            QTest::addRow("%d", id) << id;
    }
    void wordGamesDealNoTile() {
        QFETCH(int, id);
        TestSupport::Env env(false, templateRow(id, "4", "0", "0", "0"));
        frmSimpleKeyBoard* kb = loadKeyboard(id);
        QVERIFY(visibleTiles(kb).isEmpty());
        QVERIFY(kb->rule());
        QVERIFY(!TestSupport::liveRule<BuildKeyboardGame>()); // a word game's own rule
        for (int i = 1; i <= 36; ++i)
            QVERIFY(!kb->Letters[i].isEmpty());
    }

    void idsAboveTheGamesStillDeal() {
        TestSupport::Env env(false, templateRow(31, "1", "0", "0", "0"));
        frmSimpleKeyBoard* kb = loadKeyboard(31);
        QCOMPARE(visibleTiles(kb).size(), 2);
        QCOMPARE(TestSupport::buildProgress().KeysDealt, 2);
    }

    // A game number that was not found gives id 0, which has no templates row.
    void idWithoutRowGivesBlankKeyboardThatClosesNormally() {
        TestSupport::Env env(false, templateRow(7, "4", "1", "0", "0"));
        writeFixturePictures();
        frmSimpleKeyBoard* kb = loadKeyboard(0);
        forms().show<frmSimpleKeyBoard>();
        QVERIFY(visibleTiles(kb).isEmpty());
        QCOMPARE(TestSupport::buildProgress().KeysDealt, 0);
        for (int i = 1; i <= 36; ++i)
            QVERIFY(kb->Keys(i)->picture().isNull());
        QVERIFY(forms().ifLoaded<frmTimer>());

        QTest::mouseClick(kb->findChild<ImageButton*>("close_De"), Qt::LeftButton);
        QVERIFY(forms().ifLoaded<frmGames>() && forms().ifLoaded<frmGames>()->isVisible());
        QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
        QVERIFY(!forms().ifLoaded<frmTimer>());
    }

    void firstDisplayOpensTheSideWindows_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("shown"); // side windows the first display opens
        QTest::addColumn<bool>("sideWindowsUnloaded");
        QTest::newRow("1 rhymes") << 1 << QStringList{"frmWord", "frmWordsUsed"} << false;
        QTest::newRow("14 rhymes") << 14 << QStringList{"frmWord", "frmWordsUsed"} << false;
        QTest::newRow("13 spell") << 13 << QStringList{"frmPictureCard", "frmWordsUsed"} << false;
        QTest::newRow("25 word type") << 25 << QStringList{"frmSentence", "frmWordsUsed"} << false;
        QTest::newRow("29 word type") << 29 << QStringList{"frmSentence", "frmWordsUsed"} << false;
        QTest::newRow("26 first letter") << 26 << QStringList{"frmPictureCard"} << false;
        for (int id : {7, 10, 11, 12, 15, 18, 19, 20, 21, 22, 23, 30})
            QTest::addRow("%d build by typing", id) << id << QStringList{} << true;
        for (int id : {2, 3, 4, 5, 6, 8, 9, 16, 17, 24, 27, 28, 31})
            QTest::addRow("%d nothing more", id) << id << QStringList{} << false;
    }
    void firstDisplayOpensTheSideWindows() {
        QFETCH(int, id);
        QFETCH(QStringList, shown);
        QFETCH(bool, sideWindowsUnloaded);
        TestSupport::Env env(false, templateRow(id, "0", "0", "0", "0") + SideWindowContent);
        loadKeyboard(id);
        // Left over from an earlier game, say: only some game types clear them.
        if (shown.isEmpty()) {
            forms().get<frmWord>();
            forms().get<frmWordsUsed>();
            forms().get<frmSentence>();
            forms().get<frmPictureCard>();
        }
        forms().show<frmSimpleKeyBoard>();
        QVERIFY(forms().ifLoaded<frmTimer>() && forms().ifLoaded<frmTimer>()->isVisible());
        if (!shown.isEmpty()) {
            QStringList visible;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && shown.contains(w->objectName())) visible << w->objectName();
            visible.sort();
            shown.sort();
            QCOMPARE(visible, shown);
        } else {
            QCOMPARE(!forms().ifLoaded<frmWord>(), sideWindowsUnloaded);
            QCOMPARE(!forms().ifLoaded<frmWordsUsed>(), sideWindowsUnloaded);
            QCOMPARE(!forms().ifLoaded<frmSentence>(), sideWindowsUnloaded);
            QCOMPARE(!forms().ifLoaded<frmPictureCard>(), sideWindowsUnloaded);
        }
        // Showing it again is no new first display.
        forms().unload<frmTimer>();
        forms().ifLoaded<frmSimpleKeyBoard>()->hide();
        forms().show<frmSimpleKeyBoard>();
        QVERIFY(!forms().ifLoaded<frmTimer>());
    }

    void closeUnloadsTheGameWindowsAndRecordsNothing_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("leftLoaded"); // of the four side windows
        const QStringList all{"frmWord", "frmWordsUsed", "frmSentence", "frmPictureCard"};
        QTest::newRow("1") << 1 << QStringList{"frmSentence", "frmPictureCard"};
        QTest::newRow("14") << 14 << QStringList{"frmSentence", "frmPictureCard"};
        QTest::newRow("13") << 13 << QStringList{"frmWord", "frmSentence"};
        QTest::newRow("25") << 25 << QStringList{"frmWord", "frmPictureCard"};
        QTest::newRow("29") << 29 << QStringList{"frmWord", "frmPictureCard"};
        QTest::newRow("26") << 26 << QStringList{"frmWord", "frmWordsUsed", "frmSentence"};
        QTest::newRow("8") << 8 << all;
        QTest::newRow("7") << 7 << all;
    }
    void closeUnloadsTheGameWindowsAndRecordsNothing() {
        QFETCH(int, id);
        QFETCH(QStringList, leftLoaded);
        TestSupport::Env env(false, templateRow(id, "2", "0", "0", "0") + SideWindowContent);
        state().PupilID = 1;
        state().TimeLimit = 60;
        frmSimpleKeyBoard* kb = loadKeyboard(id);
        forms().show<frmSimpleKeyBoard>();
        forms().get<frmWord>();
        forms().get<frmWordsUsed>();
        forms().get<frmSentence>();
        forms().get<frmPictureCard>();
        QPointer<frmTimer> timer = forms().ifLoaded<frmTimer>();
        QVERIFY(timer);
        timer->Start(); // the clock runs, keys live

        QTest::mouseClick(kb->findChild<ImageButton*>("close_De"), Qt::RightButton);

        QStringList loaded;
        if (forms().ifLoaded<frmWord>()) loaded << "frmWord";
        if (forms().ifLoaded<frmWordsUsed>()) loaded << "frmWordsUsed";
        if (forms().ifLoaded<frmSentence>()) loaded << "frmSentence";
        if (forms().ifLoaded<frmPictureCard>()) loaded << "frmPictureCard";
        QCOMPARE(loaded, leftLoaded);
        QVERIFY(forms().ifLoaded<frmGames>()->isVisible());
        QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
        QVERIFY(!forms().ifLoaded<frmTimer>());
        QVERIFY(!timer->clockRunning()); // the stopwatch stopped at once
        QVERIFY(!forms().ifLoaded<frmScore>());
        QCOMPARE(RecordSet::open("SELECT * FROM Hall_of_Fame")->recordCount(), 0);
        TestSupport::flushDeletes();
        QVERIFY(timer.isNull());
    }

    // Holding a tile over a key frames that key in dark red, whole on its right and
    // bottom sides whatever keys stand around it; the key stays whole in front of the
    // frame. Dropped there, the tile places its letter. Moves and presses come as the
    // window system sends them: the tile holds the mouse from its press on.
    void theKeyUnderAHeldTileIsFramed_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("R, keys all round") << 17;
        QTest::newRow("G, keys all round") << 6;
        QTest::newRow("P, end of its row") << 15;
        QTest::newRow("5, digit row") << 30;
        QTest::newRow("M, bottom row") << 12;
    }
    void theKeyUnderAHeldTileIsFramed() {
        QFETCH(int, key);
        TestSupport::Env env(false, templateRow(2, "0", "1", "0", "0"));
        writeFixturePictures();
        Random::feed({pickOf(key, 35)}); // the one tile carries this key's letter
        frmSimpleKeyBoard* kb = loadKeyboard(2);
        kb->show();
        forms().ifLoaded<frmTimer>()->Start();
        KeyBox* tile = kb->DragKey(0);
        KeyBox* target = kb->Keys(key);
        QCOMPARE(tile->tag(), target->tag());

        const QRect box = target->geometry();
        const auto framePixels = [&] {
            const QImage shown = kb->grab().toImage();
            int right = 0, bottom = 0;
            for (int y = box.top(); y <= box.bottom() + 5; ++y)
                for (int x = box.right() + 1; x <= box.right() + 5; ++x)
                    right += shown.pixelColor(x, y) == QColor(0xC0, 0x00, 0x00);
            for (int y = box.bottom() + 1; y <= box.bottom() + 5; ++y)
                for (int x = box.left(); x <= box.right() + 5; ++x)
                    bottom += shown.pixelColor(x, y) == QColor(0xC0, 0x00, 0x00);
            return std::pair{right, bottom};
        };
        QCOMPARE(framePixels(), (std::pair{0, 0}));

        const QPoint from = tile->geometry().center();
        const QPoint to = box.center();
        QTest::mousePress(tile, Qt::LeftButton, {}, tile->rect().center());
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(tile, tile->mapFrom(kb, from + (to - from) * step / 10));
        const auto [right, bottom] = framePixels();
        // The frame is 2 pixels wide: two columns down the right side, two rows along
        // the bottom.
        QVERIFY2(right >= 2 * box.height() && bottom >= 2 * box.width(),
                 qPrintable(QStringLiteral("%1 frame pixels at the right, %2 at the bottom")
                                .arg(right)
                                .arg(bottom)));
        QCOMPARE(kb->grab().toImage().pixelColor(box.center()), colourOf(KeysBack, key));

        QTest::mouseRelease(tile, Qt::LeftButton, {}, tile->mapFrom(kb, to));
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 1);
        QCOMPARE(kb->grab().toImage().pixelColor(box.center()), colourOf(Tiles, key));
        QCOMPARE(framePixels(), (std::pair{0, 0}));
    }

    // The last tile lies over the left end of the Close button. A press acts on what
    // the window shows at its point: the tile, seen there, is picked up and dropped on
    // its key, and the game goes on; Close, seen beside the tile, or over its whole
    // face once the tile is used up (placed with no letter left to deal), closes.
    void aPressActsOnWhatShowsWhereTheLastTileMeetsClose_data() {
        QTest::addColumn<QString>("spot");
        QTest::addColumn<bool>("tileUsedUp");
        QTest::addColumn<bool>("tileShows"); // else Close shows
        QTest::newRow("tile over Close's rounded end") << "corner" << false << true;
        QTest::newRow("tile over Close's face") << "face" << false << true;
        QTest::newRow("Close beside the tile") << "beside" << false << false;
        QTest::newRow("Close where the used-up tile was") << "face" << true << false;
    }
    void aPressActsOnWhatShowsWhereTheLastTileMeetsClose() {
        QFETCH(QString, spot);
        QFETCH(bool, tileUsedUp);
        QFETCH(bool, tileShows);
        TestSupport::Env env(false, templateRow(9, "9", "0", "0", "0"));
        writeFixturePictures();
        QPointer<frmSimpleKeyBoard> kb = loadKeyboard(9);
        kb->show();
        QVERIFY(QTest::qWaitForWindowExposed(kb));
        forms().ifLoaded<frmTimer>()->Start();
        KeyBox* tile = kb->DragKey(9);
        auto* close = kb->findChild<ImageButton*>("close_De");
        const QRect overlap = tile->geometry() & close->geometry();
        QVERIFY(!overlap.isEmpty());
        const QPoint at =
            spot == "corner" ? overlap.topLeft() + QPoint(1, 1)
            : spot == "face" ? QPoint(overlap.right() - 1, close->geometry().center().y())
                             : QPoint(tile->geometry().right() + 3, close->geometry().center().y());

        if (tileUsedUp) {
            while (TestSupport::buildProgress().KeysDealt < 36)
                placeTile(kb, 0);
            placeTile(kb, 9);
            QVERIFY(!tile->isVisibleTo(kb));
        }
        const QColor seen = kb->grab().toImage().pixelColor(at);
        if (tileShows) {
            const int key = keyIndexOf(tile->tag());
            QCOMPARE(seen, colourOf(Tiles, key));
            const int placed = TestSupport::buildProgress().KeysPlaced;
            dragTo(kb, at, kb->Keys(key)->geometry().center());
            QVERIFY(kb && forms().ifLoaded<frmSimpleKeyBoard>() == kb); // the game goes on
            QVERIFY(!forms().ifLoaded<frmGames>());
            QCOMPARE(TestSupport::buildProgress().KeysPlaced, placed + 1);
            QCOMPARE(kb->grab().toImage().pixelColor(kb->Keys(key)->geometry().center()),
                     colourOf(Tiles, key));
        } else {
            QVERIFY2(seen.blue() > seen.red() + 60 && seen.blue() > seen.green(),
                     qPrintable(seen.name())); // the button's blue
            QTest::mouseClick(kb->windowHandle(), Qt::LeftButton, {}, at);
            QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
            QVERIFY(forms().ifLoaded<frmGames>() && forms().ifLoaded<frmGames>()->isVisible());
        }
    }
};

QTEST_MAIN(TestKeyboardWindow)
#include "tst_frmSimpleKeyBoard.moc"
