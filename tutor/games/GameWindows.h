#pragma once

#include "games/GameViews.h"

#include <vector>

// The windows a game opens beside the pupil chooser and the game list: the keyboard,
// the stopwatch and the side windows of the word and picture games. Named here once,
// so every screen that closes "the game's windows" closes the same ones.
enum class GameWindow { Keyboard, Stopwatch, Word, WordsFound, PictureCard, Sentence };
using GameWindows = std::vector<GameWindow>;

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
