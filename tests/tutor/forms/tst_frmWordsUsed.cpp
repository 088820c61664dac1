// The words-found strip: its place against the keyboard window, its text operations,
// an immediate refresh, and the keys typed on it.
#include "TestSupport.h"
#include "core/Random.h"
#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimer.h"
#include "forms/frmWordsUsed.h"

#include <QLabel>
#include <QtTest>

namespace {

// A game of typed tiles: one tile, dealt "B" (R = 0 picks key 1); a right answer
// deals the next tile "T".
const QString TypedTilesGame = QStringLiteral(
    "INSERT INTO templates (Template_id, GameNumber, GameName, Panels, dragtype, droptype,"
    " backgroundletters, background, Split) VALUES (7, 7, 'Typed tiles', 0, 'Drag', 'Drop', 0, "
    "0, 0);");

// The keyboard window at a known place, then the strip against it.
frmWordsUsed* openStrip() {
    forms().get<frmSimpleKeyBoard>()->move(300, 400);
    forms().show<frmSimpleKeyBoard>();
    forms().show<frmWordsUsed>();
    return forms().get<frmWordsUsed>();
}

QLabel* label(frmWordsUsed* strip) {
    return strip->findChild<QLabel*>(QStringLiteral("Wordsfound"));
}

// Types `key` (none: 0) on window W of a fresh typed-tiles game after Start, or on
// its control named `control`, and tells what the game did.
template <class W> QString typeOn(char key, const QString& control = {}) {
    TestSupport::Env env(false, TypedTilesGame);
    state().TemplateID = 7;
    state().PhonicsOn = false;
    Random::feed({0.0, 0.0, 0.5});
    openStrip();
    state().TimeLimit = 60;
    QTest::mouseClick(
        forms().get<frmTimer>()->findChild<QWidget*>(QStringLiteral("Timer_Start_De")),
        Qt::LeftButton);
    W* window = forms().get<W>();
    QWidget* target = control.isEmpty() ? window : window->template findChild<QWidget*>(control);
    if (key) QTest::keyClick(target, key);
    return env.buildGameSummary();
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace

class TestFrmWordsUsed : public QObject {
    Q_OBJECT
private slots:
    void liesAlongTheKeyboardsBottomEdge() {
        TestSupport::Env env;
        frmWordsUsed* strip = openStrip();
        const QWidget* keyboard = forms().get<frmSimpleKeyBoard>();
        QCOMPARE(strip->width(), keyboard->width());
        QCOMPARE(strip->height(), 47); // 705 twips
        // Just under the keyboard's bottom edge (5565 twips below its top), so that it
        // leaves the keyboard's Close button whole.
        QCOMPARE(strip->pos(), QPoint(300, 400 + 371));
        QVERIFY(strip->isVisible());

        QLabel* text = label(strip);
        QVERIFY(text);
        QCOMPARE(text->geometry(), QRect(7, 2, 697, 42)); // 105, 30, 10455 x 630 twips
        QCOMPARE(text->font().pixelSize(), 29);           // 21.75 pt
        QVERIFY(text->text().isEmpty());
    }

    void theRulesWriteItsText_data() {
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one rhyme") << QStringList{"append:   cat"} << "   cat";
        QTest::newRow("two rhymes, nothing put between")
            << QStringList{"append:   cat", "append:   hat"} << "   cat   hat";
        QTest::newRow("letters, then the ones still right")
            << QStringList{"append:C", "append:A", "append:X", "replace:CA"} << "CA";
        QTest::newRow("end of a round") << QStringList{"append:   cat", "clear:"} << "";
        QTest::newRow("after a clear") << QStringList{"append:D", "clear:", "append:O"} << "O";
    }
    void theRulesWriteItsText() {
        QFETCH(QStringList, operations);
        QFETCH(QString, shown);
        TestSupport::Env env;
        frmWordsUsed* strip = openStrip();
        for (const QString& op : operations) {
            const QString name = op.section(':', 0, 0), text = op.section(':', 1);
            if (name == "append") strip->append(text);
            if (name == "replace") strip->replace(text);
            if (name == "clear") strip->clear();
        }
        QCOMPARE(strip->text(), shown);
        QCOMPARE(label(strip)->text(), shown); // what the pupil sees
    }

    // Refresh paints the new text there and then, without running other events.
    void refreshPaintsAtOnce() {
        TestSupport::Env env;
        frmWordsUsed* strip = openStrip();
        QVERIFY(QTest::qWaitForWindowExposed(strip));
        PaintCounter counter;
        label(strip)->installEventFilter(&counter);
        bool otherEventRan = false;
        QMetaObject::invokeMethod(
            qApp, [&] { otherEventRan = true; }, Qt::QueuedConnection);

        strip->append("C");
        QCOMPARE(counter.paints, 0); // a change alone waits for the event loop
        strip->refresh();
        QCOMPARE(counter.paints, 1);
        QVERIFY(!otherEventRan);
        label(strip)->removeEventFilter(&counter);
    }

    void aNewStripStartsEmpty() {
        TestSupport::Env env;
        openStrip()->append("   cat");
        forms().unload<frmWordsUsed>();
        TestSupport::flushDeletes();
        QVERIFY(openStrip()->text().isEmpty());
    }

    // Keys typed on the strip are judged as on the keyboard window.
    void aKeyTypedHereIsJudgedAsOnTheKeyboard_data() {
        QTest::addColumn<char>("key");
        QTest::addColumn<bool>("judged");
        QTest::addColumn<QString>("control"); // empty: the window itself
        QTest::newRow("the tile's letter") << 'b' << true << QString();
        QTest::newRow("another letter") << 'Q' << true << QString();
        QTest::newRow("a digit") << '7' << true << QString();
        QTest::newRow("a space") << ' ' << false << QString();
        // Counted once, not again as the key goes on to the window.
        QTest::newRow("the tile's letter on the label") << 'b' << true << "Wordsfound";
        QTest::newRow("another letter on the label") << 'Q' << true << "Wordsfound";
    }
    void aKeyTypedHereIsJudgedAsOnTheKeyboard() {
        QFETCH(char, key);
        QFETCH(bool, judged);
        QFETCH(QString, control);
        const QString onKeyboard = typeOn<frmSimpleKeyBoard>(key);
        QCOMPARE(onKeyboard != typeOn<frmSimpleKeyBoard>(0), judged);
        QCOMPARE(typeOn<frmWordsUsed>(key, control), onKeyboard);
    }
};

QTEST_MAIN(TestFrmWordsUsed)
#include "tst_frmWordsUsed.moc"
