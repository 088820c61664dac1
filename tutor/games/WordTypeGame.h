#pragma once

#include "games/GameRule.h"

#include <QList>
#include <QString>

// Word type in a sentence: the sentence window asks for the verb, the noun or the
// adjective of a sentence, and the pupil spells it a letter at a time, typed or
// clicked. Letters that continue the word show in capitals in the words-found strip;
// a wrong one is taken back with the wrong sound. Each completed word brings the next
// sentence, and the sixth ends the game.
//
// A game never shows a sentence twice while any it has not shown is left.
class WordTypeGame : public GameRule {
public:
    WordTypeGame(KeyboardView& keyboard, const QString& sentenceTable);

    // An empty strip and nothing typed, and the game's first sentence.
    void start(const SideViews& views) override;

    void typedKey(const QString& character) override;
    void clickedKey(int keyIndex) override;

    struct Progress {
        QString WordTable;         // the sentence table
        int SentenceNo = 0;        // words completed
        QList<int> SentencesShown; // rows of the sentence table shown in this game
        QString TargetWord;        // the word asked for
        QString Typed;             // its letters accepted so far, as the strip shows them
        int TypedLen = 0;          // and how many
    };
    const Progress& progress() const { return p_; }

private:
    void answer(const QString& letter, const QString& wrongSound);
    void pickSentence();

    KeyboardView& keyboard_;
    StripView* strip_ = nullptr;
    SentenceView* sentence_ = nullptr;
    Progress p_;
};
