#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmWord : public Form {
    Q_OBJECT
public:
    frmWord() : Form("frmWord", 8400, 705) {}
};
