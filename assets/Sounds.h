#pragma once

#include <QString>
#include <vector>

// The sound folder: effects synthesised here, letter sounds spoken by espeak-ng.
namespace Sounds {

// Writes the six effect files into `soundDir`. False with `error` set on failure.
bool writeEffects(const QString& soundDir, QString& error);

// Speaks every letter and digit into `phonicsDir` (<c>.wav), with the espeak-ng
// program at `espeak`. All voices run at once, so this takes about a second.
bool writeLetterSounds(const QString& espeak, const QString& phonicsDir, QString& error);

// Why a letter sound's vowel tail (samples tail to end) outweighs its consonant
// (consonant to tail), louder or with more energy; empty when it does not.
QString tailFault(const std::vector<float>& samples, size_t consonant, size_t tail, size_t end);

} // namespace Sounds
