#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmWordsUsed : public Form {
    Q_OBJECT
public:
    frmWordsUsed() : Form("frmWordsUsed", 11940, 705) {}
};
