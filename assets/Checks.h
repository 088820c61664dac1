#pragma once

#include <QColor>
#include <QStringList>

// What the generator asserts about its own pictures before it writes them; a
// fault fails the build.
namespace Checks {

// Contrast ratio of two colours by their relative luminance, 1 to 21.
double contrast(QColor a, QColor b);

// The least contrast a key's or tile's letter may have against its face: that of
// large text, so faint letters stay readable.
constexpr double leastLetterContrast = 3.0;

// Every key and tile style, both hands, every key: where the letter is too faint.
QStringList letterContrastFaults();

} // namespace Checks
