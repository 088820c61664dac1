#pragma once

#include "games/GameViews.h"

#include <QStringList>
#include <array>

// One fake of every view a rule shows on, so a rule is tested without opening
// windows: each call is logged in words ("deal 0 S", "mark B", "card cat", "end"),
// and what the windows would show is kept (the word, the strip's text, the card).
class FakeViews : public KeyboardView,
                  public WordView,
                  public StripView,
                  public CardView,
                  public SentenceView {
public:
    QStringList log;
    int firstDeal = 0;               // tiles the first deal fills
    int ends = 0;                    // calls of endGame
    std::array<QString, 10> tiles{}; // the letter each tile was dealt
    QString word, ending, strip, card, wordType, sentence;

    SideViews sides() { return {this, this, this, this}; }
    QStringList take(); // the log so far, which then starts afresh

    // KeyboardView: the tutor's key table, B to Z, 1 to 9, 0 and A.
    QString keyLetter(int keyIndex) const override;
    void markKey(int keyIndex) override;
    int firstDealSize() const override { return firstDeal; }
    void dealTile(int tile, int keyIndex) override;
    void showTile(int tile) override;
    void hideTile(int tile) override;
    void placeTile(int tile, int keyIndex) override;
    void frameTile(int tile) override;
    void frameKey(int keyIndex) override;
    void hideFrame() override;
    void endGame() override;

    // WordView
    void showWord(const QString& w, const QString& e) override;
    void showCount(int wordsToFind) override;
    void showKeyPicture(const QString& letter) override;
    void hideKeyPicture() override;

    // StripView: the text is kept, not logged
    void append(const QString& t) override { strip += t; }
    void replace(const QString& t) override { strip = t; }
    void clear() override { strip.clear(); }
    void refresh() override {}

    // CardView, SentenceView
    void showCard(const QString& w) override;
    void showQuestion(const QString& type, const QString& s) override;
};

// The key index of a character of the key table (either case), or -1.
int keyTableIndex(const QString& c);
