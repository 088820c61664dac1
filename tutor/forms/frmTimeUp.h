#pragma once

#include "forms/Form.h"

class QLabel;
class ImageButton;

// Shown by the stopwatch when a game runs out of time: no score, three ways on.
// Play again goes through the team-colour screen, Another game to the game list,
// Exit ends the tutor.
class frmTimeUp : public Form {
    Q_OBJECT
public:
    frmTimeUp();

private:
    void playAgain();
    void anotherGame();
    void exitTutor();

    QLabel* Label1;
    ImageButton* PlayAgainDe;
    ImageButton* AnotherDe;
    ImageButton* Exitde;
};
