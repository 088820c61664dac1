#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmTypingTest : public Form {
    Q_OBJECT
public:
    frmTypingTest() : Form("frmTypingTest", 9570, 6765, false) {}
};
