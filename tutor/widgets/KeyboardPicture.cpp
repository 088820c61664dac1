#include "widgets/KeyboardPicture.h"

#include "platform/WindowStyle.h"
#include "widgets/KeyboardLayout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

using KeyboardLayout::keyOf;

// The caps, in twips: one key unit wide, a row high. The digit and letter caps, the
// rows' tops and the caps beside them come from the key table, so the window's key
// boxes lie exactly on them.
constexpr double Unit = KeyboardLayout::KeyWidth, RowHeight = KeyboardLayout::KeyHeight;
constexpr double Left = 1065, Right = 10965;
constexpr double FunctionRow = 675, DigitRow = KeyboardLayout::DigitRow,
                 UpperRow = KeyboardLayout::UpperRow, MiddleRow = KeyboardLayout::MiddleRow,
                 LowerRow = KeyboardLayout::LowerRow, SpaceRow = 3720;

struct Cap {
    double left, top, width;
    const char* label;
};

// The left edge `units` keys to the right of a game key's.
constexpr double beside(char key, double units) {
    return keyOf(key).left + units * Unit;
}

// Every cap but the 36 game keys, which the key table places.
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
    // Beside the digits.
    {Left, DigitRow, beside('1', 0) - Left, "`"},
    {beside('0', 1), DigitRow, Unit, "-"},
    {beside('0', 2), DigitRow, Unit, "="},
    {beside('0', 3), DigitRow, Right - beside('0', 3), "Backspace"},
    // Beside the upper letters.
    {Left, UpperRow, beside('Q', 0) - Left, "Tab"},
    {beside('P', 1), UpperRow, Unit, "["},
    {beside('P', 2), UpperRow, Unit, "]"},
    // Beside the middle letters.
    {Left, MiddleRow, beside('A', 0) - Left, "Caps Lock"},
    {beside('L', 1), MiddleRow, Unit, ";"},
    {beside('L', 2), MiddleRow, Unit, "'"},
    {beside('L', 3), MiddleRow, Unit, "#"},
    // Beside the lower letters.
    {Left, LowerRow, beside('Z', -1) - Left, "Shift"},
    {beside('Z', -1), LowerRow, Unit, "\\"},
    {beside('M', 1), LowerRow, Unit, ","},
    {beside('M', 2), LowerRow, Unit, "."},
    {beside('M', 3), LowerRow, Unit, "/"},
    {beside('M', 4), LowerRow, Right - beside('M', 4), "Shift"},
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

    // Row by row, left to right: where two rows' edges touch, the lower row's lies on top.
    std::vector<Cap> caps(std::begin(Caps), std::end(Caps));
    for (int i = 1; i <= 36; ++i) {
        const KeyboardLayout::Key& key = KeyboardLayout::Keys[i];
        caps.push_back({double(key.left), double(key.top), Unit, key.character});
    }
    std::sort(caps.begin(), caps.end(), [](const Cap& a, const Cap& b) {
        return std::pair(a.top, a.left) < std::pair(b.top, b.left);
    });
    for (const Cap& cap : caps) {
        const QRectF r = capRect(cap.left, cap.top, cap.width);
        QPainterPath outline;
        outline.addRoundedRect(r, 4, 4);
        drawCap(p, outline, faceOf(r), QString::fromLatin1(cap.label));
    }

    // The tall Enter key of the UK layout: wide on the upper row, narrower below.
    const QRectF upper = capRect(beside('P', 3), UpperRow, Right - beside('P', 3));
    const QRectF lower = capRect(beside('L', 4), MiddleRow, Right - beside('L', 4));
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
