#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmSimpleKeyBoard : public Form {
    Q_OBJECT
public:
    frmSimpleKeyBoard() : Form("frmSimpleKeyBoard", 11940, 5565) {}
    void EnableKeysAndTiles() {} // Start: tiles DragKey(0..9), then keys Keys(1..36)
};
