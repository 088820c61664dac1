/*
 * Builds the time-up window: a centred message and three buttons, each connected through asStep to
 * one handler. Play again and Another game each show their next window first and only then unload
 * this one, while Exit unloads this window, then the game windows still open, then the
 * game-selection and game-list windows.
 */
#include "forms/frmTimeUp.h"

#include "forms/Forms.h"
#include "forms/GameWindows.h"
#include "forms/TutorApplication.h"
#include "forms/frmGames.h"
#include "forms/frmSelectGame.h"
#include "forms/frmSettings.h"
#include "forms/frmTimer.h"
#include "platform/WindowStyle.h"
#include "widgets/ImageButton.h"

#include <QLabel>

using WindowStyle::twips;

frmTimeUp::frmTimeUp() : Form("frmTimeUp", 8895, 2715) {
    Label1 = new QLabel(tr("Your time is up"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(570, 225, 7440, 1065));
    Label1->setFont(WindowStyle::tutorFont(20.25));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // The Play Again button goes at the left, the other two follow rightwards along the same
    // bottom strip.
    PlayAgainDe = new ImageButton(QStringLiteral("PlayAgainDe"), tr("Play Again"),
                                  ImageButton::Blue, this, twips(75, 1755, 2745, 705), true);
    connect(PlayAgainDe, &ImageButton::clicked, this, asStep(this, &frmTimeUp::playAgain));
    AnotherDe = new ImageButton(QStringLiteral("AnotherDe"), tr("Another Game"), ImageButton::Blue,
                                this, twips(3150, 1770, 2730, 660));
    connect(AnotherDe, &ImageButton::clicked, this, asStep(this, &frmTimeUp::anotherGame));
    Exitde = new ImageButton(QStringLiteral("Exitde"), tr("Exit"), ImageButton::RedExit, this,
                             twips(6165, 1770, 2715, 660));
    connect(Exitde, &ImageButton::clicked, this, asStep(this, &frmTimeUp::exitTutor));
}

void frmTimeUp::playAgain() {
    forms().show<frmSettings>();
    forms().unload<frmTimeUp>();
}

void frmTimeUp::anotherGame() {
    forms().show<frmGames>();
    forms().unload<frmTimeUp>();
}

void frmTimeUp::exitTutor() {
    forms().unload<frmTimeUp>();
    // The game windows are unloaded in the Leftovers order, after this window has already gone.
    unloadGameWindows(GameWindowOrder::Leftovers);
    forms().unload<frmSelectGame, frmGames>();
}
