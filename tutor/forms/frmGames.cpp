/*
 * Builds the game list screen: entries from Games, sound and phonics switches bound to the shared
 * state, and three buttons whose handlers run as database steps. A double click on the list
 * viewport, caught by the event filter, starts the selected game. selectTemplate turns the entry's
 * leading number into state().TemplateID, and startGame and hallOfFame use that to choose between
 * the typing test and the team-colour screen. Every path out unloads this window, and Back and
 * Exit also unload the leftover game windows in GameWindowOrder::Leftovers.
 */
#include "forms/frmGames.h"

#include "core/SharedState.h"
#include "data/Games.h"
#include "forms/Forms.h"
#include "forms/GameWindows.h"
#include "forms/TutorApplication.h"
#include "forms/frmErrmsg.h"
#include "forms/frmHalloffame.h"
#include "forms/frmSelectGame.h"
#include "forms/frmSettings.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimer.h"
#include "forms/frmTypingTest.h"
#include "games/GameTypes.h"
#include "platform/WindowStyle.h"
#include "widgets/ImageButton.h"
#include "widgets/SwitchPicture.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>

using WindowStyle::twips;

namespace {

// Game numbers have one or two digits: a point in third place means two, anything
// else means the first character alone.
int gameNumberOf(const QString& entry) {
    // Example: "12. Capitals" has its point at index 2, so the first two characters give 12. "3.
    // Rhymes" has it at index 1, so "3" gives 3. An entry with a point further along reads only
    // its first character.
    const int digits = entry.indexOf(QLatin1Char('.')) == 2 ? 2 : 1;
    return entry.left(digits).toInt();
}

} // namespace

frmGames::frmGames() : Form("frmGames", 9735, 8310) {
    Label1 = new QLabel(tr("Please double click a game from the game list"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(90, 30, 9630, 795));
    Label1->setFont(WindowStyle::tutorFont(21.75));
    Label1->setAlignment(Qt::AlignCenter);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twips(120, 900, 9450, 5700));
    List1->setFont(WindowStyle::tutorFont(14.25, true));
    List1->setStyleSheet(QStringLiteral("QListWidget { color: #FF0000; background: #FFFF00; }"));
    // With one selection at most, the first selected item that selectTemplate reads is the only
    // one.
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click anywhere on the list counts, on an entry or below the last.
    List1->viewport()->installEventFilter(this);

    // Each switch is two pictures at one place; the one in front tells the state.
    const QRect sound = twips(3810, 6675, 810, 675);
    const QRect phonics = twips(5145, 6675, 810, 675);
    using Kind = SwitchPicture::Kind;
    sndOff = new SwitchPicture(QStringLiteral("sndOff"), Kind::Loudspeaker, true, this, sound);
    Snd_On = new SwitchPicture(QStringLiteral("Snd_On"), Kind::Loudspeaker, false, this, sound);
    Phon_OFF =
        new SwitchPicture(QStringLiteral("Phon_OFF"), Kind::CallingHead, true, this, phonics);
    Phon_On = new SwitchPicture(QStringLiteral("Phon_On"), Kind::CallingHead, false, this, phonics);
    // Clicking the picture in front flips its shared flag and raises its partner, so the picture
    // on top matches the flag; showSwitches sets the same pairing from the state on each load.
    connect(Snd_On, &SwitchPicture::clicked, this, [this] {
        state().SoundOn = false;
        sndOff->raise();
    });
    connect(sndOff, &SwitchPicture::clicked, this, [this] {
        state().SoundOn = true;
        Snd_On->raise();
    });
    connect(Phon_On, &SwitchPicture::clicked, this, [this] {
        state().PhonicsOn = false;
        Phon_OFF->raise();
    });
    connect(Phon_OFF, &SwitchPicture::clicked, this, [this] {
        state().PhonicsOn = true;
        Phon_On->raise();
    });

    BackDe = new ImageButton(QStringLiteral("BackDe"), tr("Back to start"), ImageButton::Blue, this,
                             twips(75, 7425, 2745, 660), true, ImageButton::Arrow::Left);
    connect(BackDe, &ImageButton::clicked, this, asStep(this, &frmGames::back));
    hall_De = new ImageButton(QStringLiteral("hall_De"), tr("Hall of Fame"), ImageButton::Blue,
                              this, twips(3525, 7410, 2730, 675));
    connect(hall_De, &ImageButton::clicked, this, asStep(this, &frmGames::hallOfFame));
    Exitde = new ImageButton(QStringLiteral("Exitde"), tr("Exit"), ImageButton::RedExit, this,
                             twips(6840, 7425, 2715, 660));
    connect(Exitde, &ImageButton::clicked, this, asStep(this, &frmGames::exitTutor));
}

void frmGames::onLoad() {
    // Cleared first, so a reload does not add the entries a second time.
    List1->clear();
    List1->addItems(Games::entries());
    showSwitches();
}

void frmGames::showSwitches() {
    (state().SoundOn ? Snd_On : sndOff)->raise();
    (state().PhonicsOn ? Phon_On : Phon_OFF)->raise();
}

bool frmGames::eventFilter(QObject* watched, QEvent* e) {
    if (watched == List1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        // The double click is swallowed after the step runs. A click below the last entry acts on
        // the current selection, and startGame reports it when there is none.
        databaseStep([this] { startGame(); });
        return true;
    }
    return Form::eventFilter(watched, e);
}

bool frmGames::selectTemplate() {
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    // With nothing selected, TemplateID keeps whatever value it had before.
    if (selected.isEmpty()) return false;
    state().TemplateID = Games::templateIdOf(gameNumberOf(selected.first()->text()));
    return true;
}

void frmGames::startGame() {
    if (!selectTemplate()) {
        ShowMessage(tr("Please choose a game from the list."));
        return;
    }
    if (gameType(state().TemplateID).typingTest()) {
        state().TimeLimit = 0; // the typing tests are untimed
        forms().show<frmTypingTest>();
        // The stopwatch and keyboard are unloaded only after the test window is shown, so a window
        // stays loaded throughout.
        forms().unload<frmTimer, frmSimpleKeyBoard>();
    } else {
        forms().show<frmSettings>(); // the team colour starts the game
    }
    // The chooser is hidden rather than unloaded; back and exitTutor reach it again through
    // forms().
    forms().get<frmSelectGame>()->hide();
    forms().unload<frmGames>();
}

void frmGames::hallOfFame() {
    if (!selectTemplate()) {
        ShowMessage(tr("Please choose a game from the list before viewing its high score table."));
        return;
    }
    if (gameType(state().TemplateID).typingTest()) {
        // Typing-test results are saved untimed, so their table is the one for
        // limit 0, whichever team played last; it has no play-again.
        state().TimeLimit = 0;
        forms().show<frmHalloffame>();
        forms().get<frmHalloffame>()->hidePlayAgain();
    } else {
        forms().show<frmSettings>();
        // The team colour picks a table, not a game.
        forms().get<frmSettings>()->askForTable(
            tr("Please select a team colour to view the high score table for ") +
            Games::nameOf(state().TemplateID));
    }
    // Unlike startGame, this path leaves the chooser as it is.
    forms().unload<frmGames>();
}

void frmGames::back() {
    // Loaded before this window goes, so the tutor never finds itself windowless.
    auto* chooser = forms().get<frmSelectGame>();
    forms().unload<frmGames>();
    unloadGameWindows(GameWindowOrder::Leftovers);
    // Shown last, once the game list and every leftover game window are gone.
    chooser->show();
}

void frmGames::exitTutor() {
    forms().unload<frmGames>();
    unloadGameWindows(GameWindowOrder::Leftovers);
    // The chooser is unloaded last, after the game list and the leftover game windows.
    forms().unload<frmSelectGame>();
}
