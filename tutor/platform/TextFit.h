#pragma once

#include <QFont>
#include <QStringList>

class QLabel;
class QLineEdit;

// Texts that come from the class (names of pupils and games) can be long. These
// set them smaller, and on more lines where there is room, so that they show whole.
namespace TextFit {

// The smallest letters we set: still easy to read for a child.
constexpr int MinPixels = 14;

// `text` broken into lines no wider than `width` in `font`: at spaces where it can,
// and inside a word only where that word alone is wider than a line, between
// characters as a person counts them (never inside an emoji or an accented letter).
QStringList lines(const QString& text, const QFont& font, int width);

// Shows `text` in `label` in the `design` font when it fits the label, else in the
// largest smaller size at which it fits, on as many lines as the label's height
// holds, down to MinPixels. Returns false when even that is too big.
bool fitLabel(QLabel* label, const QString& text, const QFont& design);

// The room a one-line box gives its text, in pixels.
int textWidth(const QLineEdit* box);

// The `design` font, or a smaller one down to MinPixels, in which `text` fits one
// line of `width` pixels.
QFont lineFont(const QString& text, const QFont& design, int width);

// Shows `text` in the one-line `box` in the `design` font, or smaller down to
// MinPixels until it fits; a text longer still shows its start, never its end.
void fitLine(QLineEdit* box, const QString& text, const QFont& design);

} // namespace TextFit
