#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmSimpleKeyBoard : public Form {
    Q_OBJECT
public:
    frmSimpleKeyBoard() : Form("frmSimpleKeyBoard", 11940, 5565) {}
};
