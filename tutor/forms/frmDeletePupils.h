#pragma once

#include "forms/Form.h"

class QLabel;
class QListWidget;
class ImageButton;

// The teacher's screen for removing pupils: every pupil as "id - name", and Delete
// removes the highlighted one at once. Their results stay in the hall of fame.
class frmDeletePupils : public Form {
    Q_OBJECT
public:
    frmDeletePupils();
    void onLoad() override;

private:
    void fillList();
    void Delete();
    void Close();

    QLabel* Label1;
    QListWidget* lbkids;
    ImageButton* DeleteDe;
    ImageButton* CloseDe;
};
