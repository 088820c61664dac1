#pragma once

#include <QString>
#include <vector>

// The sound folder: effects synthesised here, letter sounds spoken by espeak-ng.
namespace Sounds {

// Writes the six effect files into `soundDir`. False with `error` set on failure.
bool writeEffects(const QString& soundDir, QString& error);

// Speaks every letter and digit into `phonicsDir` (<c>.wav), with the espeak-ng
// program at `espeak`, and shapes each as a class says it (held, or cut short
// after a quiet vowel), with fades at both ends, no offset, and every file equally
// loud. All voices run at once, so this takes about a second.
bool writeLetterSounds(const QString& espeak, const QString& phonicsDir, QString& error);

} // namespace Sounds
