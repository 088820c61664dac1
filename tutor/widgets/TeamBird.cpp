/*
 * Paints a framed picture of one of four birds on a branch and emits pressed() on any mouse press,
 * without waiting for the release. lookOf turns the widget's kind into colours, lean, tail length
 * and three feature flags, and drawBird paints from that look in a 100 x 100 box that paintEvent
 * scales into the frame.
 */
#include "widgets/TeamBird.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// How one bird differs from another; everything is drawn in a 100 x 100 box
// with the bird facing right.
struct Look {
    QColor body, belly, wing, beak;
    // The body is rotated by minus this angle about (48, 60), so a larger value tips its front end
    // upward.
    qreal upright; // degrees the body leans back: parrots sit tall
    qreal tailLength;
    bool crest;      // the jay's pointed crest
    bool hookedBeak; // the parrot's
    bool eyeStripe;  // the jay's black stripe through the eye
};

Look lookOf(TeamBird::Kind kind) {
    switch (kind) {
    case TeamBird::Kind::Robin:
        return {{0x8D, 0x6E, 0x63},
                {0xF4, 0x43, 0x36},
                {0x6D, 0x4C, 0x41},
                {0x3E, 0x27, 0x23},
                10,
                18,
                false,
                false,
                false};
    case TeamBird::Kind::Canary:
        return {{0xFF, 0xD6, 0x00},
                {0xFF, 0xEE, 0x58},
                {0xF9, 0xA8, 0x25},
                {0xFF, 0x8F, 0x00},
                20,
                20,
                false,
                false,
                false};
    case TeamBird::Kind::Parrot:
        return {{0x2E, 0x9D, 0x3A},
                {0x7C, 0xCF, 0x5A},
                {0x1B, 0x5E, 0x20},
                {0xF5, 0xF5, 0xDC},
                55,
                40,
                false,
                true,
                false};
    case TeamBird::Kind::Jay:
        return {{0x1E, 0x5B, 0xD6},
                {0xE3, 0xF2, 0xFD},
                {0x0D, 0x3C, 0x9E},
                {0x26, 0x26, 0x26},
                25,
                30,
                true,
                false,
                true};
    }
    // Reached only for a kind value outside the four cases; the look is then value-initialised.
    return {};
}

void drawBird(QPainter& p, const Look& look) {
    // The branch it sits on.
    p.setPen(QPen(QColor(0x79, 0x55, 0x48), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 84), QPointF(92, 80));
    p.setPen(QPen(QColor(0x4C, 0xAF, 0x50), 1));
    p.setBrush(QColor(0x66, 0xBB, 0x6A));
    p.drawEllipse(QRectF(80, 72, 12, 6));

    p.save();
    // Tail, body and wing share one rotated frame about (48, 60), so the lean tilts them together;
    // the restore below keeps head and feet out of it.
    p.translate(48, 60);
    p.rotate(-look.upright);
    const QPen outline(look.body.darker(170), 1.2);

    // Tail, behind the body.
    QPainterPath tail;
    tail.moveTo(-18, 2);
    // The tip lies tailLength left of the root, so the parrot's 40 reaches about x = −58 against
    // the robin's −36.
    tail.lineTo(-18 - look.tailLength, 10);
    tail.lineTo(-16 - look.tailLength, 16);
    tail.lineTo(-12, 10);
    tail.closeSubpath();
    p.setPen(outline);
    p.setBrush(look.wing);
    p.drawPath(tail);

    // Body and belly.
    p.setBrush(look.body);
    p.drawEllipse(QRectF(-24, -16, 46, 32));
    // The belly is filled without an outline, over the front half of the body.
    p.setPen(Qt::NoPen);
    p.setBrush(look.belly);
    p.drawEllipse(QRectF(-4, -8, 24, 22));

    // Wing.
    QPainterPath wing;
    wing.moveTo(-16, -4);
    wing.cubicTo(-4, -12, 10, -6, 8, 4);
    wing.cubicTo(0, 10, -14, 10, -22, 6);
    wing.closeSubpath();
    p.setPen(outline);
    p.setBrush(look.wing);
    p.drawPath(wing);
    p.restore();

    // Head, always level, at the front top of the body.
    const QPointF neck = QTransform().translate(48, 60).rotate(-look.upright).map(QPointF(16, -14));
    const QPointF head = neck + QPointF(4, -4);
    // The crest is drawn before the head so the head covers its base.
    if (look.crest) {
        QPainterPath crest;
        crest.moveTo(head + QPointF(-8, -6));
        crest.lineTo(head + QPointF(-14, -22));
        crest.lineTo(head + QPointF(4, -10));
        crest.closeSubpath();
        p.setPen(outline);
        p.setBrush(look.body);
        p.drawPath(crest);
    }
    p.setPen(outline);
    p.setBrush(look.body);
    p.drawEllipse(head, 13, 12);

    // Beak.
    QPainterPath beak;
    // The hooked beak curves down to 9 below the head's centre; the plain one is a wedge 12 long.
    if (look.hookedBeak) {
        beak.moveTo(head + QPointF(9, -6));
        beak.cubicTo(head + QPointF(22, -8), head + QPointF(24, 4), head + QPointF(17, 9));
        beak.lineTo(head + QPointF(10, 5));
    } else {
        beak.moveTo(head + QPointF(11, -4));
        beak.lineTo(head + QPointF(23, 0));
        beak.lineTo(head + QPointF(11, 4));
    }
    beak.closeSubpath();
    p.setPen(QPen(look.beak.darker(150), 1));
    p.setBrush(look.beak);
    p.drawPath(beak);

    // Eye, with the jay's stripe through it.
    if (look.eyeStripe) {
        p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(head + QPointF(-6, 1), head + QPointF(10, -2));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(head + QPointF(4, -3), 4, 4);
    p.setBrush(Qt::black);
    p.drawEllipse(head + QPointF(5, -3), 2.2, 2.2);

    // Feet on the branch.
    p.setPen(QPen(QColor(0x5D, 0x40, 0x37), 2, Qt::SolidLine, Qt::RoundCap));
    // The feet stay at x 44 and 52 whatever the lean, ending on the branch, whose line is near y =
    // 82 there.
    p.drawLine(QPointF(44, 74), QPointF(44, 82));
    p.drawLine(QPointF(52, 74), QPointF(52, 82));
}

} // namespace

TeamBird::TeamBird(const QString& name, Kind kind, QWidget* parent, const QRect& geometry)
    : QWidget(parent), kind_(kind) {
    setObjectName(name);
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
}

void TeamBird::mousePressEvent(QMouseEvent* e) {
    // Any button counts, and there is no release handling.
    e->accept();
    emit pressed();
}

void TeamBird::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2-pixel inset keeps the 4-pixel frame pen inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(2, 2, -2, -2);

    // A wooden frame round a patch of sky.
    p.setPen(QPen(QColor(0x5D, 0x40, 0x37), 4));
    QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
    sky.setColorAt(0, QColor(0xB3, 0xE5, 0xFC));
    sky.setColorAt(1, QColor(0xF1, 0xF8, 0xE9));
    p.setBrush(sky);
    p.drawRect(frame);

    // Taking 8 off the shorter side leaves at least 4 pixels of sky round the box: a 120 x 100
    // widget gives a 116 x 96 frame and side 88.
    const qreal side = qMin(frame.width(), frame.height()) - 8;
    p.translate(frame.center() - QPointF(side / 2, side / 2));
    p.scale(side / 100, side / 100);
    drawBird(p, lookOf(kind_));
}
