#pragma once

#include "forms/Form.h"

class QLabel;
class QLineEdit;
class ImageButton;

// The score window: greets the pupil, shows the time taken and the points, and
// its one button saves the result and opens the hall of fame.
class frmScore : public Form {
    Q_OBJECT
public:
    frmScore();
    void onLoad() override;

private:
    void saveAndShowHallOfFame();

    QLabel* Label4;
    QLabel* Label1;
    QLineEdit* txtTime;
    QLabel* Label2;
    QLineEdit* txtpoints;
    ImageButton* HallDe;
    bool saved_ = false;
};
