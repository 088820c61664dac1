#include "Drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <map>
#include <numbers>

namespace Drawing {

std::pair<QColor, QColor> faceShades(QColor face) {
    return {face.lighter(106), face.darker(104)};
}

QColor letterColour(const Catalogue::Look& look, QChar key) {
    return look.rowColours ? Catalogue::rowColour(Catalogue::keyboardRow(key)).darker(115)
                           : look.letter;
}

namespace {

using Catalogue::Look;

// What shows round a cap's rounded corners: the keyboard's gaps between keys,
// or the yellow of the window that shows the picture on its own.
const QColor gap("#6b717a");
const QColor windowYellow("#ffff00");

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
    light.setColorAt(0, faceShades(face).first);
    light.setColorAt(1, faceShades(face).second);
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

// An emoji as large as fits in `box`, centred, never beyond it: drawn large, cut
// to its ink, then scaled down. `darken` 0 to 1 deepens a pale one (a grey
// elephant on a cream key) towards black, keeping its shading.
void drawEmojiFitted(QPainter& p, const QRectF& box, const QString& emoji, double darken) {
    QImage big(160, 160, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter q(&big);
        smooth(q);
        drawEmoji(q, QRectF(0, 0, 160, 160), emoji, 109);
    }
    QRect ink;
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            if (qAlpha(big.pixel(x, y)) > 8) ink |= QRect(x, y, 1, 1);
    if (ink.isEmpty()) return;
    QImage cut = big.copy(ink);
    if (darken > 0)
        for (int y = 0; y < cut.height(); ++y)
            for (int x = 0; x < cut.width(); ++x) {
                const QColor c = QColor::fromRgba(cut.pixel(x, y));
                const QColor unpremultiplied = QColor::fromRgba(qUnpremultiply(cut.pixel(x, y)));
                QColor deeper = unpremultiplied;
                deeper.setRgbF(unpremultiplied.redF() * float(1 - darken),
                               unpremultiplied.greenF() * float(1 - darken),
                               unpremultiplied.blueF() * float(1 - darken), c.alphaF());
                cut.setPixel(x, y, qPremultiply(deeper.rgba()));
            }
    const double scale = std::min(box.width() / cut.width(), box.height() / cut.height());
    const QSizeF size(cut.width() * scale, cut.height() * scale);
    p.drawImage(QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2,
                       size.width(), size.height()),
                cut);
}

// Dots to count, laid out as on a dice; zero has none (pictureKey draws the digit).
void drawDots(QPainter& p, const QRectF& face, int count) {
    static const char* layouts[] = {"",          "....o....", "o.......o", "o...o...o",
                                    "o.o...o.o", "o.o.o.o.o", "o.oo.oo.o", "o.ooooo.o",
                                    "oooo.oooo", "ooooooooo"};
    static const QColor colours[] = {QColor("#9e9e9e"), QColor("#e53935"), QColor("#fb8c00"),
                                     QColor("#f9a825"), QColor("#43a047"), QColor("#00897b"),
                                     QColor("#1e88e5"), QColor("#3949ab"), QColor("#8e24aa"),
                                     QColor("#d81b60")};
    const QPointF centre = face.center();
    if (count == 0) return;
    const char* layout = layouts[count];
    p.setPen(Qt::NoPen);
    p.setBrush(colours[count]);
    for (int cell = 0; cell < 9; ++cell) {
        if (layout[cell] != 'o') continue;
        const QPointF at(centre.x() + (cell % 3 - 1) * 10.5, centre.y() + (cell / 3 - 1) * 9.0);
        p.drawEllipse(at, 3.8, 3.8);
    }
}

// The drawn pictures below are laid out on a 100 x 100 square; drawThing scales
// them into the box they are shown in, a card or a key.

void drawBall(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QPointF(52, 90), 30, 6);
    QRadialGradient red(QPointF(40, 34), 46);
    red.setColorAt(0, QColor("#ff8a80"));
    red.setColorAt(1, QColor("#c62828"));
    p.setBrush(red);
    p.setPen(QPen(QColor("#8e1b1b"), 1.5));
    p.drawEllipse(QPointF(50, 50), 34, 34);
    // A yellow band round the ball, bent as on a sphere.
    QPainterPath ball;
    ball.addEllipse(QPointF(50, 50), 34, 34);
    p.save();
    p.setClipPath(ball);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#fdd835"));
    QPainterPath band;
    band.moveTo(10, 38);
    band.cubicTo(35, 56, 65, 56, 90, 38);
    band.lineTo(90, 54);
    band.cubicTo(65, 72, 35, 72, 10, 54);
    band.closeSubpath();
    p.drawPath(band);
    p.restore();
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(36, 30), 8, 5);
}

// Four pieces that lock together, the last one lifted out.
void drawJigsaw(QPainter& p) {
    const double size = 32, left = 16, top = 16, knob = 6.5;
    const auto square = [&](int row, int col) {
        QPainterPath piece;
        piece.addRect(QRectF(left + col * size, top + row * size, size, size));
        return piece;
    };
    const auto circle = [&](double x, double y) {
        QPainterPath c;
        c.addEllipse(QPointF(x, y), knob, knob);
        return c;
    };
    const double midX = left + size, midY = top + size;
    QPainterPath pieces[4] = {square(0, 0), square(0, 1), square(1, 0), square(1, 1)};
    const QPainterPath rightKnob = circle(midX + knob - 1, top + size / 2),
                       lowerRightKnob = circle(midX + knob - 1, midY + size / 2),
                       downKnob = circle(left + size / 2, midY + knob - 1),
                       rightDownKnob = circle(midX + size / 2, midY + knob - 1);
    pieces[0] = pieces[0].united(rightKnob).united(downKnob);
    pieces[1] = pieces[1].subtracted(rightKnob).united(rightDownKnob);
    pieces[2] = pieces[2].subtracted(downKnob).united(lowerRightKnob);
    pieces[3] = pieces[3].subtracted(rightDownKnob).subtracted(lowerRightKnob);
    const QColor colours[4] = {QColor("#e53935"), QColor("#1e88e5"), QColor("#43a047"),
                               QColor("#fdd835")};
    p.setPen(QPen(QColor("#37474f"), 1.6));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        p.drawPath(pieces[i]);
    }
    p.save();
    p.translate(midX + size / 2, midY + size / 2);
    p.rotate(14);
    p.translate(8, 6);
    p.translate(-(midX + size / 2), -(midY + size / 2));
    p.setBrush(QColor(0, 0, 0, 45));
    p.setPen(Qt::NoPen);
    p.drawPath(pieces[3].translated(3, 3));
    p.setBrush(colours[3]);
    p.setPen(QPen(QColor("#37474f"), 1.6));
    p.drawPath(pieces[3]);
    p.restore();
}

// A wristwatch: a strap with its buckle and holes, so it does not read as a clock.
void drawWatch(QPainter& p) {
    const QColor leather("#8d5524"), dark("#5d3412");
    p.setPen(QPen(dark, 1.5));
    p.setBrush(leather);
    p.drawRoundedRect(QRectF(38, 2, 24, 40), 4, 4);
    p.drawRoundedRect(QRectF(38, 58, 24, 40), 4, 4);
    p.setBrush(dark);
    p.setPen(Qt::NoPen);
    for (double y : {70.0, 78.0, 86.0})
        p.drawEllipse(QPointF(50, y), 1.8, 1.8);
    p.setPen(QPen(QColor("#bdbdbd"), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(36, 8, 28, 12), 3, 3);
    p.setPen(QPen(QColor("#546e7a"), 1.5));
    p.setBrush(QColor("#b0bec5"));
    p.drawRoundedRect(QRectF(74, 45, 7, 10), 2, 2);
    QRadialGradient metal(QPointF(44, 42), 34);
    metal.setColorAt(0, QColor("#eceff1"));
    metal.setColorAt(1, QColor("#78909c"));
    p.setBrush(metal);
    p.drawEllipse(QPointF(50, 50), 26, 26);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(50, 50), 20, 20);
    p.setPen(QPen(QColor("#263238"), 2, Qt::SolidLine, Qt::RoundCap));
    for (int hour = 0; hour < 12; ++hour) {
        const double a = hour * std::numbers::pi / 6;
        p.drawLine(QPointF(50 + 16 * std::sin(a), 50 - 16 * std::cos(a)),
                   QPointF(50 + 18.5 * std::sin(a), 50 - 18.5 * std::cos(a)));
    }
    p.setPen(QPen(QColor("#263238"), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 50), QPointF(58, 45));
    p.setPen(QPen(QColor("#263238"), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 50), QPointF(50, 35));
    p.setPen(QPen(QColor("#e53935"), 1.2));
    p.drawLine(QPointF(50, 50), QPointF(40, 58));
}

// A garden gate between two stone posts, in a hedge, with a path leading to it:
// the posts and the latch make it a gate rather than a fence.
void drawGate(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#bcaaa4"));
    QPainterPath path;
    path.moveTo(30, 86);
    path.lineTo(70, 86);
    path.lineTo(84, 100);
    path.lineTo(16, 100);
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(QColor("#388e3c"));
    p.setPen(QPen(QColor("#1b5e20"), 1.2));
    p.drawRoundedRect(QRectF(-4, 44, 18, 44), 7, 7);
    p.drawRoundedRect(QRectF(86, 44, 18, 44), 7, 7);
    const QColor stone("#b0b0b0"), stoneDark("#616161");
    p.setPen(QPen(stoneDark, 1.5));
    p.setBrush(stone);
    for (double x : {12.0, 76.0}) {
        p.drawRect(QRectF(x, 24, 12, 64));
        p.drawRect(QRectF(x - 2, 20, 16, 6));
        p.drawEllipse(QPointF(x + 6, 14), 6, 6);
    }
    const QColor wood("#a1662f"), dark("#6d4220");
    p.setPen(QPen(dark, 1.3));
    p.setBrush(wood);
    // Pickets rising to an arch over the middle.
    for (int i = 0; i < 6; ++i) {
        const double x = 27 + i * 8.2, rise = 10 * std::sin((i + 0.5) / 6 * std::numbers::pi);
        QPainterPath picket;
        picket.moveTo(x, 84);
        picket.lineTo(x, 40 - rise);
        picket.lineTo(x + 3, 36 - rise);
        picket.lineTo(x + 6, 40 - rise);
        picket.lineTo(x + 6, 84);
        picket.closeSubpath();
        p.drawPath(picket);
    }
    for (double y : {46.0, 72.0})
        p.drawRect(QRectF(25, y, 50, 6));
    p.setPen(QPen(dark, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(28, 72), QPointF(72, 51));
    p.setPen(QPen(wood, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(28, 72), QPointF(72, 51));
    // Hinges on the left post, a ring latch on the right.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#263238"));
    for (double y : {47.0, 73.0})
        p.drawRect(QRectF(22, y, 9, 4));
    p.setPen(QPen(QColor("#263238"), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(71, 61), 3.5, 3.5);
}

// An igloo on a drift of snow; the drift stays inside the picture's square, so on a
// key it ends within the key's face.
void drawIgloo(QPainter& p) {
    p.setPen(QPen(QColor("#9cc3e0"), 1.5));
    p.setBrush(QColor("#f4fbff"));
    QPainterPath drift;
    drift.moveTo(2, 94);
    drift.cubicTo(10, 72, 90, 72, 98, 94);
    drift.closeSubpath();
    p.drawPath(drift);
    const QRectF dome(10, 24, 80, 104);
    QPainterPath half;
    half.moveTo(dome.left(), dome.center().y());
    half.arcTo(dome, 180, -180);
    half.closeSubpath();
    QRadialGradient snow(QPointF(36, 36), 70);
    snow.setColorAt(0, Qt::white);
    snow.setColorAt(1, QColor("#bcdcf2"));
    p.setBrush(snow);
    p.setPen(QPen(QColor("#5d8fb8"), 1.8));
    p.drawPath(half);
    // Ice blocks: rows of the dome, bricks offset row by row.
    p.save();
    p.setClipPath(half);
    p.setPen(QPen(QColor("#7fa9cc"), 1.3));
    for (int row = 1; row < 4; ++row) {
        const double y = dome.center().y() - row * 13;
        p.drawLine(QPointF(dome.left(), y), QPointF(dome.right(), y));
        for (int col = 0; col < 6; ++col) {
            const double x = dome.left() + col * 16 + (row % 2) * 8;
            p.drawLine(QPointF(x, y), QPointF(x, y + 13));
        }
    }
    p.restore();
    QPainterPath door;
    const QRectF doorway(38, 52, 24, 48);
    door.moveTo(doorway.left(), dome.center().y());
    door.arcTo(doorway, 180, -180);
    door.closeSubpath();
    p.setBrush(QColor("#1b2a49"));
    p.setPen(QPen(QColor("#5d8fb8"), 1.8));
    p.drawPath(door);
}

// One nail along the x axis from `from` to `to`: a round head seen at a slant, a
// ridged neck, a long shank and a sharp point, so it reads as a nail and not as
// a T or a hammer.
void drawOneNail(QPainter& p, QPointF from, QPointF to, double thickness) {
    p.save();
    p.translate(from);
    p.rotate(std::atan2(to.y() - from.y(), to.x() - from.x()) * 180 / std::numbers::pi);
    const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
    const double half = thickness / 2, point = thickness * 2.6;
    // Its shadow on the table.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawRoundedRect(QRectF(2, half + 1, length - 4, thickness * 0.8), half, half);
    QLinearGradient steel(QPointF(0, -half), QPointF(0, half));
    steel.setColorAt(0, QColor("#f5f7f8"));
    steel.setColorAt(0.45, QColor("#a7b6bd"));
    steel.setColorAt(1, QColor("#546e7a"));
    p.setBrush(steel);
    p.setPen(QPen(QColor("#37474f"), 1.2));
    QPainterPath shank;
    shank.moveTo(0, -half);
    shank.lineTo(length - point, -half);
    shank.lineTo(length, 0);
    shank.lineTo(length - point, half);
    shank.lineTo(0, half);
    shank.closeSubpath();
    p.drawPath(shank);
    p.setPen(QPen(QColor("#607d8b"), 0.8));
    for (int ridge = 1; ridge <= 3; ++ridge)
        p.drawLine(QPointF(4 + ridge * 2.4, -half + 0.8), QPointF(4 + ridge * 2.4, half - 0.8));
    QLinearGradient face(QPointF(0, -thickness * 1.6), QPointF(0, thickness * 1.6));
    face.setColorAt(0, QColor("#eceff1"));
    face.setColorAt(1, QColor("#78909c"));
    p.setBrush(face);
    p.setPen(QPen(QColor("#37474f"), 1.2));
    p.drawEllipse(QPointF(0, 0), thickness * 0.7, thickness * 1.6);
    p.restore();
}

// Two nails lying on a table, slanting, points to the lower right.
void drawNail(QPainter& p) {
    drawOneNail(p, QPointF(14, 24), QPointF(84, 74), 9);
    drawOneNail(p, QPointF(30, 62), QPointF(70, 90), 6);
}

// A child behind an x-ray screen: the head and feet show round it, the bones
// inside it.
void drawXray(QPainter& p) {
    p.setPen(QPen(QColor("#5d4037"), 2));
    p.setBrush(QColor("#1565c0"));
    p.drawRoundedRect(QRectF(38, 84, 10, 10), 3, 3);
    p.drawRoundedRect(QRectF(52, 84, 10, 10), 3, 3);
    drawEmoji(p, QRectF(30, -2, 40, 34), "🙂", 26);
    const QRectF screen(20, 26, 60, 60);
    p.setPen(QPen(QColor("#90a4ae"), 4));
    QLinearGradient film(screen.topLeft(), screen.bottomRight());
    film.setColorAt(0, QColor("#0d2a4a"));
    film.setColorAt(1, QColor("#061426"));
    p.setBrush(film);
    p.drawRoundedRect(screen, 3, 3);
    const QColor bone("#e3f6ff");
    p.setPen(QPen(bone, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 30), QPointF(50, 70));
    p.setPen(QPen(bone, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int rib = 0; rib < 4; ++rib) {
        const double y = 38 + rib * 6, w = 15 - rib * 1.2;
        p.drawArc(QRectF(50 - w, y - 2, w, 10), 90 * 16, 120 * 16);
        p.drawArc(QRectF(50, y - 2, w, 10), 90 * 16, -120 * 16);
    }
    p.drawLine(QPointF(36, 33), QPointF(64, 33));
    for (int side : {-1, 1}) {
        p.drawLine(QPointF(50 + side * 14, 33), QPointF(50 + side * 22, 52));
        p.drawLine(QPointF(50 + side * 22, 52), QPointF(50 + side * 24, 70));
        p.drawLine(QPointF(50 + side * 6, 74), QPointF(50 + side * 7, 85));
    }
    p.setPen(QPen(bone, 2.2));
    p.drawEllipse(QRectF(41, 68, 18, 9));
}

// A yo-yo seen from a little to the side, on its string with a finger loop.
void drawYoyo(QPainter& p) {
    p.setPen(QPen(QColor("#5d4037"), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(52, 9), 5, 5);
    p.drawLine(QPointF(52, 14), QPointF(53, 56));
    p.setPen(QPen(QColor("#7b1fa2"), 1.2));
    p.setBrush(QColor("#6a1b9a"));
    p.drawEllipse(QPointF(60, 62), 26, 30);
    p.setBrush(QColor("#fdd835"));
    p.setPen(QPen(QColor("#5d4037"), 1));
    p.drawRect(QRectF(50, 58, 9, 8));
    QRadialGradient front(QPointF(40, 52), 40);
    front.setColorAt(0, QColor("#ce93d8"));
    front.setColorAt(1, QColor("#8e24aa"));
    p.setBrush(front);
    p.setPen(QPen(QColor("#4a148c"), 1.5));
    p.drawEllipse(QPointF(48, 62), 26, 30);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor("#f3e5f5"), 2.5));
    p.drawEllipse(QPointF(48, 62), 15, 17);
    p.setBrush(QColor("#fdd835"));
    p.setPen(QPen(QColor("#5d4037"), 1.2));
    p.drawEllipse(QPointF(48, 62), 5, 5.5);
    p.setPen(QPen(QColor("#5d4037"), 1.6));
    p.drawLine(QPointF(53, 56), QPointF(50, 60));
    // Lines of its spin.
    p.setPen(QPen(QColor(0, 0, 0, 90), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (double y : {50.0, 62.0, 74.0})
        p.drawLine(QPointF(10, y), QPointF(17, y));
}

// A grey-haired lady in a purple gown with her crown on her head: a queen rather
// than a princess. The gown's hem is rounded, so she stands whole in her picture.
void drawQueen(QPainter& p) {
    QPainterPath gown;
    gown.moveTo(32, 64);
    gown.cubicTo(24, 74, 16, 86, 14, 92);
    gown.quadTo(50, 102, 86, 92);
    gown.cubicTo(84, 86, 76, 74, 68, 64);
    gown.closeSubpath();
    p.setPen(QPen(QColor("#4a148c"), 1.5));
    p.setBrush(QColor("#7b1fa2"));
    p.drawPath(gown);
    // An ermine collar: white fur with black spots.
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor("#9e9e9e"), 1));
    p.drawRoundedRect(QRectF(28, 62, 44, 10), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (double x : {34.0, 43.0, 52.0, 61.0, 67.0})
        p.drawEllipse(QPointF(x, 67), 1.3, 2);
    drawEmoji(p, QRectF(24, 22, 52, 46), "👵", 40);
    // The crown sits on her hair, its band just over the top of her head.
    drawEmoji(p, QRectF(32, 6, 36, 26), "👑", 24);
}

// A xylophone: wooden bars from long to short on two rails, with a beater resting
// across them, as a child sees one in class.
void drawXylophone(QPainter& p) {
    const QColor bars[] = {QColor("#e53935"), QColor("#fb8c00"), QColor("#fdd835"),
                           QColor("#43a047"), QColor("#1e88e5"), QColor("#8e24aa")};
    p.setPen(QPen(QColor("#5d4037"), 2));
    p.setBrush(QColor("#8d6e63"));
    // The frame: two rails that close in towards the short bars.
    QPolygonF upper{QPointF(6, 30), QPointF(94, 40), QPointF(94, 46), QPointF(6, 38)};
    QPolygonF lower{QPointF(6, 82), QPointF(94, 68), QPointF(94, 74), QPointF(6, 90)};
    p.drawPolygon(upper);
    p.drawPolygon(lower);
    for (int i = 0; i < 6; ++i) {
        const double x = 9 + i * 14.5, top = 22 + i * 3.6, bottom = 96 - i * 5.2;
        p.setPen(QPen(bars[i].darker(150), 1.5));
        p.setBrush(bars[i]);
        p.drawRoundedRect(QRectF(x, top, 11, bottom - top), 3, 3);
        p.setBrush(QColor("#eeeeee"));
        p.setPen(QPen(QColor("#616161"), 1));
        const double upperY = 34 + (x + 5.5 - 6) * 8 / 88, lowerY = 86 - (x + 5.5 - 6) * 14 / 88;
        p.drawEllipse(QPointF(x + 5.5, upperY), 1.8, 1.8);
        p.drawEllipse(QPointF(x + 5.5, lowerY), 1.8, 1.8);
    }
    // The beater: a stick with a round head.
    p.setPen(QPen(QColor("#6d4c41"), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(52, 14), QPointF(90, 4));
    p.setPen(QPen(QColor("#b71c1c"), 1.5));
    p.setBrush(QColor("#ef5350"));
    p.drawEllipse(QPointF(47, 16), 7, 7);
}

// Zero as the digit, tall and narrow, so that it does not read as the letter O.
void drawZero(QPainter& p) {
    p.setPen(QPen(QColor("#616161"), 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(33, 12, 34, 76));
}

// Draws a picture that no emoji shows well, scaled into `box`.
void drawThing(QPainter& p, const QRectF& box, const QString& name) {
    static const std::map<QString, void (*)(QPainter&)> things{
        {"ball", drawBall}, {"jigsaw", drawJigsaw},      {"watch", drawWatch},
        {"gate", drawGate}, {"igloo", drawIgloo},        {"nail", drawNail},
        {"xray", drawXray}, {"yoyo", drawYoyo},          {"queen", drawQueen},
        {"zero", drawZero}, {"xylophone", drawXylophone}};
    const auto thing = things.find(name.toLower());
    if (thing == things.end()) return;
    p.save();
    const double side = std::min(box.width(), box.height());
    p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    p.scale(side / 100, side / 100);
    thing->second(p);
    p.restore();
}

// The pale tint of a card's colour behind its picture: the same lightness for
// every colour, so no card glows beside the others.
QColor pastel(QColor colour) {
    const double white = 0.8;
    return QColor::fromRgbF(float(colour.redF() * (1 - white) + white),
                            float(colour.greenF() * (1 - white) + white),
                            float(colour.blueF() * (1 - white) + white));
}

} // namespace

QImage keyCap(const Catalogue::Style& style, const Look& look, QChar key) {
    QImage image = blank(keySize, gap);
    QPainter p(&image);
    smooth(p);
    const QColor rim =
        look.rowColours ? Catalogue::rowColour(Catalogue::keyboardRow(key)) : look.rim;
    const QColor ink = letterColour(look, key);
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

namespace {

const QColor pictureFace("#fffdf4"), pictureRim("#b9b09a");
constexpr int pictureRimWidth = 3;

QRectF pictureFaceRect() {
    return QRectF(pictureRimWidth, pictureRimWidth - 1, keySize.width() - 2 * pictureRimWidth,
                  keySize.height() - 2 * pictureRimWidth - 3);
}

} // namespace

QPainterPath pictureKeyFace() {
    QPainterPath face;
    face.addRoundedRect(pictureFaceRect(), 5, 5);
    return face;
}

QImage pictureKeyPicture(const Catalogue::PictureKey& picture) {
    QImage image(keySize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    smooth(p);
    // Inside the face's rounded corners, with a pixel to spare.
    const QRectF box = pictureFaceRect().adjusted(2, 1.5, -2, -1.5);
    if (picture.key == '0')
        drawThing(p, box, "zero");
    else if (picture.key.isDigit())
        drawDots(p, pictureFaceRect(), picture.key.digitValue());
    else if (picture.emoji.isEmpty())
        drawThing(p, box, picture.name);
    else
        drawEmojiFitted(p, box, picture.emoji, picture.darken);
    return image;
}

QImage pictureKey(const Catalogue::PictureKey& picture) {
    QImage image = blank(keySize, gap);
    QPainter p(&image);
    smooth(p);
    drawCap(p, keySize, pictureFace, pictureRim, pictureRimWidth);
    p.drawImage(0, 0, pictureKeyPicture(picture));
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
    p.setBrush(pastel(card.colour));
    p.drawPath(shape);
    const QRectF inside = outline.adjusted(3, 3, -3, -3);
    QRadialGradient glow(inside.center(), inside.width() / 2);
    glow.setColorAt(0, Qt::white);
    glow.setColorAt(1, pastel(card.colour));
    p.setBrush(glow);
    p.drawRoundedRect(inside, 11, 11);
    p.save();
    p.setClipPath(shape);
    if (card.emoji.isEmpty())
        drawThing(p, inside.adjusted(4, 4, -4, -4), card.word);
    else
        drawEmoji(p, inside, card.emoji, 78);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(card.colour, 5));
    p.drawPath(shape);
    return image;
}

} // namespace Drawing
