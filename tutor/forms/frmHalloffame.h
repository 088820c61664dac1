#pragma once

#include "forms/Form.h"

#include <array>

class QLabel;
class QLineEdit;
class ImageButton;

// The hall of fame: the best ten results of the current game (TemplateID) for the
// current time limit (TimeLimit, the team colour), and three ways on.
class frmHalloffame : public Form {
    Q_OBJECT
public:
    frmHalloffame();
    void onLoad() override;

    // Openers that only show the table hide Play again right after the show.
    void hidePlayAgain();

private:
    void fillRows();
    void playAgain();
    void anotherGame();
    void exitTutor();

    static constexpr int Rows = 10;
    QLabel* Label1;
    QLabel* Label17;
    // Index 0 is unused: rows are numbered 1 to 10, as on screen.
    std::array<QLineEdit*, Rows + 1> Pname{};
    std::array<QLineEdit*, Rows + 1> Ptime{};
    std::array<QLineEdit*, Rows + 1> Points{};
    std::array<QLineEdit*, Rows + 1> TheDate{};
    ImageButton* PlayAgainDe;
    ImageButton* Exitde;
    ImageButton* AnotherDe;
};
