#pragma once

#include <QString>

class KeyBox;

// Spell the picture word: the pupil types, or clicks on the keyboard, the letters of
// the word on the picture card one by one. The letters accepted so far show in the
// words-found strip; a letter that does not go on the word is refused with a sound
// and taken back. A complete word marks a key with its letter picture and deals the
// next card; the 26th word ends the game.
//
// The game's state is the word under way in the shared state: TargetWord, Typed
// (in capitals), TypedLen and RoundNo (words completed), with the card pool.
// Each answer is judged whole; once the game has ended no keyboard is loaded, and
// every later answer does nothing.
class SpellPictureGame {
public:
    static void typedKey(const QString& character); // from CheckKey
    static void clickedKey(int keyIndex);           // Keys(1..36)

private:
    // `clicked`: the key clicked, or null for a typed letter.
    static void judge(const QString& letter, KeyBox* clicked);
};
