#include "Drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace Drawing {
namespace {

using Catalogue::Look;

// What shows round a cap's rounded corners: the keyboard's gaps between keys,
// or the yellow of the window that shows the picture on its own.
const QColor gap("#6b717a");
const QColor windowYellow("#ffff00");

const QColor rowColour[4] = {QColor("#e53935"), QColor("#f57c00"), QColor("#2e9d3a"),
                             QColor("#1e6fd9")};

QImage blank(QSize size, QColor fill) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

void smooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// A raised cap: a rim round a face that is lit from above, so a picture reads
// as a key of the keyboard beneath it. Gives the face.
QRectF drawCap(QPainter& p, QSize size, QColor face, QColor rim, int rimWidth) {
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    const QRectF faceRect(rimWidth, rimWidth - 1, size.width() - 2 * rimWidth,
                          size.height() - 2 * rimWidth - 3);
    QLinearGradient light(faceRect.topLeft(), faceRect.bottomLeft());
    light.setColorAt(0, face.lighter(106));
    light.setColorAt(1, face.darker(104));
    p.setBrush(light);
    p.setPen(QPen(rim.darker(112), 1));
    p.drawRoundedRect(faceRect, 5, 5);
    return faceRect;
}

QFont letterFont(int pixels) {
    QFont font("Comic Neue");
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

// Centres the ink of the text (not its line box), so that a, g and Q all sit
// in the middle of their key.
void drawCentred(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                 QColor colour) {
    p.setFont(font);
    p.setPen(colour);
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
    p.drawText(QPointF(box.center().x() - ink.center().x(), box.center().y() - ink.center().y()),
               text);
}

QString glyph(QChar key, bool lowerCase) {
    return lowerCase ? QString(key.toLower()) : QString(key.toUpper());
}

void drawEmoji(QPainter& p, const QRectF& box, const QString& emoji, int pixels) {
    QFont font("Noto Color Emoji");
    font.setPixelSize(pixels);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, emoji);
}

// Dots to count, laid out as on a dice; zero is an empty plate.
void drawDots(QPainter& p, const QRectF& face, int count) {
    static const char* layouts[] = {"",          "....o....", "o.......o", "o...o...o",
                                    "o.o...o.o", "o.o.o.o.o", "o.oo.oo.o", "o.ooooo.o",
                                    "oooo.oooo", "ooooooooo"};
    static const QColor colours[] = {QColor("#9e9e9e"), QColor("#e53935"), QColor("#fb8c00"),
                                     QColor("#f9a825"), QColor("#43a047"), QColor("#00897b"),
                                     QColor("#1e88e5"), QColor("#3949ab"), QColor("#8e24aa"),
                                     QColor("#d81b60")};
    const QPointF centre = face.center();
    if (count == 0) {
        p.setPen(QPen(colours[0], 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, 10, 10);
        return;
    }
    const char* layout = layouts[count];
    p.setPen(Qt::NoPen);
    p.setBrush(colours[count]);
    for (int cell = 0; cell < 9; ++cell) {
        if (layout[cell] != 'o') continue;
        const QPointF at(centre.x() + (cell % 3 - 1) * 10.5, centre.y() + (cell / 3 - 1) * 9.0);
        p.drawEllipse(at, 3.8, 3.8);
    }
}

// Coloured bars on a frame, tapping from long to short.
void drawXylophone(QPainter& p, const QRectF& face) {
    static const QColor bars[] = {QColor("#e53935"), QColor("#fb8c00"), QColor("#fdd835"),
                                  QColor("#43a047"), QColor("#1e88e5"), QColor("#8e24aa")};
    const double width = face.width() - 8, barWidth = width / 6;
    for (int i = 0; i < 6; ++i) {
        const double h = face.height() - 8 - i * 2.6;
        const QRectF bar(face.left() + 4 + i * barWidth + 0.6, face.center().y() - h / 2,
                         barWidth - 1.2, h);
        p.setPen(Qt::NoPen);
        p.setBrush(bars[i]);
        p.drawRoundedRect(bar, 1.5, 1.5);
    }
    p.setPen(QPen(QColor("#6d4c41"), 1.6));
    p.drawLine(QPointF(face.left() + 3, face.center().y() - 5),
               QPointF(face.right() - 3, face.center().y() - 3));
    p.drawLine(QPointF(face.left() + 3, face.center().y() + 5),
               QPointF(face.right() - 3, face.center().y() + 3));
}

// The three cards that have no emoji, drawn in the card's box.
void drawGate(QPainter& p, const QRectF& box) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#bfe6ff"));
    p.drawRect(box);
    p.setBrush(QColor("#66bb6a"));
    p.drawRect(QRectF(box.left(), box.bottom() - 22, box.width(), 22));
    const QColor wood("#a1662f"), dark("#6d4220");
    const double left = box.left() + 14, right = box.right() - 14, top = box.top() + 22,
                 bottom = box.bottom() - 14;
    p.setPen(QPen(dark, 1.5));
    p.setBrush(wood);
    for (double x : {left, right - 9})
        p.drawRect(QRectF(x, top - 8, 9, bottom - top + 8));
    for (int i = 0; i < 6; ++i) {
        const double x = left + 12 + i * ((right - left - 33) / 5.0);
        p.drawRect(QRectF(x, top + 4, 7, bottom - top - 8));
    }
    for (double y : {top + 10, bottom - 16})
        p.drawRect(QRectF(left + 9, y, right - left - 18, 7));
    p.setPen(QPen(dark, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(left + 12, bottom - 12), QPointF(right - 12, top + 14));
    p.setPen(QPen(wood, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(left + 12, bottom - 12), QPointF(right - 12, top + 14));
}

void drawIgloo(QPainter& p, const QRectF& box) {
    QLinearGradient sky(box.topLeft(), box.bottomLeft());
    sky.setColorAt(0, QColor("#1e3c8c"));
    sky.setColorAt(1, QColor("#5c8fe0"));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(box);
    p.setBrush(QColor("#fff59d"));
    for (QPointF star : {QPointF(20, 16), QPointF(96, 12), QPointF(78, 26), QPointF(40, 8)})
        p.drawEllipse(box.topLeft() + star, 1.6, 1.6);
    p.setBrush(QColor("#f4fbff"));
    p.drawRect(QRectF(box.left(), box.bottom() - 20, box.width(), 20));
    const QRectF dome(box.left() + 14, box.top() + 26, box.width() - 28, 2 * (box.height() - 46));
    QPainterPath half;
    half.moveTo(dome.left(), dome.center().y());
    half.arcTo(dome, 180, -180);
    half.closeSubpath();
    QRadialGradient snow(dome.center() + QPointF(-16, -30), dome.width() * 0.8);
    snow.setColorAt(0, Qt::white);
    snow.setColorAt(1, QColor("#cfe6f7"));
    p.setBrush(snow);
    p.setPen(QPen(QColor("#8fb4d6"), 1.5));
    p.drawPath(half);
    // Ice blocks: rows of the dome, bricks offset row by row.
    p.save();
    p.setClipPath(half);
    for (int row = 1; row < 4; ++row) {
        const double y = dome.center().y() - row * 14;
        p.drawLine(QPointF(dome.left(), y), QPointF(dome.right(), y));
        for (int col = 0; col < 6; ++col) {
            const double x = dome.left() + col * 18 + (row % 2) * 9;
            p.drawLine(QPointF(x, y), QPointF(x, y + 14));
        }
    }
    p.restore();
    QPainterPath door;
    const QRectF doorway(dome.center().x() - 13, dome.center().y() - 24, 26, 48);
    door.moveTo(doorway.left(), dome.center().y());
    door.arcTo(doorway, 180, -180);
    door.closeSubpath();
    p.setBrush(QColor("#1b2a49"));
    p.setPen(QPen(QColor("#8fb4d6"), 1.5));
    p.drawPath(door);
}

void drawNail(QPainter& p, const QRectF& box) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#fff3e0"));
    p.drawRect(box);
    p.save();
    p.translate(box.center());
    p.rotate(-35);
    p.scale(1.2, 1.25);
    QLinearGradient metal(QPointF(0, -5), QPointF(0, 5));
    metal.setColorAt(0, QColor("#eceff1"));
    metal.setColorAt(0.5, QColor("#90a4ae"));
    metal.setColorAt(1, QColor("#546e7a"));
    p.setBrush(metal);
    p.setPen(QPen(QColor("#37474f"), 1.2));
    QPainterPath shank;
    shank.moveTo(-38, -3.5);
    shank.lineTo(34, -3.5);
    shank.lineTo(48, 0);
    shank.lineTo(34, 3.5);
    shank.lineTo(-38, 3.5);
    shank.closeSubpath();
    p.drawPath(shank);
    QLinearGradient headLight(QPointF(-46, 0), QPointF(-38, 0));
    headLight.setColorAt(0, QColor("#78909c"));
    headLight.setColorAt(1, QColor("#cfd8dc"));
    p.setBrush(headLight);
    p.drawRoundedRect(QRectF(-46, -13, 8, 26), 2, 2);
    p.restore();
}

} // namespace

QImage keyCap(const Catalogue::Style& style, const Look& look, QChar key) {
    QImage image = blank(keySize, gap);
    QPainter p(&image);
    smooth(p);
    const QColor rim = look.rowColours ? rowColour[Catalogue::keyboardRow(key)] : look.rim;
    const QColor ink = look.rowColours ? rim.darker(115) : look.letter;
    // A tile has a bold coloured rim; a key only the edge of its cap.
    const QRectF face = drawCap(p, keySize, look.face, rim, style.faint ? 3 : 4);
    drawCentred(p, face, glyph(key, style.lowerCase),
                letterFont(style.faint ? (style.lowerCase ? 26 : 24) : (style.lowerCase ? 29 : 27)),
                ink);
    return image;
}

QImage letter(bool lowerCase, QChar key) {
    // Upper shows in the yellow word window, Lower on a key of the keyboard.
    QImage image = blank(keySize, lowerCase ? gap : windowYellow);
    QPainter p(&image);
    smooth(p);
    const QRectF face = lowerCase ? drawCap(p, keySize, QColor("#fff59d"), QColor("#43a047"), 4)
                                  : drawCap(p, keySize, Qt::white, QColor("#1e88e5"), 4);
    drawCentred(p, face, glyph(key, lowerCase), letterFont(lowerCase ? 26 : 24),
                lowerCase ? QColor("#1b5e20") : QColor("#d32f2f"));
    return image;
}

QImage testKey(bool lowerCase, QChar key) {
    QImage image = blank(testKeySize, windowYellow);
    QPainter p(&image);
    smooth(p);
    const QRectF face = drawCap(p, testKeySize, Qt::white, QColor("#9097a3"), 3);
    drawCentred(p, face, glyph(key, lowerCase), letterFont(lowerCase ? 27 : 25), QColor("#1d2533"));
    return image;
}

QImage pictureKey(const Catalogue::PictureKey& picture) {
    QImage image = blank(keySize, gap);
    QPainter p(&image);
    smooth(p);
    const QRectF face = drawCap(p, keySize, QColor("#fffdf4"), QColor("#b9b09a"), 3);
    if (picture.key.isDigit())
        drawDots(p, face, picture.key.digitValue());
    else if (picture.key == 'X')
        drawXylophone(p, face);
    else
        drawEmoji(p, face.adjusted(-2, -2, 2, 2), picture.emoji, 27);
    return image;
}

QImage card(const Catalogue::Card& card) {
    QImage image = blank(cardSize, windowYellow);
    QPainter p(&image);
    smooth(p);
    const QRectF outline(2, 2, cardSize.width() - 4, cardSize.height() - 4);
    QPainterPath shape;
    shape.addRoundedRect(outline, 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(card.colour.lighter(185));
    p.drawPath(shape);
    const QRectF inside = outline.adjusted(3, 3, -3, -3);
    p.save();
    p.setClipPath(shape);
    if (card.word == "gate") drawGate(p, inside);
    if (card.word == "igloo") drawIgloo(p, inside);
    if (card.word == "nail") drawNail(p, inside);
    p.restore();
    if (!card.emoji.isEmpty()) {
        QRadialGradient glow(inside.center(), inside.width() / 2);
        glow.setColorAt(0, Qt::white);
        glow.setColorAt(1, card.colour.lighter(185));
        p.setBrush(glow);
        p.drawRoundedRect(inside, 11, 11);
        drawEmoji(p, inside, card.emoji, 78);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(card.colour, 5));
    p.drawPath(shape);
    return image;
}

} // namespace Drawing
