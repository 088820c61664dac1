#pragma once

#include "forms/Form.h"

class QLabel;

// The picture card standing on the keyboard window's top edge in the picture games:
// one picture of the 26 picture words at a time, each dealt at most once a game.
// It passes no keys on: while it is the active window, typing does nothing.
class frmPictureCard : public Form {
    Q_OBJECT
public:
    frmPictureCard();
    // Fills the card pool, places the window and deals the first card, which
    // starts the game's word: RoundNo and TypedLen 0, TargetWord its word.
    void onLoad() override;

    void SetPics(); // PicWords(1..26): the 26 picture words, a to z

    // Draws a card still in the pool (PicIndex), shows its picture and takes it out
    // of the pool; returns its word. With the pool empty, nothing is dealt and the
    // word is empty.
    QString DealCard();

    // The first letter of the card on show, as the first-letter game compares it.
    QString picTag() const { return picTag_; }
    void setPicTag(const QString& t) { picTag_ = t; }

private:
    QLabel* pic;
    QString picTag_;
};
