/*
 * Paints a PressButton as a shaded oval in one colour, reading isPressed() on each repaint to
 * darken the oval, shift it 1.5 pixels right and down, and dim its shadow and gloss.
 */
#include "widgets/OvalButton.h"

#include <QPainter>

OvalButton::OvalButton(const QString& name, const QColor& colour, QWidget* parent,
                       const QRect& geometry)
    : PressButton(name, parent, geometry), colour_(colour) {}

void OvalButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool pressed = isPressed();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal shift = pressed ? 1.5 : 0;
    // The 2-pixel inset leaves room for the shadow and for the pressed shift.
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2).translated(shift, shift);
    const QColor base = pressed ? colour_.darker(125) : colour_;

    // A soft shadow under the oval, less of it when pressed in.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, pressed ? 30 : 60));
    // The offset 1.5 − shift, 2 − shift keeps the shadow at the same place either way, so pressed,
    // the oval sits almost on it.
    p.drawEllipse(r.translated(1.5 - shift, 2 - shift));

    // The gradient's centre lies a fifth of the height above the middle, so the upper part is lit.
    QRadialGradient body(r.center() - QPointF(0, r.height() * 0.2), r.width() * 0.7);
    body.setColorAt(0, base.lighter(135));
    body.setColorAt(0.7, base);
    body.setColorAt(1, base.darker(150));
    p.setPen(QPen(base.darker(200), 1.2));
    p.setBrush(body);
    p.drawEllipse(r);

    // The gloss: a bright crescent across the top.
    const QRectF gloss(r.left() + r.width() * 0.18, r.top() + r.height() * 0.08, r.width() * 0.64,
                       r.height() * 0.42);
    QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 255, pressed ? 110 : 200));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(gloss);
}
