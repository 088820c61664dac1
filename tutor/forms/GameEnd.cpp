/*
 * Shows the score window first, so it is loaded before the game windows go and the registry never
 * empties and quits the tutor.
 */
#include "forms/GameEnd.h"

#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/GameWindows.h"
#include "forms/frmScore.h"
#include "forms/frmTimer.h"
#include "games/GameTypes.h"

void EndGame() {
    forms().show<frmScore>();
    if (auto* timer = forms().ifLoaded<frmTimer>()) timer->stopClock();
    unloadGameWindows({GameWindow::Keyboard, GameWindow::Stopwatch});
    unloadGameWindows(gameType(state().TemplateID).sideWindows);
}
