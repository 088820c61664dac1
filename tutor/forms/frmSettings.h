#pragma once

#include "forms/Form.h"

#include <QColor>

class QLabel;
class OvalButton;
class TeamBird;

// The team-colour screen. The team fixes the time limit: red 60 s, yellow 120,
// green 180, blue 240. As it loads, the choice starts the selected game in the team's
// colour; once the game list asks it for a table, the choice picks which of the
// game's tables to show instead. Every choice unloads the screen.
class frmSettings : public Form {
    Q_OBJECT
public:
    frmSettings();
    void onLoad() override;

    // The game list asks for a hall-of-fame table in its own words.
    void askForTable(const QString& instruction);
    bool picksTable() const { return picksTable_; }

private:
    struct Team {
        QColor colour;
        int seconds;
    };
    void choose(const Team& team);

    TeamBird* Image1; // red
    TeamBird* Image3; // yellow
    TeamBird* Image4; // green
    TeamBird* Image2; // blue
    OvalButton* redDe;
    OvalButton* YellowDe;
    OvalButton* GreenDe;
    OvalButton* BlueDe;
    QLabel* lblIT;
    bool picksTable_ = false;
};
