#pragma once

#include "forms/Form.h"

#include <QColor>
#include <QTimer>

class ImageButton;
class StopwatchDial;

// The stopwatch window above the keyboard window's top-left corner. Its Start
// button makes the keys live; then each second eats one more slice of the dial,
// which Start fills with the team colour, until the time limit ends the game.
// Keys typed here are judged as on the keyboard window.
class frmTimer : public Form {
    Q_OBJECT
public:
    frmTimer();
    void onLoad() override;

    void setFillColor(const QColor& c) { fill_ = c; } // the team colour, before Start
    QColor fillColor() const { return fill_; }
    void Start(); // what releasing the Start button does
    void Tick();  // one second of the stopwatch
    // The game reached its goal: the clock stops, ElapsedSecs keeps the time taken.
    void stopClock() { KeyTimer->stop(); }
    bool clockRunning() const { return KeyTimer->isActive(); }

protected:
    bool onKeyPreview(QKeyEvent* e) override;

private:
    void timeUp();

    QTimer* KeyTimer; // the one-second tick

    ImageButton* Timer_Start_De;
    StopwatchDial* stopwatch;
    QColor fill_{0xFF, 0x00, 0x00};
    float Angle = -1.58f; // moving edge of the eaten part, radians (negative: a slice edge)
    double AngleStep = 0; // radians eaten per second
};
