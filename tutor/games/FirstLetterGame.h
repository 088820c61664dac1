#pragma once

#include "games/GameRule.h"
#include "games/PictureDeal.h"

#include <QString>

// First letter of the picture: the pupil types, or clicks on the keyboard, the first
// letter of the word on the picture card. A right answer plays the letter's sound
// (phonics on) or an effect (phonics off), marks the letter's key with its letter
// picture and deals the next card; the 26th right answer ends the game. A wrong
// answer keeps the card and the count.
class FirstLetterGame : public GameRule {
public:
    explicit FirstLetterGame(KeyboardView& keyboard);

    // Nothing typed, and the first card.
    void start(const SideViews& views) override;

    void typedKey(const QString& character) override;
    void clickedKey(int keyIndex) override;

    struct Progress {
        int RoundNo = 0; // right answers
        QString PicTag;  // the first letter of the card on show
        PictureDeal cards;
    };
    const Progress& progress() const { return p_; }

private:
    // `clickedKey`: the key clicked, or 0 for a typed letter.
    void judge(const QString& letter, int clickedKey);

    KeyboardView& keyboard_;
    CardView* card_ = nullptr;
    Progress p_;
};
