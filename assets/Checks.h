#pragma once

#include <QColor>
#include <QStringList>

// What the generator asserts about its own pictures and sounds; a fault fails the
// build. The sound checks measure the written files, as a listener hears them.
namespace Checks {

// Contrast ratio of two colours by their relative luminance, 1 to 21.
double contrast(QColor a, QColor b);

// The least contrast a key's or tile's letter may have against its face: that of
// large text, so faint letters stay readable.
constexpr double leastLetterContrast = 3.0;

// Every key and tile style, both hands, every key: where the letter is too faint.
QStringList letterContrastFaults();

// Every picture key: where its picture draws outside the face of its key.
QStringList pictureKeyFaults();

// The letter sounds in `phonicsDir`: heard at once (the first sample above
// 100/32768 within 3 ms of the file's start), a fade in (the first 2 ms of sound
// below -20 dB of the peak: even a burst rises from silence) and out (the last 5 ms before
// the file's silence below -40 dB of the peak), no offset (|mean| < 0.005), held consonants heard
// 0.45 to 0.7 s, no vowel louder than the consonant of a burst or voiced consonant,
// and integrated loudness (EBU R128) of all within 2 LU. `figures` gets what was
// measured, one line per file and one for the spread.
QStringList letterSoundFaults(const QString& phonicsDir, QStringList* figures = nullptr);

// The effects in `soundDir`: dying away to silence (the last 20 ms below
// -40 dB of the peak), no offset, and .au files with a header of at least 28 bytes.
QStringList effectFaults(const QString& soundDir, QStringList* figures = nullptr);

} // namespace Checks
