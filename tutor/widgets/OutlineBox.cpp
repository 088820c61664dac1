/*
 * Draws a hidden rectangle outline in a chosen colour, width and pen style, letting every mouse
 * event pass through.
 */
#include "widgets/OutlineBox.h"

#include <QPainter>

OutlineBox::OutlineBox(const QString& name, const QColor& colour, int width, Qt::PenStyle style,
                       QWidget* parent)
    : QWidget(parent), colour_(colour), width_(width), style_(style) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void OutlineBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(colour_, width_, style_);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    // Insetting by half the pen width keeps the whole stroke inside the widget.
    const qreal half = width_ / 2.0;
    p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}
