/*
 * Paints the tutor's buttons wholly in code: a rounded, shaded body, a gloss over its upper half,
 * an optional white arrow and shadowed white text. All of it is shifted one pixel down and right
 * while the button is pressed.
 */
#include "widgets/ImageButton.h"

#include "platform/WindowStyle.h"

#include <QPainter>
#include <QPainterPath>

const QColor ImageButton::Blue{0x1E, 0x5B, 0xD6};
const QColor ImageButton::RedExit{0xD6, 0x1E, 0x1E};

ImageButton::ImageButton(const QString& name, const QString& text, const QColor& colour,
                         QWidget* parent, const QRect& geometry, bool italic, Arrow arrow)
    : PressButton(name, parent, geometry), text_(text), colour_(colour), italic_(italic),
      arrow_(arrow) {}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool pressed = isPressed();
    p.setRenderHint(QPainter::Antialiasing);
    // The 1.5-pixel inset keeps the 1.5-pixel outline inside the widget.
    const QRectF r =
        QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    // Dividing the height by 2.2 makes the ends almost half circles.
    const qreal radius = r.height() / 2.2;
    const QColor base = pressed ? colour_.darker(130) : colour_;

    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, base.lighter(150));
    body.setColorAt(0.5, base);
    body.setColorAt(1, base.darker(140));
    p.setPen(QPen(base.darker(180), 1.5));
    p.setBrush(body);
    p.drawRoundedRect(r, radius, radius);

    // Gloss on the upper half.
    QRectF gloss = r.adjusted(r.height() * 0.15, 2, -r.height() * 0.15, -r.height() * 0.5);
    QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 255, pressed ? 70 : 140));
    shine.setColorAt(1, QColor(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRoundedRect(gloss, gloss.height() / 2, gloss.height() / 2);

    QRectF textArea = r;
    if (arrow_ != Arrow::None) {
        // The arrow is half the body's height tall and nine tenths of that wide, placed just
        // inside the rounded end. The text is then centred in the room left beside it.
        const qreal h = r.height() * 0.5, w = h * 0.9;
        const qreal cy = r.center().y();
        const qreal x =
            arrow_ == Arrow::Left ? r.left() + radius * 0.6 : r.right() - radius * 0.6 - w;
        QPainterPath tri;
        if (arrow_ == Arrow::Left) {
            tri.moveTo(x, cy);
            tri.lineTo(x + w, cy - h / 2);
            tri.lineTo(x + w, cy + h / 2);
            textArea.setLeft(x + w);
        } else {
            tri.moveTo(x + w, cy);
            tri.lineTo(x, cy - h / 2);
            tri.lineTo(x, cy + h / 2);
            textArea.setRight(x);
        }
        tri.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(tri);
    }

    // The size given here is replaced on the next line by 42% of the body's height, at least 9
    // pixels. A body 40 pixels high gets 16.
    QFont f = WindowStyle::tutorFont(1, true, italic_);
    f.setPixelSize(qMax(9, int(r.height() * 0.42)));
    p.setFont(f);
    // A faint black copy one pixel down and right shadows the white text.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(textArea.translated(1, 1), Qt::AlignCenter, text_);
    p.setPen(Qt::white);
    p.drawText(textArea, Qt::AlignCenter, text_);
}
