// The stopwatch window: its place, Start, the one-second tick with the dial, time-up,
// and the keys typed on it.
#include "TestSupport.h"
#include "core/Random.h"
#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/frmPictureCard.h"
#include "forms/frmSentence.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimeUp.h"
#include "forms/frmTimer.h"
#include "forms/frmWord.h"
#include "forms/frmWordsUsed.h"
#include "widgets/StopwatchDial.h"

#include <QPainter>
#include <QtMath>
#include <QtTest>

namespace {

const QColor Green{0x00, 0xFF, 0x00};

// The keyboard window at a known place, shown (which opens the stopwatch), and the
// team colour and limit as the team-colour screen sets them.
frmTimer* openGame(int timeLimit, const QColor& team = Green) {
    forms().get<frmSimpleKeyBoard>()->move(300, 400);
    forms().show<frmSimpleKeyBoard>();
    auto* timer = forms().get<frmTimer>();
    timer->show();
    timer->setFillColor(team);
    state().TimeLimit = timeLimit;
    return timer;
}

QWidget* startButton(frmTimer* t) {
    return t->findChild<QWidget*>(QStringLiteral("Timer_Start_De"));
}
StopwatchDial* dial(frmTimer* t) {
    return t->findChild<StopwatchDial*>(QStringLiteral("stopwatch"));
}

void pressStart(frmTimer* t, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(startButton(t), button);
}

void tick(frmTimer* t, int times) {
    for (int i = 0; i < times; ++i)
        t->Tick();
}

// A picture of the dial as it shows now, eight times larger so that thin parts of
// the dial are many pixels wide.
class DialView {
public:
    explicit DialView(frmTimer* t) : dial_(dial(t)) {
        image_ = QImage(dial_->size() * Scale, QImage::Format_ARGB32);
        image_.fill(Qt::black);
        QPainter p(&image_);
        p.scale(Scale, Scale);
        dial_->render(&p);
        // The dial is centred across the window, 940 twips down, radius 490 twips.
        centre_ = QPointF(t->width() / 2.0, 940 / 15.0) - dial_->pos();
    }
    // The colour `clockwise` degrees round from 12 o'clock, `fraction` of the radius out.
    QColor at(double clockwise, double fraction = 0.7) const {
        const double r = 490 / 15.0 * fraction, a = qDegreesToRadians(90 - clockwise);
        const QPointF p = centre_ + QPointF(r * std::cos(a), -r * std::sin(a));
        return image_.pixelColor((p * Scale).toPoint());
    }

private:
    static constexpr int Scale = 8;
    StopwatchDial* dial_;
    QImage image_;
    QPointF centre_;
};

// A game of typed tiles: one tile, dealt "B" (R = 0 picks key 1); a right answer
// deals the next tile "T".
const QString TypedTilesGame = QStringLiteral(
    "INSERT INTO templates (Template_id, GameNumber, GameName, Panels, dragtype, droptype,"
    " backgroundletters, background, Split) VALUES (7, 7, 'Typed tiles', 0, 'Drag', 'Drop', 0, 0, "
    "0);");

// Types `key` (none: 0) on window W of a fresh typed-tiles game, or on its control
// named `control`, and tells what the game did.
template <class W>
QString typeOn(char key, bool started, bool phonics, const QString& control = {}) {
    TestSupport::Env env(false, TypedTilesGame);
    state().TemplateID = 7;
    state().PhonicsOn = phonics;
    Random::feed({0.0, 0.0, 0.5});
    frmTimer* t = openGame(60);
    if (started) pressStart(t);
    W* window = forms().get<W>();
    QWidget* target = control.isEmpty() ? window : window->template findChild<QWidget*>(control);
    if (key) QTest::keyClick(target, key);
    return env.buildGameSummary();
}

// Every window shown or hidden, in order.
class WindowLog : public QObject {
public:
    WindowLog() { qApp->installEventFilter(this); }
    ~WindowLog() override { qApp->removeEventFilter(this); }
    QStringList events;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->isWindow() && (e->type() == QEvent::Show || e->type() == QEvent::Hide))
            events << (e->type() == QEvent::Show ? "show " : "hide ") + w->objectName();
        return false;
    }
};

} // namespace

class TestFrmTimer : public QObject {
    Q_OBJECT
private slots:
    void standsOnTheKeyboardsTopLeftCorner() {
        TestSupport::Env env;
        frmTimer* t = openGame(60);
        QCOMPARE(t->size(), QSize(104, 155)); // 1560 x 2325 twips
        QCOMPARE(t->pos(), QPoint(300, 400 - 155));
        QVERIFY(startButton(t)->isVisible());
        QCOMPARE(startButton(t)->geometry(), QRect(8, 115, 91, 37));
        QVERIFY(!t->clockRunning());
        QCOMPARE(t->findChild<QTimer*>("KeyTimer")->interval(), 1000);
        QVERIFY(!dial(t)->buttonDown());
    }

    void startActsOnReleaseOfAnyButton_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void startActsOnReleaseOfAnyButton() {
        QFETCH(Qt::MouseButton, button);
        TestSupport::Env env;
        frmTimer* t = openGame(60);
        auto* keyboard = forms().get<frmSimpleKeyBoard>();
        QList<QWidget*> keysAndTiles;
        for (int i = 1; i <= 36; ++i)
            keysAndTiles << keyboard->findChild<QWidget*>(QStringLiteral("Keys(%1)").arg(i));
        for (int k = 0; k <= 9; ++k)
            keysAndTiles << keyboard->findChild<QWidget*>(QStringLiteral("DragKey(%1)").arg(k));
        QVERIFY(!keysAndTiles.contains(nullptr));

        QTest::mousePress(startButton(t), button);
        QVERIFY(!state().KeysLive); // pressing alone starts nothing
        for (QWidget* w : keysAndTiles)
            QVERIFY(!w->isEnabled());

        QTest::mouseRelease(startButton(t), button);
        QVERIFY(state().KeysLive);
        for (QWidget* w : keysAndTiles)
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(t->clockRunning());
        QVERIFY(dial(t)->buttonDown());
        QVERIFY(!startButton(t)->isVisible());
        QCOMPARE(state().ElapsedSecs, 0); // the first second comes with the first tick
    }

    // Clicks go through the window, as the pupil's do: once the button is hidden,
    // a click where it was finds no button.
    void startRunsOnce() {
        TestSupport::Env env;
        frmTimer* t = openGame(60);
        const QPoint buttonCentre = startButton(t)->geometry().center();
        QTest::mouseClick(t->windowHandle(), Qt::LeftButton, {}, buttonCentre);
        QVERIFY(state().KeysLive);
        tick(t, 3);
        QTest::mouseClick(t->windowHandle(), Qt::LeftButton, {}, buttonCentre);
        QCOMPARE(dial(t)->slices().size(), 3); // Start again would have covered them
        QCOMPARE(dial(t)->discColour(), Green);
        QCOMPARE(state().ElapsedSecs, 3);
        QCOMPARE(DialView(t).at(12), QColor(Qt::white)); // the slices of the first seconds
    }

    void theTeamColourFillsTheDiscAtStart_data() {
        QTest::addColumn<QColor>("team");
        QTest::newRow("red") << QColor(0xFF, 0x00, 0x00);
        QTest::newRow("yellow") << QColor(0xFF, 0xFF, 0x00);
        QTest::newRow("green") << Green;
        QTest::newRow("blue") << QColor(0x00, 0x00, 0xFF);
    }
    void theTeamColourFillsTheDiscAtStart() {
        QFETCH(QColor, team);
        TestSupport::Env env;
        frmTimer* t = openGame(120, team);
        QCOMPARE(DialView(t).at(180), QColor(Qt::white)); // the bare face before Start
        pressStart(t);
        QCOMPARE(dial(t)->discColour(), team);
        const DialView started(t);
        for (double clockwise : {10.0, 90.0, 180.0, 270.0, 350.0})
            QCOMPARE(started.at(clockwise), team);
        QCOMPARE(t->fillColor(), QColor(Qt::white)); // what the slices are drawn in
    }

    // The white part grows clockwise from 12 o'clock, one step a second.
    void whiteGrowsClockwiseFromTwelve() {
        TestSupport::Env env;
        frmTimer* t = openGame(60);
        pressStart(t);
        tick(t, 10); // 60 degrees eaten
        const DialView tenSeconds(t);
        QCOMPARE(tenSeconds.at(5), QColor(Qt::white));
        QCOMPARE(tenSeconds.at(55), QColor(Qt::white));
        QCOMPARE(tenSeconds.at(70), Green);
        QCOMPARE(tenSeconds.at(180), Green);
        QCOMPARE(tenSeconds.at(340), Green);

        tick(t, 49); // the last second before time-up
        QVERIFY(forms().ifLoaded<frmTimer>());
        const double eaten = qRadiansToDegrees(dial(t)->slices().last().span);
        QVERIFY2(qAbs(eaten - 354.8) < 0.05, qPrintable(QString::number(eaten)));
        const DialView lastSecond(t);
        for (double clockwise : {5.0, 90.0, 180.0, 270.0, 350.0})
            QCOMPARE(lastSecond.at(clockwise), QColor(Qt::white));
        QCOMPARE(lastSecond.at(357.5), Green); // the few degrees left of 12 o'clock
    }

    void theEdgeWrapsOnceAtAQuarterOfTheLimit_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("wrapTick");
        QTest::newRow("red 60") << 60 << 15;
        QTest::newRow("yellow 120") << 120 << 30;
        QTest::newRow("green 180") << 180 << 45;
        QTest::newRow("blue 240") << 240 << 60;
    }
    void theEdgeWrapsOnceAtAQuarterOfTheLimit() {
        QFETCH(int, limit);
        QFETCH(int, wrapTick);
        TestSupport::Env env;
        frmTimer* t = openGame(limit);
        pressStart(t);
        const double step = (2 * (22.0 / 7.0)) / limit;
        // Tick n draws the slice from the moving edge |Angle| round to 1.58.
        QList<int> ticksNearThreeOClock;
        double lastSpan = 0;
        for (int n = 1; n < limit; ++n) {
            t->Tick();
            const StopwatchDial::Slice& s = dial(t)->slices().last();
            QCOMPARE(dial(t)->slices().size(), n);
            QCOMPARE(s.colour, QColor(Qt::white));
            QVERIFY2(qAbs(std::fmod(s.from + s.span, 2 * M_PI) - 1.58) < 1e-6,
                     "every slice ends just left of 12 o'clock");
            QVERIFY2(s.span > lastSpan, "the white part grows every second");
            lastSpan = s.span;
            if (s.from < 0.01) ticksNearThreeOClock << n;
            if (n == wrapTick) {
                // Drawn before the wrap: its edge is just above 3 o'clock, not at 6.28.
                QVERIFY(qAbs(s.from - 0.00857) < 0.0001);
            }
            if (n == wrapTick + 1) QVERIFY(qAbs(s.from - (6.28 - step)) < 0.0001);
        }
        QCOMPARE(ticksNearThreeOClock, QList<int>{wrapTick});
    }

    void timeUpComesOnTheTickOfTheLimit_data() {
        QTest::addColumn<int>("limit");
        QTest::newRow("60") << 60;
        QTest::newRow("120") << 120;
        QTest::newRow("180") << 180;
        QTest::newRow("240") << 240;
    }
    void timeUpComesOnTheTickOfTheLimit() {
        QFETCH(int, limit);
        TestSupport::Env env;
        frmTimer* t = openGame(limit);
        pressStart(t);
        tick(t, limit - 1);
        QVERIFY(forms().ifLoaded<frmTimer>());
        QVERIFY(forms().ifLoaded<frmSimpleKeyBoard>());
        QVERIFY(!forms().ifLoaded<frmTimeUp>());
        QVERIFY(t->clockRunning());

        t->Tick();
        QCOMPARE(state().ElapsedSecs, limit);
        QVERIFY(!t->clockRunning());
        QVERIFY(!forms().ifLoaded<frmTimer>());
        QVERIFY(!forms().ifLoaded<frmSimpleKeyBoard>());
        QVERIFY(forms().ifLoaded<frmTimeUp>());
        QVERIFY(forms().ifLoaded<frmTimeUp>()->isVisible());
    }

    void timeUpClosesTheGameWindowsInOrderThenOpensTimeUp() {
        TestSupport::Env env;
        frmTimer* t = openGame(60);
        forms().show<frmWord>();
        forms().show<frmSentence>();
        forms().show<frmPictureCard>();
        forms().show<frmWordsUsed>();
        pressStart(t);
        state().ElapsedSecs = 59;

        WindowLog log;
        t->Tick();
        QCOMPARE(log.events,
                 (QStringList{"hide frmTimer", "hide frmSimpleKeyBoard", "hide frmWordsUsed",
                              "hide frmSentence", "hide frmPictureCard", "hide frmWord",
                              "show frmTimeUp"}));
        QCOMPARE(forms().loadedCount(), 1);
    }

    void aCountAlreadyPastTheLimitNeverEndsTheGame() {
        TestSupport::Env env;
        frmTimer* t = openGame(60);
        pressStart(t);
        state().ElapsedSecs = 60;
        tick(t, 5);
        QVERIFY(forms().ifLoaded<frmTimer>());
        QVERIFY(!forms().ifLoaded<frmTimeUp>());
    }

    // Keys typed on the stopwatch are judged as on the keyboard window.
    void aKeyTypedHereIsJudgedAsOnTheKeyboard_data() {
        QTest::addColumn<char>("key");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("phonics");
        QTest::addColumn<bool>("judged");
        QTest::addColumn<QString>("control"); // empty: the window itself
        QTest::newRow("the tile's letter") << 'b' << true << true << true << QString();
        QTest::newRow("the tile's letter in capitals") << 'B' << true << false << true << QString();
        QTest::newRow("another letter") << 'q' << true << false << true << QString();
        QTest::newRow("a digit") << '7' << true << false << true << QString();
        QTest::newRow("a space") << ' ' << true << false << false << QString();
        QTest::newRow("the tile's letter before Start")
            << 'b' << false << true << false << QString();
        // Counted once, not again as the key goes on to the window.
        QTest::newRow("the tile's letter on the dial")
            << 'b' << true << true << true << "stopwatch";
        QTest::newRow("another letter on the dial") << 'q' << true << false << true << "stopwatch";
    }
    void aKeyTypedHereIsJudgedAsOnTheKeyboard() {
        QFETCH(char, key);
        QFETCH(bool, started);
        QFETCH(bool, phonics);
        QFETCH(bool, judged);
        QFETCH(QString, control);
        const QString onKeyboard = typeOn<frmSimpleKeyBoard>(key, started, phonics);
        const QString untouched = typeOn<frmSimpleKeyBoard>(0, started, phonics);
        QCOMPARE(onKeyboard != untouched, judged);
        QCOMPARE(typeOn<frmTimer>(key, started, phonics, control), onKeyboard);
    }
};

QTEST_MAIN(TestFrmTimer)
#include "tst_frmTimer.moc"
