#pragma once

#include <QString>

// Rhymes: the word window shows a word and its ending, and each key pressed, typed
// or clicked, makes a word of the key and the ending. A word of the table that is
// not the shown word, made with a key not yet used in this round, is a rhyme found.
// A round asks for a number of rhymes; seven rounds, one per word group 1 to 7,
// make a game, which then ends with the score window.
//
// Its state is the word-game part of the shared state (word table, groups, round,
// rhymes still to find, keys used, the word typed) and what the word window shows.
// Each answer is judged whole; once the game has ended no window is left to judge
// an answer on, so a later answer does nothing.
class RhymeGame {
public:
    static void typedKey(const QString& character); // from CheckKey, case as typed
    static void clickedKey(int keyIndex);           // Keys(1..36) of the keyboard window

    // The word window's load: the game's word table and groups, and its first word.
    static void start();

    // Shows a word of round RoundNo's group and sets the rhymes to find. The first
    // round marks the shown word's last character as used; later rounds hide the
    // key picture instead.
    static void PickRhymeWord(bool firstRound);

private:
    static void judge(const QString& key, bool typed);
    static void rhymeFound(const QString& key, bool typed);
    // Ends the round, and every following round that has nothing to find; after
    // the seventh the game is over.
    static void endRounds(bool typed);
};
