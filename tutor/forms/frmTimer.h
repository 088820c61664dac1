#pragma once

#include "forms/Form.h"

#include <QColor>
#include <QTimer>

// Placeholder: this window is not built yet. Its interface is fixed: the
// team-colour screen sets the fill colour, the game rules stop KeyTimer.
class frmTimer : public Form {
    Q_OBJECT
public:
    frmTimer() : Form("frmTimer", 1560, 2325) {
        KeyTimer = new QTimer(this);
        KeyTimer->setObjectName(QStringLiteral("KeyTimer"));
        KeyTimer->setInterval(1000);
    }
    QTimer* KeyTimer;                                  // the one-second tick
    void setFillColor(const QColor& c) { fill_ = c; }  // the team colour, before Start
    QColor fillColor() const { return fill_; }
    void Start() {} // what releasing the Start button does
    void Tick() {}  // one second of the stopwatch

private:
    QColor fill_{0xFF, 0x00, 0x00};
};
