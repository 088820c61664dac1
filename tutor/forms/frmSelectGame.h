#pragma once

#include "forms/Form.h"

class QLabel;
class ImageButton;
class SortedComboBox;
class TitlePicture;

// The pupil chooser, the tutor's first screen: the pupil picks their name from the
// list, which leads to the game list. New Player leads to the add-a-pupil screen;
// Alt+D, which nothing on the screen mentions, to the delete-pupils screen.
class frmSelectGame : public Form {
    Q_OBJECT
public:
    frmSelectGame();

    // Makes the pupil shown in the name box the current pupil; false (after a
    // message) when the box is empty or nobody has that name.
    bool RunGame();

protected:
    void onActivate() override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool onKeyPreview(QKeyEvent* e) override;

private:
    void fillList();
    void fitShownName();
    void widenListToLongestName(const QStringList& names);
    void pickName();
    void newPlayer();
    void exitTutor();

    TitlePicture* Image1;
    QWidget* Shape1;
    QLabel* Label11;
    ImageButton* NewPlay_De;
    ImageButton* Exitde;
    SortedComboBox* cmbPupils;
    bool filledOnShow_ = false;
};
