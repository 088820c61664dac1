#include "platform/TextFit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextLayout>

namespace TextFit {

QStringList lines(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList result;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString part = text.mid(line.textStart(), line.textLength());
        // A line broken at a space does not carry that space.
        while (part.endsWith(QLatin1Char(' ')) && part.size() > 1)
            part.chop(1);
        result << part;
    }
    layout.endLayout();
    return result;
}

bool fitLabel(QLabel* label, const QString& text, const QFont& design) {
    label->setWordWrap(false);           // the lines are broken here
    label->setTextFormat(Qt::PlainText); // a name shows as typed, whatever it holds
    const QSize room = label->contentsRect().size();
    QFont font = design;
    for (;;) {
        const QFontMetrics metrics(font);
        const QStringList parts = lines(text, font, room.width());
        const int height = metrics.height() + int(parts.size() - 1) * metrics.lineSpacing();
        const bool fits = height <= room.height();
        if (fits || font.pixelSize() <= MinPixels) {
            label->setFont(font);
            label->setText(parts.join(QLatin1Char('\n')));
            return fits;
        }
        font.setPixelSize(font.pixelSize() - 1);
    }
}

int textWidth(const QLineEdit* box) {
    // The box's frame, and the margin the box keeps on each side of its text.
    constexpr int SideMargin = 2;
    const int frame =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    const QMargins margins = box->textMargins();
    return box->contentsRect().width() - 2 * (frame + SideMargin) - margins.left() -
           margins.right();
}

QFont lineFont(const QString& text, const QFont& design, int width) {
    QFont font = design;
    while (font.pixelSize() > MinPixels && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void fitLine(QLineEdit* box, const QString& text, const QFont& design) {
    box->setFont(lineFont(text, design, textWidth(box)));
    box->setText(text);
    box->setCursorPosition(0); // shows the start of a text that still does not fit
}

} // namespace TextFit
