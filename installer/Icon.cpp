/*
 * Paints the icon at any square size from fractions of that size, so every size looks alike: a
 * dark copy of the cap moved down as the key's side, the lit face over it, then the two bars.
 */
#include "Icon.h"

#include <QLinearGradient>
#include <QPainter>

namespace Icon {

QImage draw(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // At 64 px the cap spans y 3.84 to 55.04; the side, moved down by 5.12, ends at 60.16, inside
    // the image (0.06 + 0.80 + 0.08 = 0.94 of the size).
    const QRectF cap(s * 0.08, s * 0.06, s * 0.84, s * 0.80);
    const qreal radius = s * 0.16;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x80, 0x00, 0x00)); // the key's side
    p.drawRoundedRect(cap.translated(0, s * 0.08), radius, radius);
    QLinearGradient top(cap.topLeft(), cap.bottomLeft());
    top.setColorAt(0, QColor(0xFF, 0x70, 0x70));
    top.setColorAt(1, QColor(0xFF, 0x00, 0x00));
    p.setBrush(top);
    p.drawRoundedRect(cap, radius, radius);
    // The letter, as two bars, so the icon needs no font.
    p.setBrush(QColor(0xFF, 0xFF, 0x00));
    p.drawRoundedRect(QRectF(s * 0.24, s * 0.20, s * 0.52, s * 0.14), s * 0.04, s * 0.04);
    // The stem is centred: 0.43 + 0.14 / 2 = 0.50 of the size.
    p.drawRoundedRect(QRectF(s * 0.43, s * 0.20, s * 0.14, s * 0.54), s * 0.04, s * 0.04);
    p.end();
    return image;
}

} // namespace Icon
