#pragma once

#include <memory>

class SoundOutput;

// The start procedure: opens data.mdb in the program folder, sets the start values
// (no pupil, phonics on, the sound-path prefix), shows the pupil chooser, seeds the
// random generator and switches sound on. Sounds go to `output`.
// Returns false, having said why (naming the file) and loaded no window, when the
// database cannot be used; the tutor then ends with a failure.
bool Main(std::unique_ptr<SoundOutput> output);
