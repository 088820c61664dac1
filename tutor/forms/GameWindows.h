#pragma once

#include "games/GameTypes.h"
#include "games/GameViews.h"

// The game's windows, named by GameWindow, on the windows' side: each name stands for
// one window class here, so every screen that closes "the game's windows" closes the
// same ones.
void showGameWindow(GameWindow w);
// The side windows now loaded, as what a rule shows on.
SideViews loadedSideViews();
// Unloads each window named, in the order given; a window not loaded is passed over.
void unloadGameWindows(const GameWindows& windows);

// The orders in which the game's windows go.
namespace GameWindowOrder {
// Time-up: the stopwatch itself first, then the keyboard and every side window.
inline const GameWindows TimeUp{GameWindow::Stopwatch,   GameWindow::Keyboard,
                                GameWindow::WordsFound,  GameWindow::Sentence,
                                GameWindow::PictureCard, GameWindow::Word};
// Leaving from a menu screen (Exit, Back): whatever a game may have left loaded. A
// side window loads the keyboard it stands against, so the keyboard goes last.
inline const GameWindows Leftovers{GameWindow::PictureCard, GameWindow::Stopwatch,
                                   GameWindow::Word,        GameWindow::WordsFound,
                                   GameWindow::Sentence,    GameWindow::Keyboard};
// A keyboard game that needs none of the side windows makes sure none is loaded.
inline const GameWindows SideWindows{GameWindow::Word, GameWindow::WordsFound, GameWindow::Sentence,
                                     GameWindow::PictureCard};
} // namespace GameWindowOrder
