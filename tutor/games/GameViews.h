#pragma once

#include <QString>

// What a rule shows, and on which window. The windows implement these; a rule
// decides what to show and calls them, so rule tests can use fakes instead of
// opening windows.

// The keyboard window: keys Keys(1..36), each with its letter or digit in capitals,
// and tiles DragKey(0..9).
class KeyboardView {
public:
    virtual ~KeyboardView() = default;

    virtual QString keyLetter(int keyIndex) const = 0;
    // The key shows the picture of its small letter.
    virtual void markKey(int keyIndex) = 0;

    // The number of tiles the first deal fills (0 when the game has no templates row).
    virtual int firstDealSize() const = 0;
    // The tile takes the letter of this key, in the picture style of the game's tiles;
    // it keeps its visibility.
    virtual void dealTile(int tile, int keyIndex) = 0;
    virtual void showTile(int tile) = 0;
    virtual void hideTile(int tile) = 0;
    // The key shows the picture of the tile placed on it.
    virtual void placeTile(int tile, int keyIndex) = 0;
    // The red frame round a tile or a key, or none.
    virtual void frameTile(int tile) = 0;
    virtual void frameKey(int keyIndex) = 0;
    virtual void hideFrame() = 0;

    // The game is over by its goal (the score window follows).
    virtual void endGame() = 0;
};

// The rhyme games' word window.
class WordView {
public:
    virtual ~WordView() = default;
    virtual void showWord(const QString& word, const QString& ending) = 0;
    virtual void showCount(int wordsToFind) = 0;
    // The capital-letter picture of the key last pressed, or none.
    virtual void showKeyPicture(const QString& letter) = 0;
    virtual void hideKeyPicture() = 0;
};

// The words-found strip under the keyboard.
class StripView {
public:
    virtual ~StripView() = default;
    virtual void append(const QString& t) = 0;
    virtual void replace(const QString& t) = 0;
    virtual void clear() = 0;
    virtual void refresh() = 0; // the new text shows at once, before the rule goes on
};

// The picture games' card.
class CardView {
public:
    virtual ~CardView() = default;
    virtual void showCard(const QString& word) = 0; // the picture that the word names
};

// The word-type game's question.
class SentenceView {
public:
    virtual ~SentenceView() = default;
    virtual void showQuestion(const QString& wordType, const QString& sentence) = 0;
};

// The side windows a game has open once its keyboard stands; null for those it has not.
struct SideViews {
    WordView* word = nullptr;
    StripView* strip = nullptr;
    CardView* card = nullptr;
    SentenceView* sentence = nullptr;
};
