#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmSettings : public Form {
    Q_OBJECT
public:
    frmSettings() : Form("frmSettings", 10605, 6990) {}
};
