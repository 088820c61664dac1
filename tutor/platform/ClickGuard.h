#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Children double-click everything. When the first click of a double click opens a
// new window under the pointer, the second click would act on whatever control of
// that window lies there (Next, Exit, a game list that says no game is chosen).
// So a release or a double click counts only on the control that received the press
// that began it; anything else is dropped, and a newly shown window ignores the rest
// of a click that began on another one. A release still reaches the pressed control
// wherever the pointer is, so a tile dragged onto a key still drops.
class ClickGuard : public QObject {
    Q_OBJECT
public:
    // Once per application (the tutor and every test); later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    using QObject::QObject;

    QPointer<QWidget> pressed_; // the control that received the press beginning the click
    quint64 pressTime_ = 0;
    quint64 passedTime_ = 0; // the last release or double click let through
};
