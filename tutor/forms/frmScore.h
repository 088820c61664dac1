#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmScore : public Form {
    Q_OBJECT
public:
    frmScore() : Form("frmScore", 6720, 5835) {}
};
