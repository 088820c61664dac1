#pragma once

#include <QString>

class KeyBox;

// First letter of the picture: the pupil types, or clicks on the keyboard, the first
// letter of the word on the picture card. A right answer plays the letter's sound
// (phonics on) or an effect (phonics off), marks the letter's key with its letter
// picture and deals the next card; the 26th right answer ends the game. A wrong
// answer keeps the card and the count.
//
// The game's state is RoundNo (right answers) and the card on show, whose first
// letter the card window keeps as its tag. Each answer is judged whole; once the
// game has ended no keyboard is loaded, and every later answer does nothing.
class FirstLetterGame {
public:
    static void typedKey(const QString& character); // from CheckKey
    static void clickedKey(int keyIndex);           // Keys(1..36)

private:
    // `clicked`: the key clicked, or null for a typed letter.
    static void judge(const QString& letter, KeyBox* clicked);
};
