/*
 * Turns mouse events on a key or tile into signals. A draggable box reports the pointer from press
 * to release, and a plain box reports a click released inside it. Hiding or disabling a box ends
 * its drag with dragCancelled.
 */
#include "widgets/KeyBox.h"

#include <QMouseEvent>
#include <QPainter>

KeyBox::KeyBox(const QString& name, const QString& tag, QWidget* parent, const QRect& geometry)
    : QWidget(parent), tag_(tag) {
    setObjectName(name);
    setGeometry(geometry);
    // Every pixel is painted: moving the drag outline over a box repaints only the box.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void KeyBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    // A picture already at the box's size, or none, is kept as it is. Any other is stretched to
    // the box's current size.
    scaled_ = picture.isNull() || picture.size() == size()
                  ? picture
                  : picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

void KeyBox::setDraggable(bool on) {
    draggable_ = on;
    setMouseTracking(on); // tiles see the pointer pass over them
}

void KeyBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (scaled_.isNull()) {
        p.fillRect(rect(), palette().color(QPalette::Base)); // the system's window colour
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        p.drawPixmap(0, 0, scaled_);
    }
}

void KeyBox::mousePressEvent(QMouseEvent* e) {
    // Every press is accepted, whatever the button, so none travels on to the box's parents.
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    if (draggable_) {
        dragging_ = true;
        grab_ = e->position().toPoint();
        // Reporting on the press shows the outline before the pointer moves.
        emit dragMoved(e->globalPosition().toPoint(), grab_);
    } else {
        pressed_ = true;
    }
}

void KeyBox::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    // A move with no button held arrives only when mouse tracking is on, which setDraggable turns
    // on for tiles. Only then is hovered sent.
    if (dragging_)
        emit dragMoved(e->globalPosition().toPoint(), grab_);
    else if (e->buttons() == Qt::NoButton)
        emit hovered();
}

void KeyBox::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    if (dragging_) {
        dragging_ = false;
        emit dragReleased(e->globalPosition().toPoint());
    } else if (pressed_) {
        pressed_ = false;
        if (rect().contains(e->position().toPoint())) emit clicked();
    }
}

// A hidden or disabled box no longer gets the release, so its drag ends here.
void KeyBox::hideEvent(QHideEvent* e) {
    cancelDrag();
    QWidget::hideEvent(e);
}

void KeyBox::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange && !isEnabled()) cancelDrag();
    QWidget::changeEvent(e);
}

void KeyBox::cancelDrag() {
    pressed_ = false;
    // A drag ended here gets dragCancelled, never dragReleased.
    if (!dragging_) return;
    dragging_ = false;
    emit dragCancelled();
}
