/*
 * Paints one of two black pictures, a loudspeaker or a calling head, crossed out in red when
 * asked, scaled from a 100 x 100 box into the largest centred square of the widget. It emits
 * clicked() for a left press followed by a left release inside the widget, and pressedHere_ links
 * the two.
 */
#include "widgets/SwitchPicture.h"

#include "platform/WindowStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Both pictures are drawn in a 100 x 100 box.
void drawLoudspeaker(QPainter& p) {
    QPainterPath speaker;
    speaker.moveTo(14, 38);
    speaker.lineTo(32, 38);
    speaker.lineTo(54, 18);
    speaker.lineTo(54, 82);
    speaker.lineTo(32, 62);
    speaker.lineTo(14, 62);
    speaker.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(speaker);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const qreal r = 12 + i * 12;
        // Three arcs of radius 12, 24 and 36 about (56, 50), each spanning −45° to +45° (Qt counts
        // sixteenths of a degree from 3 o'clock), so the waves face right.
        p.drawArc(QRectF(56 - r, 50 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
}

void drawCallingHead(QPainter& p) {
    // A head in profile facing right, mouth open.
    QPainterPath head;
    head.moveTo(30, 92);
    head.lineTo(30, 72);
    head.cubicTo(14, 62, 12, 26, 36, 14);
    head.cubicTo(56, 4, 74, 16, 74, 34);
    head.lineTo(82, 48);
    head.lineTo(74, 50);
    head.lineTo(70, 52); // the open mouth
    head.lineTo(76, 58);
    head.lineTo(72, 62);
    head.cubicTo(72, 72, 64, 74, 54, 72);
    head.lineTo(54, 92);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(head);

    // The hand cupped at the mouth, kept apart from the face by a yellow edge.
    const QRectF hand(74, 40, 14, 26);
    // The brush is still black from the head, so the hand fills black and only its 3-pixel yellow
    // pen parts it from the face.
    p.setPen(QPen(WindowStyle::Yellow, 3));
    p.drawRoundedRect(hand, 6, 6);
    // The call going out.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(92, 40), QPointF(98, 34));
    p.drawLine(QPointF(93, 53), QPointF(99, 53));
    p.drawLine(QPointF(92, 66), QPointF(98, 72));
}

void crossOut(QPainter& p) {
    p.setPen(QPen(QColor(0xFF, 0x00, 0x00), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(90, 90));
    p.drawLine(QPointF(90, 10), QPointF(10, 90));
}

} // namespace

SwitchPicture::SwitchPicture(const QString& name, Kind kind, bool crossedOut, QWidget* parent,
                             const QRect& geometry)
    : QWidget(parent), kind_(kind), crossedOut_(crossedOut) {
    setObjectName(name);
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
    // Opaque: the picture behind it at the same place must not show through.
    setAutoFillBackground(true);
}

void SwitchPicture::mousePressEvent(QMouseEvent* e) {
    e->accept();
    // Only a left press arms the click; any other button disarms it.
    pressedHere_ = e->button() == Qt::LeftButton;
}

void SwitchPicture::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    // A click needs a left press here, then a left release with the pointer still inside;
    // releasing outside cancels it.
    const bool click = pressedHere_ && e->button() == Qt::LeftButton && rect().contains(e->pos());
    pressedHere_ = false;
    if (click) emit clicked();
}

void SwitchPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    // A 200 x 120 widget gives side 120, so the box moves 40 right and scales by 1.2.
    p.translate((width() - side) / 2, (height() - side) / 2);
    p.scale(side / 100, side / 100);
    if (kind_ == Kind::Loudspeaker)
        drawLoudspeaker(p);
    else
        drawCallingHead(p);
    if (crossedOut_) crossOut(p);
}
