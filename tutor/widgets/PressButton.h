#pragma once

#include <QWidget>

// What every drawn button of the tutor shares: it looks pressed while a mouse
// button is held on it and acts (clicked) when that button is released, whichever
// button it was and wherever the pointer then is. Subclasses only paint.
class PressButton : public QWidget {
    Q_OBJECT
public:
    PressButton(const QString& name, QWidget* parent, const QRect& geometry);

    bool isPressed() const { return pressed_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    bool pressed_ = false;
};
