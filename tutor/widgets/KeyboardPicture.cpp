#include "widgets/KeyboardPicture.h"

#include "platform/WindowStyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The caps, in twips: one key unit is 660 wide, a row 600 high. The rows' tops
// and the game caps' lefts are those of the window's key boxes.
constexpr double Unit = 660, RowHeight = 600;
constexpr double Left = 1065, Right = 10965;
constexpr double FunctionRow = 675, DigitRow = 1335, UpperRow = 1920, MiddleRow = 2520,
                 LowerRow = 3120, SpaceRow = 3720;

struct Cap {
    double left, top, width;
    const char* label;
};

const Cap Caps[] = {
    // Function row: Esc, then three groups of four with half-unit gaps.
    {Left, FunctionRow, Unit, "Esc"},
    {Left + 2 * Unit, FunctionRow, Unit, "F1"},
    {Left + 3 * Unit, FunctionRow, Unit, "F2"},
    {Left + 4 * Unit, FunctionRow, Unit, "F3"},
    {Left + 5 * Unit, FunctionRow, Unit, "F4"},
    {Left + 6.5 * Unit, FunctionRow, Unit, "F5"},
    {Left + 7.5 * Unit, FunctionRow, Unit, "F6"},
    {Left + 8.5 * Unit, FunctionRow, Unit, "F7"},
    {Left + 9.5 * Unit, FunctionRow, Unit, "F8"},
    {Left + 11 * Unit, FunctionRow, Unit, "F9"},
    {Left + 12 * Unit, FunctionRow, Unit, "F10"},
    {Left + 13 * Unit, FunctionRow, Unit, "F11"},
    {Left + 14 * Unit, FunctionRow, Unit, "F12"},
    // Digits.
    {Left, DigitRow, Unit, "`"},
    {1725, DigitRow, Unit, "1"},
    {2385, DigitRow, Unit, "2"},
    {3045, DigitRow, Unit, "3"},
    {3705, DigitRow, Unit, "4"},
    {4365, DigitRow, Unit, "5"},
    {5025, DigitRow, Unit, "6"},
    {5685, DigitRow, Unit, "7"},
    {6345, DigitRow, Unit, "8"},
    {7005, DigitRow, Unit, "9"},
    {7665, DigitRow, Unit, "0"},
    {8325, DigitRow, Unit, "-"},
    {8985, DigitRow, Unit, "="},
    {9645, DigitRow, Right - 9645, "Backspace"},
    // Upper letters.
    {Left, UpperRow, 2085 - Left, "Tab"},
    {2085, UpperRow, Unit, "Q"},
    {2745, UpperRow, Unit, "W"},
    {3405, UpperRow, Unit, "E"},
    {4065, UpperRow, Unit, "R"},
    {4725, UpperRow, Unit, "T"},
    {5385, UpperRow, Unit, "Y"},
    {6045, UpperRow, Unit, "U"},
    {6705, UpperRow, Unit, "I"},
    {7365, UpperRow, Unit, "O"},
    {8025, UpperRow, Unit, "P"},
    {8685, UpperRow, Unit, "["},
    {9345, UpperRow, Unit, "]"},
    // Middle letters.
    {Left, MiddleRow, 2310 - Left, "Caps Lock"},
    {2310, MiddleRow, Unit, "A"},
    {2970, MiddleRow, Unit, "S"},
    {3630, MiddleRow, Unit, "D"},
    {4290, MiddleRow, Unit, "F"},
    {4950, MiddleRow, Unit, "G"},
    {5610, MiddleRow, Unit, "H"},
    {6270, MiddleRow, Unit, "J"},
    {6930, MiddleRow, Unit, "K"},
    {7590, MiddleRow, Unit, "L"},
    {8250, MiddleRow, Unit, ";"},
    {8910, MiddleRow, Unit, "'"},
    {9570, MiddleRow, Unit, "#"},
    // Lower letters.
    {Left, LowerRow, 1935 - Left, "Shift"},
    {1935, LowerRow, Unit, "\\"},
    {2595, LowerRow, Unit, "Z"},
    {3270, LowerRow, Unit, "X"},
    {3945, LowerRow, Unit, "C"},
    {4605, LowerRow, Unit, "V"},
    {5265, LowerRow, Unit, "B"},
    {5925, LowerRow, Unit, "N"},
    {6585, LowerRow, Unit, "M"},
    {7245, LowerRow, Unit, ","},
    {7905, LowerRow, Unit, "."},
    {8565, LowerRow, Unit, "/"},
    {9225, LowerRow, Right - 9225, "Shift"},
    // Bottom row, around the space bar.
    {Left, SpaceRow, 825, "Ctrl"},
    {1890, SpaceRow, 825, "Fn"},
    {2715, SpaceRow, 825, "Alt"},
    {3540, SpaceRow, 4125, ""},
    {7665, SpaceRow, 825, "Alt Gr"},
    {8490, SpaceRow, 825, "Fn"},
    {9315, SpaceRow, 825, "Menu"},
    {10140, SpaceRow, 825, "Ctrl"},
};

constexpr double px(double t) {
    return t / WindowStyle::TwipsPerPixel;
}

QRectF capRect(double left, double top, double width) {
    return QRectF(px(left), px(top), px(width), px(RowHeight)).adjusted(1, 1, -1, -1);
}

// One cap: a darker skirt and a lighter top face set back from it, the label on
// the face. `outline` is the cap's shape in pixels.
void drawCap(QPainter& p, const QPainterPath& outline, const QRectF& face, const QString& label) {
    p.setPen(QPen(QColor(0x55, 0x58, 0x60), 1));
    p.setBrush(QColor(0xC8, 0xCA, 0xCE));
    p.drawPath(outline);

    QLinearGradient shine(face.topLeft(), face.bottomLeft());
    shine.setColorAt(0, QColor(0xFD, 0xFD, 0xFD));
    shine.setColorAt(1, QColor(0xE6, 0xE7, 0xEA));
    p.setPen(QPen(QColor(0xB0, 0xB2, 0xB8), 0.8));
    p.setBrush(shine);
    p.drawRoundedRect(face, 3, 3);

    if (label.isEmpty()) return;
    QFont f = WindowStyle::tutorFont(1);
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    f.setPixelSize(label.size() > 2 ? 8 : 12);
    p.setFont(f);
    p.setPen(QColor(0x30, 0x32, 0x38));
    p.drawText(face.adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label);
}

QRectF faceOf(const QRectF& cap) {
    return cap.adjusted(3, 2, -3, -6);
}

} // namespace

namespace KeyboardPicture {

QPixmap draw(const QSize& size, qreal devicePixelRatio) {
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The case, with a light edge along its top.
    const QRectF body(px(Left - 180), px(FunctionRow - 180), px(Right - Left + 360),
                      px(SpaceRow + RowHeight - FunctionRow + 330));
    QLinearGradient caseShade(body.topLeft(), body.bottomLeft());
    caseShade.setColorAt(0, QColor(0x4A, 0x4E, 0x57));
    caseShade.setColorAt(1, QColor(0x2C, 0x2F, 0x35));
    p.setPen(QPen(QColor(0x1C, 0x1E, 0x22), 2));
    p.setBrush(caseShade);
    p.drawRoundedRect(body, 14, 14);
    p.setPen(QPen(QColor(0x7A, 0x7F, 0x8A), 1));
    p.drawLine(body.topLeft() + QPointF(14, 2), body.topRight() + QPointF(-14, 2));

    // The three lock lights, in the gap of the function row.
    for (int i = 0; i < 3; ++i) {
        const QPointF c(px(Left + Unit + 150 + i * 180), px(FunctionRow + RowHeight / 2));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x6D, 0xD0, 0x5A));
        p.drawEllipse(c, 2.2, 2.2);
    }

    for (const Cap& cap : Caps) {
        const QRectF r = capRect(cap.left, cap.top, cap.width);
        QPainterPath outline;
        outline.addRoundedRect(r, 4, 4);
        drawCap(p, outline, faceOf(r), QString::fromLatin1(cap.label));
    }

    // The tall Enter key of the UK layout: wide on the upper row, narrower below.
    const QRectF upper = capRect(10005, UpperRow, Right - 10005);
    const QRectF lower = capRect(10230, MiddleRow, Right - 10230);
    QPainterPath enter;
    enter.addRoundedRect(upper.adjusted(0, 0, 0, 4), 4, 4);
    QPainterPath stem;
    stem.addRoundedRect(lower.adjusted(0, -8, 0, 0), 4, 4);
    enter = enter.united(stem);
    drawCap(p, enter,
            QRectF(upper.left() + 3, upper.top() + 2, upper.width() - 6, upper.height() - 2),
            QString());
    p.setBrush(QColor(0xE6, 0xE7, 0xEA));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(lower.left() + 3, lower.top() - 2, lower.width() - 6, lower.height() - 4));
    QFont f = WindowStyle::tutorFont(1);
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    f.setPixelSize(8);
    p.setFont(f);
    p.setPen(QColor(0x30, 0x32, 0x38));
    p.drawText(upper.adjusted(6, 3, -3, -3), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Enter"));
    return pixmap;
}

} // namespace KeyboardPicture
