#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmTimer : public Form {
    Q_OBJECT
public:
    frmTimer() : Form("frmTimer", 1560, 2325) {}
};
