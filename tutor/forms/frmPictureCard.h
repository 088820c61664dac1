#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmPictureCard : public Form {
    Q_OBJECT
public:
    frmPictureCard() : Form("frmPictureCard", 1800, 1700) {}
};
