/*
 * Paints the whole title picture in paintEvent, sizing everything from the widget's current rect
 * so it scales with whatever geometry it is given. The helper drawKeyCap draws both the lettered
 * caps and the plain keys below them. The constructor only names and places the widget.
 */
#include "widgets/TitlePicture.h"

#include "platform/WindowStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Draws the side first, shifted down by 8% of the height, then the face on top, so only a thin
// darker rim shows below; swapping the order would cover the face.
void drawKeyCap(QPainter& p, const QRectF& r, const QColor& colour) {
    const qreal radius = r.width() * 0.18;
    p.setPen(Qt::NoPen);
    p.setBrush(colour.darker(160)); // the key's side, seen from the front
    p.drawRoundedRect(r.translated(0, r.height() * 0.08), radius, radius);
    QLinearGradient top(r.topLeft(), r.bottomLeft());
    top.setColorAt(0, colour.lighter(140));
    top.setColorAt(1, colour);
    p.setBrush(top);
    p.drawRoundedRect(r, radius, radius);
}

} // namespace

TitlePicture::TitlePicture(const QString& name, QWidget* parent, const QRect& geometry)
    : QWidget(parent) {
    setObjectName(name);
    setGeometry(geometry);
}

void TitlePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 2 so that half of the 4-pixel frame pen, which straddles the path, stays inside the
    // widget.
    const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);

    // Sky behind the title, in a rounded frame.
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(0x7F, 0xC8, 0xF8));
    sky.setColorAt(1, QColor(0xD8, 0xF0, 0xFF));
    p.setPen(QPen(QColor(0x3A, 0x6F, 0xA5), 4));
    p.setBrush(sky);
    p.drawRoundedRect(area, 18, 18);

    // The name, one letter to a key cap.
    static const QColor colours[] = {{0xE5, 0x39, 0x35}, {0xFB, 0x8C, 0x00}, {0xFD, 0xD8, 0x35},
                                     {0x43, 0xA0, 0x47}, {0x1E, 0x88, 0xE5}, {0x8E, 0x24, 0xAA},
                                     {0xD8, 0x1B, 0x60}};
    const QString title = QStringLiteral("TASTORA");
    const qreal gap = area.width() * 0.015;
    // Width usually decides: at 700 by 300, gap is 10.5 and (630 - 63) / 7 = 81 against 144, so
    // cap is 81 and the row spans 630.
    const qreal cap =
        qMin((area.width() * 0.9 - gap * (title.size() - 1)) / title.size(), area.height() * 0.48);
    const qreal rowWidth = cap * title.size() + gap * (title.size() - 1);
    const qreal left = area.center().x() - rowWidth / 2;

    // Below the name, two rows of plain keys: the keyboard the pupils learn.
    const int keys = 12;
    const qreal keyGap = area.width() * 0.008;
    const qreal keyW = (area.width() * 0.8 - keyGap * (keys - 1)) / keys;
    const qreal keyH = keyW * 0.75;
    // Height of the whole block (letters, a 0.35-cap space, two key rows and one gap), used to
    // centre it vertically.
    const qreal total = cap + cap * 0.35 + 2 * keyH + keyGap;
    const qreal top = area.center().y() - total / 2;

    QFont f = WindowStyle::tutorFont(1, true);
    f.setPixelSize(qMax(8, int(cap * 0.7)));
    p.setFont(f);
    for (int i = 0; i < title.size(); ++i) {
        // A gentle wave along the row.
        const qreal lift = (i % 2 ? 0.06 : -0.02) * cap;
        const QRectF r(left + i * (cap + gap), top + lift, cap, cap);
        drawKeyCap(p, r, colours[i % 7]);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, title.mid(i, 1));
    }

    const qreal stripTop = top + cap * 1.35;
    const qreal stripLeft = area.center().x() - (keyW * keys + keyGap * (keys - 1)) / 2;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < keys - row; ++i) {
            // The second row has one key fewer and starts half a key to the right.
            const QRectF r(stripLeft + (i + row * 0.5) * (keyW + keyGap),
                           stripTop + row * (keyH + keyGap), keyW, keyH);
            // Every fourth key, counting from the row's offset, is shaded a little darker.
            drawKeyCap(p, r, QColor(0xF5, 0xF5, 0xF5).darker((i + row) % 4 == 0 ? 112 : 104));
        }
}
