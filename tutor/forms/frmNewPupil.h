#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmNewPupil : public Form {
    Q_OBJECT
public:
    frmNewPupil() : Form("frmNewPupil", 6585, 3855) {}
};
