/*
 * Measures mono float sounds in 10 ms windows taken half a window apart and in single samples.
 * read keeps each frame's first channel through libsndfile, and level turns a span into RMS dB.
 * windowLevels feeds loudestWindow, onset, heldSeconds and vowelOverConsonant, so all of them
 * judge against the same loudest window. leadSeconds, startLevel and endLevel look at single
 * samples against the silence and audible thresholds, while loudness hands the sound to
 * libebur128.
 */
#include "SoundMeasures.h"

#include <algorithm>
#include <cmath>
#include <ebur128.h>
#include <sndfile.h>

namespace SoundMeasures {
namespace {

// At 22050 Hz, 0.010 s is 220.5 samples, which lround makes 221.
size_t windowLength(int rate) {
    return size_t(std::lround(windowSeconds * rate));
}
size_t hopLength(int rate) {
    // Half of 221 is 110; the floor of 1 keeps the window loops advancing when the window rounds
    // to one sample or none.
    return std::max<size_t>(1, windowLength(rate) / 2);
}

// Levels of the short windows, half a window apart.
std::vector<double> windowLevels(const Sound& sound) {
    std::vector<double> levels;
    const size_t w = windowLength(sound.rate), hop = hopLength(sound.rate);
    // Only whole windows are measured, so a sound shorter than one window gives no levels.
    for (size_t from = 0; from + w <= sound.samples.size(); from += hop)
        levels.push_back(level(sound.samples, from, from + w));
    return levels;
}

double toDb(double amplitude) {
    // The floor of 1e-10 makes a zero amplitude -200 dB instead of minus infinity.
    return 20 * std::log10(std::max(amplitude, 1e-10));
}

} // namespace

bool read(const QString& path, Sound& out, QString& error) {
    SF_INFO info{};
    SNDFILE* in = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    if (!in) {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    Samples all(size_t(info.frames * info.channels));
    sf_read_float(in, all.data(), sf_count_t(all.size()));
    sf_close(in);
    out.rate = info.samplerate;
    out.samples.assign(size_t(info.frames), 0.0f);
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = all[i * size_t(info.channels)];
    if (out.samples.empty()) {
        error = path + ": no samples";
        return false;
    }
    return true;
}

double level(const Samples& s, size_t from, size_t to) {
    to = std::min(to, s.size());
    if (to <= from) return -200;
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return 10 * std::log10(std::max(sum / double(to - from), 1e-20));
}

double loudestWindow(const Sound& sound) {
    const auto levels = windowLevels(sound);
    // With no whole window, the whole sound's RMS stands in for the loudest window.
    return levels.empty() ? level(sound.samples, 0, sound.samples.size())
                          : *std::max_element(levels.begin(), levels.end());
}

size_t onset(const Sound& sound) {
    const auto levels = windowLevels(sound);
    const double loudest = loudestWindow(sound);
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] >= loudest - 30) return i * hopLength(sound.rate);
    return 0;
}

float peak(const Samples& s) {
    float top = 0;
    for (float v : s)
        top = std::max(top, std::abs(v));
    return top;
}

double mean(const Samples& s) {
    double sum = 0;
    for (float v : s)
        sum += v;
    return s.empty() ? 0 : sum / double(s.size());
}

double heldSeconds(const Sound& sound) {
    const auto levels = windowLevels(sound);
    const double loudest = loudestWindow(sound);
    const auto heard = [&](double l) { return l >= loudest - 20; };
    const auto first = std::find_if(levels.begin(), levels.end(), heard);
    const auto last = std::find_if(levels.rbegin(), levels.rend(), heard);
    // This also covers an empty level list, since both searches then find nothing.
    if (first == levels.end()) return 0;
    const size_t from = size_t(first - levels.begin()) * hopLength(sound.rate);
    // rend minus the reverse iterator minus one is the forward index: the last heard window 5
    // gives 5 × 110 + 221 = 771.
    const size_t to =
        size_t(levels.rend() - last - 1) * hopLength(sound.rate) + windowLength(sound.rate);
    return double(to - from) / sound.rate;
}

double vowelOverConsonant(const Sound& sound, double consonantSeconds) {
    const size_t start = onset(sound);
    const size_t end = start + size_t(std::lround(consonantSeconds * sound.rate));
    const double consonant = level(sound.samples, start, end);
    const size_t w = windowLength(sound.rate), hop = hopLength(sound.rate);
    double vowel = -200;
    // When no whole window fits after the consonant, vowel stays at -200.
    for (size_t from = end; from + w <= sound.samples.size(); from += hop)
        vowel = std::max(vowel, level(sound.samples, from, from + w));
    return vowel - consonant;
}

double loudness(const Sound& sound) {
    ebur128_state* meter = ebur128_init(1, unsigned(sound.rate), EBUR128_MODE_I);
    if (!meter) return -HUGE_VAL;
    ebur128_add_frames_float(meter, sound.samples.data(), sound.samples.size());
    // At 22050 Hz this appends 8820 zero samples.
    const Samples silence(size_t(sound.rate * 0.4), 0.0f);
    ebur128_add_frames_float(meter, silence.data(), silence.size());
    double lufs = -HUGE_VAL;
    if (ebur128_loudness_global(meter, &lufs) != EBUR128_SUCCESS) lufs = -HUGE_VAL;
    ebur128_destroy(&meter);
    return lufs;
}

double leadSeconds(const Sound& sound) {
    const Samples& s = sound.samples;
    const auto heard = [](float v) { return std::abs(v) > audible; };
    // When nothing is audible, the search returns the end, so the result is the whole duration.
    return double(std::find_if(s.begin(), s.end(), heard) - s.begin()) / sound.rate;
}

double startLevel(const Sound& sound, double seconds) {
    const Samples& s = sound.samples;
    const auto heard = [](float v) { return std::abs(v) > silence; };
    const size_t from = size_t(std::find_if(s.begin(), s.end(), heard) - s.begin());
    const size_t n = size_t(std::lround(seconds * sound.rate));
    return toDb(peak(Samples(s.begin() + ptrdiff_t(from),
                             s.begin() + ptrdiff_t(std::min(s.size(), from + n))))) -
           toDb(peak(s));
}

double endLevel(const Sound& sound, double seconds) {
    const Samples& s = sound.samples;
    const auto heard = [](float v) { return std::abs(v) > silence; };
    // base() points one past the last sample above silence; an all-silent sound gives 0 and an
    // empty span.
    const size_t to = size_t(std::find_if(s.rbegin(), s.rend(), heard).base() - s.begin());
    const size_t n = size_t(std::lround(seconds * sound.rate));
    return toDb(peak(
               Samples(s.begin() + ptrdiff_t(to > n ? to - n : 0), s.begin() + ptrdiff_t(to)))) -
           toDb(peak(s));
}

} // namespace SoundMeasures
