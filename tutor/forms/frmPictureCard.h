#pragma once

#include "forms/Form.h"
#include "games/GameViews.h"

class QLabel;

// The picture card standing on the keyboard window's top edge in the picture games:
// the picture of the card the game's rule deals.
// It passes no keys on: while it is the active window, typing does nothing.
class frmPictureCard : public Form, public CardView {
    Q_OBJECT
public:
    frmPictureCard();
    void onLoad() override; // places the window

    void showCard(const QString& word) override;

private:
    QLabel* pic;
};
