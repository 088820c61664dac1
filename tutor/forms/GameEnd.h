#pragma once

// The end of a game by its goal, the one way every rule ends its game (through its
// keyboard window): shows the score window, stops the stopwatch, then unloads the
// keyboard window with the game's rule, the stopwatch and the game's side windows,
// in that order.
// ElapsedSecs, TimeLimit, TemplateID and PupilID stay for the score and the hall of
// fame. Afterwards no keyboard is loaded, so every later answer does nothing.
void EndGame();
