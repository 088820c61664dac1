// The answer dispatch: which typed characters count, nothing before Start, and the
// rule each game type gives typed and clicked keys. Driven through the keyboard
// window's key preview and its key boxes.
#include "TestSupport.h"
#include "core/Random.h"
#include "core/SharedState.h"
#include "forms/AnswerDispatch.h"
#include "forms/Forms.h"
#include "forms/frmSimpleKeyBoard.h"
#include "platform/ProgramFolder.h"
#include "widgets/KeyBox.h"

#include <QDir>
#include <QtTest>

namespace {

const char* const KeyCharacters = "?BCDEFGHIJKLMNOPQRSTUVWXYZ1234567890A"; // by key index

// Every id the tests play has a row; each deals one tile.
QString templateRows() {
    QString sql;
    for (int id = 1; id <= 31; ++id)
        sql += QStringLiteral("INSERT INTO templates (Template_id, GameNumber, GameName, Panels, "
                              "dragtype, droptype, backgroundletters, background, Split) VALUES "
                              "(%1, %1, 'Game %1', 0, 'Tiles', 'Keys', 0, 0, 0);\n")
                   .arg(id);
    return sql;
}

void writeTilePictures() {
    const QString dir = ProgramFolder::path() + "/KeyPictures/Simple/Tiles/";
    QDir().mkpath(dir);
    for (int i = 1; i <= 36; ++i) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(QColor(10, i * 7, 90));
        image.save(dir + QChar(KeyCharacters[i]) + ".bmp", "BMP");
    }
    ProgramFolder::clearCache();
}

double pickOf(int i, int n) {
    return (i - 0.5) / n;
}

// The game's keyboard, its first tile showing the letter of key `firstKey`.
frmSimpleKeyBoard* loadGame(int id, int firstKey) {
    writeTilePictures();
    state().TemplateID = id;
    Random::feed({pickOf(firstKey, 35)});
    return forms().get<frmSimpleKeyBoard>();
}

void start(frmSimpleKeyBoard* kb) {
    state().KeysLive = true;
    kb->EnableKeysAndTiles();
}

// A key typed while the keyboard window is active, with the text it gives.
void type(QWidget* w, const QString& text) {
    QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, text, Qt::NoModifier);
}

bool isTypedBuildGame(int id) {
    return (id >= 7 && id <= 8) || (id >= 10 && id <= 12) || (id >= 15 && id <= 23) || id == 30;
}

} // namespace

class TestAnswerDispatch : public QObject {
    Q_OBJECT
private slots:
    void ruleByGameType_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("typedPlaces");
        for (int id = -1; id <= 31; ++id)
            for (bool started : {false, true})
                QTest::addRow("%d %s", id, started ? "after Start" : "before Start")
                    << id << started << (started && isTypedBuildGame(id));
    }
    void ruleByGameType() {
        QFETCH(int, id);
        QFETCH(bool, started);
        QFETCH(bool, typedPlaces);
        TestSupport::Env env(false, templateRows());
        state().PhonicsOn = false; // so a wrong typed build key would be heard
        frmSimpleKeyBoard* kb = loadGame(id, 1);
        if (started) start(kb);
        const bool hasTiles = !kb->DragKey(0)->isHidden();

        // A click on the key of the first tile: no build game places anything by a
        // click, the word games have asked nothing (the keyboard is loaded but never
        // shown, so their side windows never stand), and before Start the keys are off.
        QTest::mouseClick(kb->Keys(1), Qt::LeftButton);
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 0);
        QVERIFY(kb->Keys(1)->picture().isNull());
        QVERIFY(env.sound().names().isEmpty());

        type(kb, "b");
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, typedPlaces ? 1 : 0);
        QCOMPARE(env.sound().names(), typedPlaces ? QStringList{"Cling.au"} : QStringList{});
        QCOMPARE(!kb->Keys(1)->picture().isNull(), typedPlaces);
        QCOMPARE(TestSupport::buildProgress().KeysDealt, hasTiles ? (typedPlaces ? 2 : 1) : 0);
    }

    // A typed-build game with the first tile on "S" and phonics off, so a key that
    // passes the filter is heard even when wrong.
    void onlyLettersAndDigitsCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("outcome"); // placed, wrong, ignored
        QTest::newRow("s") << "s"
                           << "placed";
        QTest::newRow("S") << "S"
                           << "placed";
        QTest::newRow("a") << "a"
                           << "wrong";
        QTest::newRow("Z") << "Z"
                           << "wrong";
        QTest::newRow("z") << "z"
                           << "wrong";
        QTest::newRow("0") << "0"
                           << "wrong";
        QTest::newRow("9") << "9"
                           << "wrong";
        QTest::newRow("space") << " "
                               << "ignored";
        QTest::newRow("Enter") << "\r"
                               << "ignored";
        QTest::newRow("Escape") << "\x1b"
                                << "ignored";
        QTest::newRow("Backspace") << "\b"
                                   << "ignored";
        QTest::newRow("@ before A") << "@"
                                    << "ignored";
        QTest::newRow("[ after Z") << "["
                                   << "ignored";
        QTest::newRow("` before a") << "`"
                                    << "ignored";
        QTest::newRow("{ after z") << "{"
                                   << "ignored";
        QTest::newRow("/ before 0") << "/"
                                    << "ignored";
        QTest::newRow(": after 9") << ":"
                                   << "ignored";
        QTest::newRow("e acute") << QString::fromUtf8("é") << "ignored";
        QTest::newRow("long s, upper case S") << QString::fromUtf8("ſ") << "ignored";
        QTest::newRow("sharp s") << QString::fromUtf8("ß") << "ignored";
        QTest::newRow("full-width S") << QString::fromUtf8("Ｓ") << "ignored";
        QTest::newRow("Arabic-Indic three") << QString::fromUtf8("٣") << "ignored";
        QTest::newRow("superscript two") << QString::fromUtf8("²") << "ignored";
        QTest::newRow("no text (Shift)") << ""
                                         << "ignored";
    }
    void onlyLettersAndDigitsCount() {
        QFETCH(QString, text);
        QFETCH(QString, outcome);
        TestSupport::Env env(false, templateRows());
        state().PhonicsOn = false;
        frmSimpleKeyBoard* kb = loadGame(7, 18); // S
        start(kb);
        type(kb->Keys(5), text); // whichever of the window's controls has the focus
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, outcome == "placed" ? 1 : 0);
        const QStringList heard = outcome == "placed"  ? QStringList{"Cling.au"}
                                  : outcome == "wrong" ? QStringList{"Steely~1.au"}
                                                       : QStringList{};
        QCOMPARE(env.sound().names(), heard);
    }

    void nothingCountsBeforeStart() {
        TestSupport::Env env(false, templateRows());
        state().PhonicsOn = false;
        frmSimpleKeyBoard* kb = loadGame(30, 18);
        type(kb, "s");
        type(kb, "x");
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 0);
        QVERIFY(env.sound().names().isEmpty());
        start(kb);
        type(kb, "x");
        QCOMPARE(env.sound().names(), QStringList{"Steely~1.au"});
    }

    // A clicked key needs no Start test of its own (the keys are off until Start),
    // and reaches no rule in a build game.
    void clickEntryPlacesNothingInBuildGames() {
        TestSupport::Env env(false, templateRows());
        loadGame(7, 1);
        for (int i = 1; i <= 36; ++i)
            ClickKey(i);
        QCOMPARE(TestSupport::buildProgress().KeysPlaced, 0);
        QCOMPARE(TestSupport::buildProgress().KeysDealt, 1);
        QVERIFY(env.sound().names().isEmpty());
    }
};

QTEST_MAIN(TestAnswerDispatch)
#include "tst_AnswerDispatch.moc"
