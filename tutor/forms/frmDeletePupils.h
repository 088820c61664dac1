#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmDeletePupils : public Form {
    Q_OBJECT
public:
    frmDeletePupils() : Form("frmDeletePupils", 6690, 7635) {}
};
