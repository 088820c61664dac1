/*
 * Keeps a pressed flag, set on any press and cleared on release, repainting each time.
 */
#include "widgets/PressButton.h"

#include <QMouseEvent>

PressButton::PressButton(const QString& name, QWidget* parent, const QRect& geometry)
    : QWidget(parent) {
    setObjectName(name);
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
}

void PressButton::mousePressEvent(QMouseEvent* e) {
    e->accept();
    pressed_ = true;
    update();
}

void PressButton::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    // A release with no press before it emits nothing.
    if (!pressed_) return;
    pressed_ = false;
    update();
    emit clicked();
}
