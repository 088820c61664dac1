#pragma once

#include <QString>
#include <memory>

// Where sounds go. The tutor plays through the audio device; tests install a
// recording fake. `file` is the real path of the sound, or empty when the sound
// could not be found, in which case the default sound (a short tone) plays.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const QString& requested, const QString& file) = 0;
    // Opens the audio device. Start-up calls it once the first window has been
    // painted, so that the window comes first.
    virtual void openDevice() {}
};

namespace Sound {

void setOutput(std::unique_ptr<SoundOutput> output);
SoundOutput* output();

} // namespace Sound

// Plays `name`, relative to the Sound folder (e.g. "Donkey.au" or
// "\Phonics\Lower_Case\B.wav"), when sound is on. Returns at once; a new sound
// cuts off the one playing; a missing or unplayable file plays the default sound.
void PlaySoundFile(const QString& name);
