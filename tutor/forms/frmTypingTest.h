#pragma once

#include "forms/Form.h"

// The typing test is not built yet: the window offers only its Skip button, back to
// the game list, so that a pupil who opens it is never stuck.
class frmTypingTest : public Form {
    Q_OBJECT
public:
    frmTypingTest();
};
