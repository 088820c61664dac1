#pragma once

#include "forms/Form.h"

class QLabel;
class QListWidget;
class ImageButton;
class SwitchPicture;

// The game list: the games of data.mdb, the sound and phonics switches, and the
// ways on: a double click starts the selected game (through the team-colour
// screen, or straight into the typing test), Hall of Fame shows its tables, Back
// returns to the pupil chooser and Exit ends the tutor. Every way out unloads it,
// so each visit starts afresh with nothing selected.
class frmGames : public Form {
    Q_OBJECT
public:
    frmGames();
    void onLoad() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showSwitches();
    bool selectTemplate(); // TemplateID from the selected entry; false when none is
    void startGame();
    void hallOfFame();
    void back();
    void exitTutor();

    QLabel* Label1;
    QListWidget* List1;
    SwitchPicture* Snd_On;
    SwitchPicture* sndOff;
    SwitchPicture* Phon_On;
    SwitchPicture* Phon_OFF;
    ImageButton* BackDe;
    ImageButton* hall_De;
    ImageButton* Exitde;
};
