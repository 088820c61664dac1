/*
 * Maps each GameWindow name to its window class in one switch, withWindow, and runs the three
 * public calls through forms(). They show one window, gather the loaded side windows into a
 * SideViews, and unload a list of windows in the order the list gives.
 */
#include "forms/GameWindows.h"

#include "forms/Forms.h"
#include "forms/frmPictureCard.h"
#include "forms/frmSentence.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimer.h"
#include "forms/frmWord.h"
#include "forms/frmWordsUsed.h"

namespace {

// The one place that knows which window class each name stands for.
template <class Action> void withWindow(GameWindow w, Action&& act) {
    // Each case calls the caller's templated lambda with the class as T. A value outside the six
    // cases matches none, so nothing is done.
    switch (w) {
    case GameWindow::Keyboard:
        return act.template operator()<frmSimpleKeyBoard>();
    case GameWindow::Stopwatch:
        return act.template operator()<frmTimer>();
    case GameWindow::Word:
        return act.template operator()<frmWord>();
    case GameWindow::WordsFound:
        return act.template operator()<frmWordsUsed>();
    case GameWindow::PictureCard:
        return act.template operator()<frmPictureCard>();
    case GameWindow::Sentence:
        return act.template operator()<frmSentence>();
    }
}

} // namespace

void showGameWindow(GameWindow w) {
    withWindow(w, []<class T>() { forms().show<T>(); });
}

SideViews loadedSideViews() {
    SideViews views;
    // Only the four side windows are looked up here; the keyboard and the stopwatch are not.
    views.word = forms().ifLoaded<frmWord>();
    views.strip = forms().ifLoaded<frmWordsUsed>();
    views.card = forms().ifLoaded<frmPictureCard>();
    views.sentence = forms().ifLoaded<frmSentence>();
    return views;
}

void unloadGameWindows(const GameWindows& windows) {
    // The caller's list sets the order; with GameWindowOrder::Leftovers, for example, the keyboard
    // is unloaded after every side window.
    for (GameWindow w : windows)
        withWindow(w, []<class T>() { forms().unload<T>(); });
}
