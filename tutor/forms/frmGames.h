#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmGames : public Form {
    Q_OBJECT
public:
    frmGames() : Form("frmGames", 9735, 8310) {}
};
