#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmSelectGame : public Form {
    Q_OBJECT
public:
    frmSelectGame() : Form("frmSelectGame", 11445, 10200) {}
};
