#pragma once

#include "games/GameRule.h"
#include "games/PictureDeal.h"

#include <QString>

// Spell the picture word: the pupil types, or clicks on the keyboard, the letters of
// the word on the picture card one by one. The letters accepted so far show in the
// words-found strip; a letter that does not go on the word is refused with a sound
// and taken back. A complete word marks a key with its letter picture and deals the
// next card; the 26th word ends the game.
//
// The word under way is TargetWord, with the letters accepted so far in Typed (in
// capitals) and TypedLen, which the strip shows.
class SpellPictureGame : public GameRule {
public:
    explicit SpellPictureGame(KeyboardView& keyboard);

    // Nothing typed, and the first card.
    void start(const SideViews& views) override;

    void typedKey(const QString& character) override;
    void clickedKey(int keyIndex) override;

    struct Progress {
        int RoundNo = 0; // words completed
        QString TargetWord;
        QString Typed;    // the letters of TargetWord accepted so far, in capitals
        int TypedLen = 0; // and how many
        PictureDeal cards;
    };
    const Progress& progress() const { return p_; }

private:
    // `clickedKey`: the key clicked, or 0 for a typed letter.
    void judge(const QString& letter, int clickedKey);

    KeyboardView& keyboard_;
    CardView* card_ = nullptr;
    StripView* strip_ = nullptr;
    Progress p_;
};
