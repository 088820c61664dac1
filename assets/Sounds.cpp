#include "Sounds.h"

#include "Catalogue.h"
#include "SoundMeasures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <sndfile.h>
#include <vector>

namespace Sounds {
namespace {

constexpr int rate = 22050;
using Samples = std::vector<float>;

// Raised-cosine gain from 0 to 1 over [0, length).
double rise(size_t i, size_t length) {
    return i >= length ? 1.0 : 0.5 * (1 - std::cos(std::numbers::pi * double(i) / double(length)));
}

// A fade's gain, `i` samples from its silent end, over `length` samples: from
// -80 dB to 1, steep at the silent end and gentle where it joins the sound, so the
// last milliseconds before the file's silence are far below the sound (a raised
// cosine drops the last 30 dB within 2 ms, which a listener hears as a click).
double fadeShape(size_t i, size_t length) {
    return i >= length ? 1.0 : std::pow(10.0, -4 * std::pow(1 - double(i) / double(length), 1.5));
}

struct Partial {
    double ratio;    // of the note's frequency
    double level;    // of the note's level
    double lifetime; // of the note's decay time
};

// A struck note: quick attack, then each partial dies away on its own.
void strike(Samples& out, double start, double freq, double level, double decay,
            const std::vector<Partial>& partials, double glide = 0) {
    const int first = int(start * rate), length = int(decay * 6 * rate);
    if (out.size() < size_t(first + length)) out.resize(first + length);
    for (const Partial& part : partials) {
        double phase = 0;
        for (int i = 0; i < length; ++i) {
            const double t = double(i) / rate;
            const double attack = std::min(1.0, t / 0.004);
            phase +=
                2 * std::numbers::pi * freq * part.ratio * (1 - glide * std::min(t, 0.2)) / rate;
            out[first + i] += float(level * part.level * attack *
                                    std::exp(-t / (decay * part.lifetime)) * std::sin(phase));
        }
    }
}

// A held voice with a wobble, as a donkey brays: many harmonics, softly rounded.
void bray(Samples& out, double start, double length, double fromFreq, double toFreq, double level) {
    const int first = int(start * rate), n = int(length * rate);
    if (out.size() < size_t(first + n)) out.resize(first + n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate, u = t / length;
        const double freq =
            fromFreq + (toFreq - fromFreq) * u + 12 * std::sin(2 * std::numbers::pi * 7 * t);
        phase += 2 * std::numbers::pi * freq / rate;
        double v = 0;
        for (int k = 1; k <= 7; ++k)
            v += std::sin(k * phase) / std::pow(k, 1.4);
        const double envelope = std::min({1.0, t / 0.03, (length - t) / 0.06});
        out[first + i] += float(level * envelope * v);
    }
}

// Same seed, same applause.
class Noise {
public:
    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state_ >> 11) / double(1ULL << 53) * 2 - 1;
    }
    double uniform() { return (next() + 1) / 2; }

private:
    unsigned long long state_ = 20240611;
};

// One clap: a burst of noise through a band-pass filter, each clap its own colour.
void clap(Samples& out, double start, double level, double centre, Noise& noise) {
    const int first = int(start * rate), n = int(0.03 * rate);
    if (out.size() < size_t(first + n)) out.resize(first + n);
    const double w = 2 * std::numbers::pi * centre / rate, alpha = std::sin(w) / (2 * 1.4);
    const double b0 = alpha, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * std::cos(w), a2 = 1 - alpha;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (int i = 0; i < n; ++i) {
        const double x = noise.next() * std::exp(-double(i) / (0.005 * rate));
        const double y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        out[first + i] += float(level * y);
    }
}

void normalise(Samples& s, float peak) {
    float top = 0;
    for (float v : s)
        top = std::max(top, std::abs(v));
    if (top > 0)
        for (float& v : s)
            v *= peak / top;
    // A 2 ms fade in, so no effect starts with a click, and a 200 ms fade out to
    // the end of what sounds (applause stops before its file does), so none is cut
    // while it still sounds.
    size_t end = s.size();
    while (end > 0 && std::abs(s[end - 1]) < peak * 1e-4f)
        --end;
    const size_t in = std::min(end / 2, size_t(rate / 500)),
                 out = std::min(end / 2, size_t(rate * 0.2));
    for (size_t i = 0; i < in; ++i)
        s[i] *= float(fadeShape(i, in));
    for (size_t i = 0; i < out; ++i)
        s[end - 1 - i] *= float(fadeShape(i, out));
}

// Sun audio with the common 28-byte header (24 bytes of fields and 4 of an empty
// note), which every player reads without a warning: 16-bit linear, big-endian.
bool writeAu(const QString& path, const Samples& s, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = path + ": " + file.errorString();
        return false;
    }
    QByteArray bytes;
    const auto word = [&](quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((v >> shift) & 0xff));
    };
    bytes.append(".snd");
    word(28);                    // where the samples start
    word(quint32(s.size() * 2)); // their size in bytes
    word(3);                     // 16-bit linear PCM
    word(rate);
    word(1); // channels
    word(0); // the note
    for (float v : s) {
        const qint16 sample = qint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        bytes.append(char((quint16(sample) >> 8) & 0xff));
        bytes.append(char(quint16(sample) & 0xff));
    }
    if (file.write(bytes) != bytes.size()) {
        error = path + ": " + file.errorString();
        return false;
    }
    return true;
}

// `level`: decibels below the loudest an effect may be.
bool write(const QString& path, Samples s, int format, QString& error, double level = 0) {
    normalise(s, float(0.8 * std::pow(10, -level / 20)));
    if (format == SF_FORMAT_AU) return writeAu(path, s, error);
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = format | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (!file) {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    sf_write_float(file, s.data(), sf_count_t(s.size()));
    sf_close(file);
    return true;
}

const std::vector<Partial> bell{{1, 1, 1}, {2.76, 0.35, 0.5}, {5.4, 0.12, 0.3}, {0.5, 0.15, 1.0}};
const std::vector<Partial> chime{{1, 1, 1}, {2, 0.3, 0.6}, {3, 0.1, 0.4}};
const std::vector<Partial> steelPan{{1, 1, 1}, {2, 0.55, 0.7}, {3, 0.2, 0.5}, {4.1, 0.08, 0.3}};

Samples magic() { // right: a rising sparkle
    Samples s;
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int i = 0; i < 4; ++i)
        strike(s, i * 0.075, notes[i], 0.6, 0.12, chime);
    const double sparkles[] = {2637.0, 3136.0, 3520.0, 4186.0, 3136.0};
    for (int i = 0; i < 5; ++i)
        strike(s, 0.3 + i * 0.05, sparkles[i], 0.18, 0.05, chime);
    s.resize(size_t(0.8 * rate));
    return s;
}

Samples donkey() { // wrong: a friendly hee-haw
    Samples s;
    bray(s, 0.0, 0.22, 620, 560, 0.5);
    bray(s, 0.27, 0.3, 330, 280, 0.55);
    return s;
}

Samples ding() { // a round done: rings until it has died away (-40 dB at 1.4 s)
    Samples s;
    strike(s, 0, 1318.5, 0.8, 0.3, bell);
    s.resize(size_t(1.6 * rate));
    return s;
}

Samples applause() { // the keyboard complete: a class clapping
    Samples s(size_t(1.8 * rate));
    Noise noise;
    for (double t = 0; t < 1.7;) {
        const double swell = std::min({1.0, t / 0.15 + 0.2, (1.75 - t) / 0.6});
        clap(s, t, 0.6 * swell * (0.6 + 0.4 * noise.uniform()), 900 + 1700 * noise.uniform(),
             noise);
        t += 0.008 + 0.03 * noise.uniform() * (1.2 - swell);
    }
    // Round off the loudest claps, so the whole is as loud as the other praise.
    float top = 0;
    for (float v : s)
        top = std::max(top, std::abs(v));
    for (float& v : s)
        v = float(std::tanh(2.5 * v / top));
    return s;
}

Samples cling() { // a tile placed
    Samples s;
    strike(s, 0, 2637.0, 0.7, 0.06, chime);
    strike(s, 0.05, 3520.0, 0.4, 0.05, chime);
    s.resize(size_t(0.32 * rate));
    return s;
}

Samples steely() { // a wrong key: a soft falling bonk
    Samples s;
    strike(s, 0, 392.0, 0.7, 0.09, steelPan, 0.25);
    strike(s, 0.13, 311.1, 0.7, 0.11, steelPan, 0.25);
    s.resize(size_t(0.5 * rate));
    return s;
}

// A second-order high-pass at `cutoff` Hz: takes away the offset that a burst of
// breath leaves (a mean above zero thumps when the sound starts and stops).
void highPass(Samples& s, int rate, double cutoff) {
    const double w = 2 * std::numbers::pi * cutoff / rate, alpha = std::sin(w) / std::sqrt(2.0);
    const double cosw = std::cos(w), a0 = 1 + alpha;
    const double b0 = (1 + cosw) / 2 / a0, b1 = -(1 + cosw) / a0, b2 = b0;
    const double a1 = -2 * cosw / a0, a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& v : s) {
        const double x = v, y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        v = float(y);
    }
}

// Appends `piece`, blending its first `blend` samples into the last ones of `out`:
// linearly for pieces in step with each other, at equal power for noise.
void splice(Samples& out, const Samples& piece, size_t blend, bool equalPower) {
    blend = std::min({blend, out.size(), piece.size()});
    const size_t at = out.size() - blend;
    for (size_t i = 0; i < blend; ++i) {
        const double t = (double(i) + 0.5) / double(blend);
        const double in = equalPower ? std::sin(t * std::numbers::pi / 2) : t;
        const double away = equalPower ? std::cos(t * std::numbers::pi / 2) : 1 - t;
        out[at + i] = float(out[at + i] * away + piece[i] * in);
    }
    out.insert(out.end(), piece.begin() + ptrdiff_t(blend), piece.end());
}

Samples slice(const Samples& s, size_t from, size_t to) {
    return Samples(s.begin() + ptrdiff_t(std::min(from, s.size())),
                   s.begin() + ptrdiff_t(std::min(to, s.size())));
}

// The period of a voice in samples, or 0 for noise (s, f): the lag at which a
// stretch best matches itself, between 70 and 400 Hz.
size_t voicePeriod(const Samples& s, size_t from, size_t to, int rate) {
    size_t best = 0;
    double bestMatch = 0.6;
    for (size_t lag = size_t(rate / 400); lag <= size_t(rate / 70) && from + 2 * lag < to; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = from; i + lag < to; ++i) {
            xy += double(s[i]) * s[i + lag];
            xx += double(s[i]) * s[i];
            yy += double(s[i + lag]) * s[i + lag];
        }
        const double match = xy / std::sqrt(std::max(xx * yy, 1e-20));
        if (match > bestMatch) bestMatch = match, best = lag;
    }
    return best;
}

// A held consonant as long as a class holds it: its steady middle is repeated in
// whole periods of the voice (or, for noise, from changing places at equal power)
// until the sound is heard for `seconds`.
Samples hold(const SoundMeasures::Sound& sound, double seconds) {
    const Samples& s = sound.samples;
    const int rate = sound.rate;
    const size_t w = size_t(rate / 50);
    // The steady middle: the longest run of 20 ms windows within 3 dB of the loudest.
    std::vector<double> levels;
    for (size_t from = 0; from + w <= s.size(); from += w / 2)
        levels.push_back(SoundMeasures::level(s, from, from + w));
    if (levels.empty()) return s;
    const double loudest = *std::max_element(levels.begin(), levels.end());
    size_t runStart = 0, runLength = 0;
    for (size_t i = 0; i < levels.size();) {
        size_t j = i;
        while (j < levels.size() && levels[j] >= loudest - 3)
            ++j;
        if (j - i > runLength) runStart = i, runLength = j - i;
        i = std::max(j, i + 1);
    }
    const size_t from = runStart * w / 2,
                 to = std::min(s.size(), (runStart + runLength) * w / 2 + w);
    const size_t period = voicePeriod(s, from, std::min(to, from + size_t(rate * 0.06)), rate);
    const bool noise = period == 0;
    size_t length = std::min(to - from, size_t(rate * 0.06));
    if (!noise) length = std::max<size_t>(1, length / period) * period;
    const size_t blend = noise ? length / 3 : std::max<size_t>(1, period / 2);
    if (length <= blend) return s;

    const double missing = seconds - SoundMeasures::heldSeconds(sound);
    const size_t repeats =
        missing > 0 ? size_t(std::ceil(missing * rate / double(length - blend))) : 0;
    const size_t loop = from + (to - from - length) / 2;
    Samples out = slice(s, 0, loop + length);
    for (size_t k = 0; k < repeats; ++k) {
        // Noise from a new place each time, so no pattern repeats to the ear.
        const size_t at = noise ? from + (k * 7919) % (to - from - length + 1) : loop;
        splice(out, slice(s, at, at + length), blend, noise);
    }
    splice(out, slice(s, loop + length - blend, s.size()), blend, noise);
    return out;
}

// A voiced consonant's vowel: from the end of the consonant it falls to 8 dB below
// the consonant and dies away within 60 ms, so b is "b", not "buh".
void quietenVowel(SoundMeasures::Sound& sound, double consonantSeconds) {
    Samples& s = sound.samples;
    const size_t start = SoundMeasures::onset(sound);
    const size_t end = std::min(s.size(), start + size_t(consonantSeconds * sound.rate));
    const double over = SoundMeasures::vowelOverConsonant(sound, consonantSeconds);
    const double tailGain = std::min(1.0, std::pow(10, -(over + 8) / 20));
    const size_t dip = size_t(sound.rate * 0.012), fade = size_t(sound.rate * 0.06);
    const size_t from = end > dip ? end - dip : 0;
    for (size_t i = from; i < s.size(); ++i) {
        const size_t t = i - from;
        const double down = 1 - (1 - tailGain) * rise(t, dip);
        const double away = t < dip ? 1.0 : t < dip + fade ? 1 - rise(t - dip, fade) : 0.0;
        s[i] *= float(down * away);
    }
    s.resize(std::min(s.size(), from + dip + fade));
}

// Takes away what offset the high-pass left (a burst is lopsided, and lowering
// its peaks makes it more so) along a window that is silent at both ends, so the
// fades stay as they are.
void centre(Samples& s) {
    double sum = 0, weight = 0;
    std::vector<double> window(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        window[i] = std::pow(std::sin(std::numbers::pi * (double(i) + 0.5) / double(s.size())), 2);
        sum += s[i], weight += window[i];
    }
    if (weight > 0)
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = float(s[i] - sum / weight * window[i]);
}

// The spoken part, with a fade at each end and no offset: a fade in from the first
// that is heard (at most 10 ms before the onset) to `fadeInSeconds` after the onset
// or that start, the sound, a fade over its last 50 ms, and 10 ms of silence.
Samples frame(const SoundMeasures::Sound& sound, double fadeInSeconds) {
    const Samples& s = sound.samples;
    const int rate = sound.rate;
    const double loudest = SoundMeasures::loudestWindow(sound);
    const size_t w = size_t(SoundMeasures::windowSeconds * rate);
    size_t end = s.size();
    while (end > w && SoundMeasures::level(s, end - w, end) < loudest - 40)
        end -= w / 2;
    // The fade in starts where anything is heard (noise such as f starts at once).
    const size_t lead = size_t(rate * 0.01), start = SoundMeasures::onset(sound);
    const float faint = SoundMeasures::peak(s) * 0.001f;
    size_t from = start > lead ? start - lead : 0;
    while (from < std::min(end, start + w) && std::abs(s[from]) < faint)
        ++from;
    Samples body = slice(s, from, end);
    const size_t fadeIn =
        std::min(body.size() / 2, std::max(start, from) + size_t(rate * fadeInSeconds) - from);
    const size_t fadeOut = std::min(body.size() / 2, size_t(rate * 0.05));
    std::vector<double> shape(body.size());
    for (size_t i = 0; i < body.size(); ++i)
        shape[i] = fadeShape(i, fadeIn) * fadeShape(body.size() - 1 - i, fadeOut);
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = float(body[i] * shape[i]);
    centre(body);
    body.insert(body.end(), size_t(rate / 100), 0.0f);
    return body;
}

// Starts a finished sound 2.5 ms before its first audible sample: what lies
// before is too quiet to hear and would only delay the sound each time a key asks
// for it. The quiet start of the fade in stays, rising from silence over its
// first half millisecond.
void startWhenHeard(Samples& s, int rate) {
    const size_t lead = size_t(rate / 400), rising = size_t(rate / 2000);
    const auto heard = [](float v) { return std::abs(v) > SoundMeasures::audible; };
    const size_t first = size_t(std::find_if(s.begin(), s.end(), heard) - s.begin());
    if (first == s.size()) return;
    s.erase(s.begin(), s.begin() + ptrdiff_t(first > lead ? first - lead : 0));
    for (size_t i = 0; i < std::min(rising, s.size()); ++i)
        s[i] = float(s[i] * rise(i, rising));
}

// One letter, from what espeak-ng said to the shape the class hears, before its
// loudness is set.
bool shape(const Catalogue::LetterSound& letter, const QString& spokenFile,
           SoundMeasures::Sound& out, QString& error) {
    using Kind = Catalogue::LetterSound::Kind;
    if (!SoundMeasures::read(spokenFile, out, error)) return false;
    if (SoundMeasures::peak(out.samples) == 0) {
        error = spokenFile + ": espeak-ng spoke nothing";
        return false;
    }
    highPass(out.samples, out.rate, 60);
    if (letter.kind == Kind::Held) out.samples = hold(out, 0.56);
    if (letter.kind == Kind::Voiced) quietenVowel(out, letter.consonant);
    // A burst keeps its snap; anything else rises over 10 ms.
    const bool burst = letter.kind == Kind::Burst || letter.speech.startsWith("[[k");
    out.samples = frame(out, burst ? 0.005 : 0.01);
    return true;
}

// Every letter is this loud (EBU R128 integrated loudness): about as loud as the
// effects a child hears for a key (a wrong key -19 LUFS, a right one -15).
constexpr double letterLoudness = -20;
constexpr float letterPeak = 0.9f;

// Lowers the peaks of `s` to `threshold`: the gain follows the loudest sample
// within 1 ms and changes smoothly over 2 ms, so a burst keeps its shape.
Samples limit(const Samples& s, int rate, float threshold) {
    const size_t k = size_t(rate / 1000);
    std::vector<double> gain(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        float near = 0;
        for (size_t j = i > k ? i - k : 0; j < std::min(s.size(), i + k + 1); ++j)
            near = std::max(near, std::abs(s[j]));
        gain[i] = near > threshold ? threshold / near : 1.0;
    }
    Samples out(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        double sum = 0;
        size_t n = 0;
        for (size_t j = i > 2 * k ? i - 2 * k : 0; j < std::min(s.size(), i + 2 * k + 1); ++j)
            sum += gain[j], ++n;
        out[i] = float(s[i] * std::min(gain[i], sum / double(n)));
    }
    return out;
}

void scale(Samples& s, double gain) {
    for (float& v : s)
        v = float(v * gain);
}

// Sets a sound to `lufs` with its peak at most `ceiling`. A short burst (c, k, p)
// whose peak stands far above its body reaches it only with its peaks lowered
// (by as little as will do).
void makeLoud(SoundMeasures::Sound& sound, double lufs, float ceiling) {
    const auto gainTo = [&](const Samples& s) {
        return std::pow(10, (lufs - SoundMeasures::loudness({s, sound.rate})) / 20);
    };
    const float top = SoundMeasures::peak(sound.samples);
    if (top * gainTo(sound.samples) <= ceiling) {
        scale(sound.samples, gainTo(sound.samples));
        return;
    }
    float loose = top, tight = top * 0.02f; // a threshold that will not do, and one that will
    for (int step = 0; step < 24; ++step) {
        const float threshold = std::sqrt(loose * tight);
        const Samples limited = limit(sound.samples, sound.rate, threshold);
        (SoundMeasures::peak(limited) * gainTo(limited) <= ceiling ? tight : loose) = threshold;
    }
    sound.samples = limit(sound.samples, sound.rate, tight);
    scale(sound.samples, gainTo(sound.samples));
}

bool writeWav(const QString& path, const SoundMeasures::Sound& sound, QString& error) {
    SF_INFO info{};
    info.samplerate = sound.rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (!out) {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    sf_write_float(out, sound.samples.data(), sf_count_t(sound.samples.size()));
    sf_close(out);
    return true;
}

} // namespace

bool writeEffects(const QString& soundDir, QString& error) {
    QDir().mkpath(soundDir);
    const QString d = soundDir + '/';
    // A mistake sounds softer than praise: the bray and the bonk are turned down.
    return write(d + "magic.au", magic(), SF_FORMAT_AU, error) &&
           write(d + "Donkey.au", donkey(), SF_FORMAT_AU, error, 8) &&
           write(d + "ding.wav", ding(), SF_FORMAT_WAV, error) &&
           write(d + "Applause.wav", applause(), SF_FORMAT_WAV, error) &&
           write(d + "Cling.au", cling(), SF_FORMAT_AU, error) &&
           write(d + "Steely~1.au", steely(), SF_FORMAT_AU, error, 2);
}

bool writeLetterSounds(const QString& espeak, const QString& phonicsDir, QString& error) {
    QDir().mkpath(phonicsDir);
    QTemporaryDir work;
    const auto letters = Catalogue::letterSounds();
    for (const auto& sound : letters)
        if (const QString fault = Catalogue::letterSoundFault(sound); !fault.isEmpty()) {
            error = QString("letter sound %1 (%2): %3").arg(sound.key).arg(sound.speech, fault);
            return false;
        }
    std::vector<std::unique_ptr<QProcess>> voices;
    for (const auto& sound : letters) {
        auto voice = std::make_unique<QProcess>();
        voice->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        voice->start(espeak, {"-v", "en-gb", "-s", "140", "-w",
                              work.filePath(QString(sound.key) + ".wav"), sound.speech});
        voices.push_back(std::move(voice));
    }
    for (size_t i = 0; i < voices.size(); ++i) {
        QProcess& voice = *voices[i];
        if (!voice.waitForFinished(30000) || voice.exitStatus() != QProcess::NormalExit ||
            voice.exitCode() != 0) {
            error = espeak + " failed for " + letters[i].speech + ": " + voice.errorString();
            return false;
        }
    }
    std::vector<SoundMeasures::Sound> shaped(letters.size());
    for (size_t i = 0; i < letters.size(); ++i)
        if (!shape(letters[i], work.filePath(QString(letters[i].key) + ".wav"), shaped[i], error))
            return false;
    for (auto& sound : shaped) {
        makeLoud(sound, letterLoudness, letterPeak);
        centre(sound.samples);
        startWhenHeard(sound.samples, sound.rate);
    }
    for (size_t i = 0; i < letters.size(); ++i) {
        if (!writeWav(phonicsDir + '/' + QString(letters[i].key) + ".wav", shaped[i], error))
            return false;
    }
    return true;
}

} // namespace Sounds
