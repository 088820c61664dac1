/*
 * Checks whether a label's or line edit's text shows whole, in two ways. The font-metric path
 * compares the text's bounding box with the room left inside the label's window. The pixel path
 * grabs what the window shows and counts ink, then compares that with the same text painted on a
 * roomy sheet. notWhole combines both, and longNames supplies hard test names.
 */
#include "TextChecks.h"

#include "platform/TextFit.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace TextChecks {

namespace {

// The label's place, as far as its window shows it, in the label's own coordinates.
QRect visiblePart(const QLabel* label) {
    const QWidget* window = label->window();
    // The label's rectangle in window coordinates. Clipping it to the window, then shifting it
    // back, gives the shown part in the label's own coordinates. Example: a label of width 100 at
    // window x 250 in a window of width 300 keeps x 0..49.
    const QRect inWindow(label->mapTo(window, QPoint(0, 0)), label->size());
    return inWindow.intersected(window->rect()).translated(-inWindow.topLeft());
}

int inkIn(const QImage& image, const QColor& background) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts as ink when its red, green and blue differences from the background
            // sum to more than 120. Smoothed edge pixels near the background colour are therefore
            // ignored.
            if (qAbs(c.red() - background.red()) + qAbs(c.green() - background.green()) +
                    qAbs(c.blue() - background.blue()) >
                120)
                ++ink;
        }
    return ink;
}

QColor backgroundOf(const QLabel* label) {
    return label->palette().color(label->backgroundRole());
}

} // namespace

QString cutOff(const QLabel* label) {
    // The contents rectangle is trimmed to what the window shows, so a label that reaches past its
    // window's edge has less room.
    const QRect room = label->contentsRect().intersected(visiblePart(label));
    int flags = int(label->alignment());
    if (label->wordWrap()) flags |= Qt::TextWordWrap;
    const QRect needed = QFontMetrics(label->font()).boundingRect(room, flags, label->text());
    // Empty when the needed rectangle lies entirely inside the room; a rectangle that is too wide,
    // too tall or offset is reported with both sizes.
    if (room.contains(needed)) return {};
    return QStringLiteral("%1 needs %2x%3 at (%4,%5) but has %6x%7 at (%8,%9)")
        .arg(label->objectName())
        .arg(needed.width())
        .arg(needed.height())
        .arg(needed.x())
        .arg(needed.y())
        .arg(room.width())
        .arg(room.height())
        .arg(room.x())
        .arg(room.y());
}

int inkShown(const QLabel* label) {
    QWidget* window = label->window();
    // The visible part is moved back into window coordinates, because grab takes a rectangle of
    // the window.
    const QRect part = visiblePart(label).translated(label->mapTo(window, QPoint(0, 0)));
    return inkIn(window->grab(part).toImage(), backgroundOf(label));
}

int inkWhole(const QLabel* label) {
    const QRect room = label->contentsRect();
    // Three widths across and four heights down, the label's place in the middle
    // column: text running over either side or the bottom still lands on the sheet.
    QImage sheet(room.width() * 3, room.height() * 4, QImage::Format_RGB32);
    sheet.fill(backgroundOf(label));
    QPainter p(&sheet);
    p.setFont(label->font());
    p.setPen(label->palette().color(label->foregroundRole()));
    const Qt::Alignment across = label->alignment() & Qt::AlignHorizontal_Mask;
    // Only the horizontal alignment is kept. The text is drawn from the sheet's top, so the
    // sheet's extra height lies below it.
    int flags = int(across | Qt::AlignTop);
    if (label->wordWrap()) flags |= Qt::TextWordWrap;
    // The drawing rectangle is the middle column at the label's width, so the text wraps exactly
    // as it would in the label.
    p.drawText(QRect(room.width(), 0, room.width(), sheet.height()), flags, label->text());
    p.end();
    return inkIn(sheet, backgroundOf(label));
}

QString notWhole(const QLabel* label) {
    // The metric check runs first, and its message wins.
    if (const QString cut = cutOff(label); !cut.isEmpty()) return cut;
    const int whole = inkWhole(label);
    const int shown = inkShown(label);
    // At least 97 % of the ink must show. Example: 1000 pixels drawn whole need 970 shown. No ink
    // at all on the sheet also counts as not whole.
    if (whole > 0 && shown >= whole * 97 / 100) return {};
    return QStringLiteral("%1 shows %2 of the %3 pixels of its text")
        .arg(label->objectName())
        .arg(shown)
        .arg(whole);
}

QString cutOff(const QLineEdit* box, const QString& text) {
    const int needed = QFontMetrics(box->font()).horizontalAdvance(text);
    // The room comes from TextFit::textWidth, the same measure the tutor's own fitting uses.
    const int room = TextFit::textWidth(box);
    if (needed <= room) return {};
    return QStringLiteral("%1 needs %2 pixels for \"%3\" but has %4")
        .arg(box->objectName())
        .arg(needed)
        .arg(text)
        .arg(room);
}

QList<Name> longNames() {
    return {
        {"ordinary", QStringLiteral("Olivia Thompson")},
        {"hyphenated", QStringLiteral("Alexander-Smythe")},
        {"50 with spaces", QStringLiteral("Maximilian Alexander Fotheringham-Montgomery Smyth")},
        {"50 wide letters", QString(50, QLatin1Char('W'))},
        {"50 accented, two code points each", QStringLiteral("E\u0301").repeated(50)},
    };
}

QString letters(QString text) {
    // Both line breaks and spaces are removed, since wrapping may turn a space into a line break.
    return text.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
}

} // namespace TextChecks
