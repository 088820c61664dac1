#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmHalloffame : public Form {
    Q_OBJECT
public:
    frmHalloffame() : Form("frmHalloffame", 9990, 8400) {}
    void hidePlayAgain() {} // hides PlayAgainDe and PlayAgainPr
};
