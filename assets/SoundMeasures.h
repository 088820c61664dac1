#pragma once

#include <QString>
#include <cstddef>
#include <vector>

// How a short mono sound is measured, as a listener hears it. The generator shapes
// its sounds with these measures and its checks judge the written files with the
// same ones, so what the build promises is what it measured.
namespace SoundMeasures {

using Samples = std::vector<float>;

struct Sound {
    Samples samples; // mono, full scale 1
    int rate = 0;
};

// Reads a mono file; false with `error` set when it cannot.
bool read(const QString& path, Sound& out, QString& error);

// The length of the short windows that judge a level: long enough to hold one
// period of a low voice, short enough to tell a burst from the vowel after it.
constexpr double windowSeconds = 0.010;

// Level in dB below full scale of samples [from, to), RMS.
double level(const Samples& s, size_t from, size_t to);
// The loudest short window of the sound, in dB below full scale.
double loudestWindow(const Sound& sound);
// Where the sound begins: the first short window within 30 dB of its loudest.
size_t onset(const Sound& sound);

float peak(const Samples& s);
double mean(const Samples& s);

// Seconds from the first to the end of the last short window that is within
// 20 dB of the loudest: how long a held sound (mmm, sss) is heard.
double heldSeconds(const Sound& sound);

// The loudest short window that starts `consonantSeconds` or more after the onset,
// against the level of the onset's first `consonantSeconds`, in dB: above 0 when
// a vowel after the consonant is louder than the consonant.
double vowelOverConsonant(const Sound& sound, double consonantSeconds);

// Integrated loudness (ITU-R BS.1770, EBU R128 gating) in LUFS, measured by
// libebur128 on the sound followed by 0.4 s of silence, as a class hears a letter:
// a sound shorter than one 400 ms gating block is measured too.
double loudness(const Sound& sound);

// Silence is a sample of at most two steps of a 16-bit file: what an abrupt cut
// drops to.
constexpr float silence = 2.0f / 32768;

// A sample above this (100 steps of a 16-bit file, -50 dBFS) is heard; what lies
// before the first such sample is a silent lead that delays every sound asked for.
constexpr float audible = 100.0f / 32768;

// Seconds before the first audible sample.
double leadSeconds(const Sound& sound);

// Peak of the first or the last `seconds` of what sounds (before the file's
// leading or after its trailing silence), in dB against the peak of the whole:
// a sound cut off mid-way is loud there, a faded one quiet.
double startLevel(const Sound& sound, double seconds);
double endLevel(const Sound& sound, double seconds);

} // namespace SoundMeasures
