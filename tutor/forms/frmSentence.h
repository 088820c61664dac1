#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmSentence : public Form {
    Q_OBJECT
public:
    frmSentence() : Form("frmSentence", 8400, 2000) {}
};
