/*
 * The team-colour screen, which works in one of two modes. Each team's bird and button both call
 * choose with that team's colour and seconds, inside databaseStep. Until askForTable is called, a
 * choice opens the keyboard window, colours the stopwatch and sets the time limit. After
 * askForTable, a choice sets the time limit, opens the hall of fame without its Play Again button
 * and unloads this screen.
 */
#include "forms/frmSettings.h"

#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/TutorApplication.h"
#include "forms/frmHalloffame.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimer.h"
#include "platform/WindowStyle.h"
#include "widgets/OvalButton.h"
#include "widgets/TeamBird.h"

#include <QLabel>

using WindowStyle::twips;

frmSettings::frmSettings() : Form("frmSettings", 10605, 6990) {
    // Each team's colour fills the stopwatch, and its seconds become the time limit.
    const Team red{QColor(0xFF, 0x00, 0x00), 60};
    const Team yellow{QColor(0xFF, 0xFF, 0x00), 120};
    const Team green{QColor(0x00, 0xFF, 0x00), 180};
    const Team blue{QColor(0x00, 0x00, 0xFF), 240};

    // A team acts at once on mouse-down on its bird, or on release of its button.
    auto wire = [this](TeamBird* bird, OvalButton* button, const Team& team) {
        // The team is captured by copy, so each connection keeps its own colour and seconds after
        // the constructor's local Team values are gone.
        auto pick = [this, team] { databaseStep([&] { choose(team); }); };
        connect(bird, &TeamBird::pressed, this, pick);
        connect(button, &OvalButton::clicked, this, pick);
    };
    using Bird = TeamBird::Kind;
    Image1 =
        new TeamBird(QStringLiteral("Image1"), Bird::Robin, this, twips(1590, 1035, 1320, 1350));
    redDe = new OvalButton(QStringLiteral("redDe"), red.colour, this, twips(1845, 2580, 810, 555));
    wire(Image1, redDe, red);
    Image3 =
        new TeamBird(QStringLiteral("Image3"), Bird::Canary, this, twips(3525, 1035, 1350, 1350));
    YellowDe = new OvalButton(QStringLiteral("YellowDe"), yellow.colour, this,
                              twips(3780, 2580, 825, 540));
    wire(Image3, YellowDe, yellow);
    Image4 =
        new TeamBird(QStringLiteral("Image4"), Bird::Parrot, this, twips(5520, 1035, 1320, 1350));
    GreenDe =
        new OvalButton(QStringLiteral("GreenDe"), green.colour, this, twips(5760, 2580, 840, 570));
    wire(Image4, GreenDe, green);
    Image2 = new TeamBird(QStringLiteral("Image2"), Bird::Jay, this, twips(7470, 1035, 1320, 1350));
    BlueDe =
        new OvalButton(QStringLiteral("BlueDe"), blue.colour, this, twips(7800, 2580, 825, 495));
    wire(Image2, BlueDe, blue);

    lblIT = new QLabel(tr("click your mouse on your team colour."), this);
    lblIT->setObjectName(QStringLiteral("lblIT"));
    lblIT->setGeometry(twips(570, 3540, 9540, 2985));
    lblIT->setFont(WindowStyle::tutorFont(24));
    lblIT->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblIT->setWordWrap(true);
}

// Every game's seconds count from 0.
void frmSettings::onLoad() {
    // Cleared at load, before any game can start from this screen.
    state().ElapsedSecs = 0;
}

// Once this has been called, every later choice takes the table branch of choose.
void frmSettings::askForTable(const QString& instruction) {
    picksTable_ = true;
    lblIT->setText(instruction);
}

void frmSettings::choose(const Team& team) {
    if (!picksTable_) {
        // The keyboard window's load unloads this screen and opens the stopwatch;
        // from here on only the stopwatch and the shared state are touched.
        forms().show<frmSimpleKeyBoard>();
        forms().get<frmTimer>()->setFillColor(team.colour);
        state().TimeLimit = team.seconds;
    } else {
        state().TimeLimit = team.seconds; // the hall of fame reads it as it loads
        forms().show<frmHalloffame>();
        // Called after show, so it acts on the hall of fame window that has just been opened.
        forms().get<frmHalloffame>()->hidePlayAgain();
        // Unloaded last, after the hall of fame has been given the time limit and opened.
        forms().unload<frmSettings>();
    }
}
