#pragma once

#include "forms/Form.h"

class QLabel;
class QLineEdit;
class ImageButton;

// Adding a pupil: the pupil types their name; Next stores it, makes them the
// current pupil and goes on to the game list; Back returns to the chooser.
class frmNewPupil : public Form {
    Q_OBJECT
public:
    frmNewPupil();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Back();
    void Next();

    QLabel* Label2;
    QLineEdit* txtpupilname;
    ImageButton* BackDe;
    ImageButton* NextDe;
};
