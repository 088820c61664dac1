#include "forms/frmTimer.h"

#include "core/SharedState.h"
#include "forms/AnswerDispatch.h"
#include "forms/Forms.h"
#include "forms/GameWindows.h"
#include "forms/TutorApplication.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimeUp.h"
#include "platform/WindowStyle.h"
#include "widgets/ImageButton.h"
#include "widgets/StopwatchDial.h"

#include <QKeyEvent>

using WindowStyle::twips;

namespace {
// Every slice ends here, just left of 12 o'clock (radians counter-clockwise from 3).
constexpr float TopEdge = 1.58f;
constexpr double PixelsPerTwip = 1.0 / WindowStyle::TwipsPerPixel;
} // namespace

frmTimer::frmTimer() : Form("frmTimer", 1560, 2325) {
    KeyTimer = new QTimer(this);
    KeyTimer->setObjectName(QStringLiteral("KeyTimer"));
    KeyTimer->setInterval(1000);
    connect(KeyTimer, &QTimer::timeout, this, asStep(this, &frmTimer::Tick));

    // The dial is centred across the window, 940 twips down, radius 490.
    stopwatch = new StopwatchDial(this, twips(30, -15, 1440, 1650),
                                  QPointF(width() / 2.0, 940 * PixelsPerTwip), 490 * PixelsPerTwip);
    stopwatch->setObjectName(QStringLiteral("stopwatch"));

    Timer_Start_De = new ImageButton(QStringLiteral("Timer_Start_De"), tr("START"),
                                     ImageButton::Blue, this, twips(120, 1725, 1365, 555));
    connect(Timer_Start_De, &ImageButton::clicked, this, asStep(this, &frmTimer::Start));

    setKeyPreview(true);
}

// Stands on the keyboard window's top edge, flush with its left end.
void frmTimer::onLoad() {
    Angle = -TopEdge;
    const QWidget* keyboard = forms().get<frmSimpleKeyBoard>();
    move(keyboard->x(), keyboard->y() - height());
}

bool frmTimer::onKeyPreview(QKeyEvent* e) {
    // Judged as on the keyboard window. Consumed, as there: nothing here takes keys,
    // and a key left to a control would come back to the preview on its way up.
    CheckTypedText(e->text());
    return true;
}

void frmTimer::Start() {
    stopwatch->setButtonDown(true);
    state().KeysLive = true;
    if (auto* keyboard = forms().ifLoaded<frmSimpleKeyBoard>()) keyboard->EnableKeysAndTiles();

    stopwatch->drawDisc(fill_);   // the team colour
    AngleStep = 2 * (22.0 / 7.0); // a full turn, taken as 44/7, over the time limit
    AngleStep = AngleStep / state().TimeLimit;
    Angle = -TopEdge;
    fill_ = Qt::white; // every slice from now on eats the team colour
    KeyTimer->start();

    // The button is gone for the rest of the game: Start runs once.
    Timer_Start_De->hide();
}

void frmTimer::Tick() {
    state().ElapsedSecs = state().ElapsedSecs + 1;
    Angle = float(Angle + AngleStep);

    // The slice from |Angle| counter-clockwise round to the top edge: seen on the
    // clock, from just left of 12 o'clock clockwise to the moving edge. Each second
    // it reaches one step further, so the white part grows clockwise.
    stopwatch->drawSlice(-Angle, TopEdge, fill_);
    // Past 3 o'clock the edge goes on from just under a full turn, without a gap.
    if (Angle > -0.01f) Angle = -6.28f;

    if (state().ElapsedSecs == state().TimeLimit) timeUp();
}

void frmTimer::timeUp() {
    KeyTimer->stop();
    unloadGameWindows(GameWindowOrder::TimeUp);
    forms().show<frmTimeUp>();
}
