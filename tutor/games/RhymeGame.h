#pragma once

#include "games/GameRule.h"

#include <QString>
#include <array>

// Rhymes: the word window shows a word and its ending, and each key pressed, typed
// or clicked, makes a word of the key and the ending. A word of the table that is
// not the shown word, made with a key not yet used in this round, is a rhyme found.
// A round asks for a number of rhymes; seven rounds, one per word group 1 to 7,
// make a game, which then ends with the score window. The word and the number come
// from the group's common words; any word of the table counts as a rhyme.
class RhymeGame : public GameRule {
public:
    RhymeGame(KeyboardView& keyboard, const QString& wordTable);

    // The game's groups and its first word. A group with nothing to find is passed
    // over before play begins.
    void start(const SideViews& views) override;

    void typedKey(const QString& character) override; // case as typed
    void clickedKey(int keyIndex) override;

    // Shows a word of round RoundNo's group and sets the rhymes to find. The first
    // round marks the shown word's last character as used; later rounds hide the
    // key picture instead.
    void PickRhymeWord(bool firstRound);

    struct Progress {
        QString WordTable;
        std::array<int, 9> GroupIds{}; // the word group of each round
        int RoundNo = 0;               // 0..6
        int WordsToFind = 0;           // rhymes still to find in this round
        int UsedCount = 0;             // keys used in this round: UsedLetters(1..UsedCount)
        std::array<QString, 51> UsedLetters{};
        QString Word;   // the word on show
        QString Ending; // and its ending
        QString Typed;  // the word the last answer made: its key and the ending
    };
    const Progress& progress() const { return p_; }

private:
    void judge(const QString& key, bool typed);
    void rhymeFound(const QString& key, bool typed);
    // Ends the round, and every following round that has nothing to find; after
    // the seventh the game is over.
    void endRounds(bool typed);

    KeyboardView& keyboard_;
    WordView* word_ = nullptr;
    StripView* strip_ = nullptr;
    Progress p_;
};
