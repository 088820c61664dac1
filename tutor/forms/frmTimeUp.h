#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmTimeUp : public Form {
    Q_OBJECT
public:
    frmTimeUp() : Form("frmTimeUp", 8895, 2715) {}
};
