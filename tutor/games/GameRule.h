#pragma once

#include "games/GameViews.h"

#include <QString>

// A game's rule while it is played, with the game's state: made from the template's
// row (makeRule in GameTypes.h) as the keyboard window loads, owned by that window,
// and gone with it when the game ends by its goal, by time-up or by Close. Every
// answer is judged whole, and a rule that reaches its goal calls the keyboard's
// endGame once, as its last step.
class GameRule {
public:
    virtual ~GameRule() = default;

    // Once the game's side windows stand: the word games show their first question.
    virtual void start(const SideViews&) {}

    virtual void typedKey(const QString&) {} // one letter or digit, as typed
    virtual void clickedKey(int) {}          // Keys(1..36)

    // A tile dropped on a key, and the frame that follows the pointer while dragging.
    virtual void tileDropped(int /*tile*/, int /*keyIndex*/) {}
    virtual void tileHovered(int) {}
    virtual void dragEnteredKey(int) {}
    virtual void dragLeftKey(int) {}
};
