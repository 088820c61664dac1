#pragma once

#include "games/GameViews.h"

#include <QString>
#include <array>

// The picture games' card pool: the 26 picture words, a to z, each dealt at most
// once a game.
class PictureDeal {
public:
    PictureDeal() { SetPics(); }

    void SetPics(); // PicWords(1..26): the 26 picture words, a to z

    // Draws a card still in the pool (PicIndex), shows it on the card and takes it
    // out of the pool; returns its word. With the pool empty, nothing is dealt and
    // the word is empty.
    QString DealCard(CardView& card);

    const std::array<QString, 27>& PicWords() const { return words_; }
    int PicIndex() const { return index_; }

private:
    std::array<QString, 27> words_{}; // element 0 unused
    int index_ = 0;
};
