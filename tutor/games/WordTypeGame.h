#pragma once

#include <QString>

// Word type in a sentence: the sentence window asks for the verb, the noun or the
// adjective of a sentence, and the pupil spells it a letter at a time, typed or
// clicked. Letters that continue the word show in capitals in the words-found strip;
// a wrong one is taken back with the wrong sound. Each completed word brings the next
// sentence, and the sixth ends the game.
//
// A game never shows a sentence twice while any it has not shown is left.
class WordTypeGame {
public:
    // The sentence window's load: an empty strip and counters, and the game's table.
    // False for a template that is no word-type game: then nothing is asked.
    static bool start();
    static void firstSentence();

    static void typedKey(const QString& character); // from CheckKey
    static void clickedKey(int keyIndex);

private:
    static void answer(const QString& letter, const QString& wrongSound);
    static void pickSentence();
};
