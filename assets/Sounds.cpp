#include "Sounds.h"

#include "Catalogue.h"

#include <QDir>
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
    // A short fade at each end, so no sound starts or stops with a click.
    const int fade = std::min<int>(rate / 200, int(s.size()) / 2);
    for (int i = 0; i < fade; ++i) {
        s[i] *= float(i) / fade;
        s[s.size() - 1 - i] *= float(i) / fade;
    }
}

// `level`: decibels below the loudest an effect may be.
bool write(const QString& path, Samples s, int format, QString& error, double level = 0) {
    normalise(s, float(0.8 * std::pow(10, -level / 20)));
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

const std::vector<Partial> bell{{1, 1, 1}, {2.76, 0.35, 0.5}, {5.4, 0.12, 0.3}, {0.5, 0.15, 1.3}};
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

Samples ding() { // a round done
    Samples s;
    strike(s, 0, 1318.5, 0.8, 0.35, bell);
    s.resize(size_t(1.1 * rate));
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

struct Spoken {
    Samples samples;
    int rate = 0;
    size_t begin = 0, end = 0; // the part louder than a whisper of its peak
};

bool readSpoken(const QString& path, Spoken& out, QString& error) {
    SF_INFO info{};
    SNDFILE* in = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    if (!in) {
        error = path + ": espeak-ng wrote no sound";
        return false;
    }
    out.samples.resize(size_t(info.frames * info.channels));
    sf_read_float(in, out.samples.data(), sf_count_t(out.samples.size()));
    sf_close(in);
    out.rate = info.samplerate;
    float top = 0;
    for (float v : out.samples)
        top = std::max(top, std::abs(v));
    const auto loud = [&](float v) { return std::abs(v) > top * 0.02f; };
    const Samples& s = out.samples;
    out.begin = size_t(std::find_if(s.begin(), s.end(), loud) - s.begin());
    out.end = size_t(std::find_if(s.rbegin(), s.rend(), loud).base() - s.begin());
    if (top == 0 || out.begin >= out.end) {
        error = path + ": espeak-ng spoke nothing";
        return false;
    }
    return true;
}

double energy(const Samples& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return sum;
}

double rms(const Samples& s, size_t from, size_t to) {
    return to > from ? std::sqrt(energy(s, from, to) / double(to - from)) : 0;
}

// The vowel after a voiced consonant: 60 ms at most, fading out, and at most
// half as loud as the consonant. Gives the new end of the sound.
size_t shortenTail(Samples& s, int rate, size_t consonant, size_t tail, size_t end) {
    const size_t keep = std::min(end - tail, size_t(rate * 60 / 1000));
    const double vowel = rms(s, tail, end),
                 gain = std::min(0.6, 0.5 * rms(s, consonant, tail) / std::max(vowel, 1e-9));
    for (size_t i = tail; i < end; ++i) {
        const double t = double(i - tail) / double(keep);
        s[i] *= i < tail + keep ? float(gain * 0.5 * (1 + std::cos(std::numbers::pi * t))) : 0.0f;
    }
    return tail + keep;
}

} // namespace

QString tailFault(const Samples& s, size_t consonant, size_t tail, size_t end) {
    if (tail >= end) return {};
    const double c = energy(s, consonant, tail), v = energy(s, tail, end);
    if (v > c || rms(s, tail, end) > rms(s, consonant, tail))
        return QString("its tail outweighs its consonant (energy %1 against %2, level %3 against "
                       "%4)")
            .arg(v, 0, 'g', 3)
            .arg(c, 0, 'g', 3)
            .arg(rms(s, tail, end), 0, 'g', 3)
            .arg(rms(s, consonant, tail), 0, 'g', 3);
    return {};
}

namespace {

// Keeps the spoken part of a letter sound, its vowel tail short and quiet, and
// makes every letter equally loud.
bool tidy(const Catalogue::LetterSound& sound, const QString& from, const QString& tailFrom,
          const QString& to, QString& error) {
    Spoken spoken;
    if (!readSpoken(from, spoken, error)) return false;
    Samples& s = spoken.samples;
    size_t tail = spoken.end, end = spoken.end;
    if (!sound.tail.isEmpty()) {
        // The tail starts where the rest of the sound is as long as the vowel alone.
        Spoken vowel;
        if (!readSpoken(tailFrom, vowel, error)) return false;
        const size_t vowelLength = vowel.end - vowel.begin, least = size_t(spoken.rate / 100);
        tail =
            std::max(spoken.begin + least, spoken.end > vowelLength ? spoken.end - vowelLength : 0);
        if (tail >= spoken.end) tail = spoken.end;
        end = shortenTail(s, spoken.rate, spoken.begin, tail, spoken.end);
    }
    if (const QString fault = tailFault(s, spoken.begin, tail, end); !fault.isEmpty()) {
        error = QString("letter sound %1: %2").arg(sound.key).arg(fault);
        return false;
    }
    const size_t margin = size_t(spoken.rate * 30 / 1000);
    Samples kept(s.begin() + ptrdiff_t(spoken.begin > margin ? spoken.begin - margin : 0),
                 s.begin() + ptrdiff_t(std::min(s.size(), end + margin)));
    normalise(kept, 0.85f);
    SF_INFO outInfo{};
    outInfo.samplerate = spoken.rate;
    outInfo.channels = 1;
    outInfo.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(to.toLocal8Bit().constData(), SFM_WRITE, &outInfo);
    if (!out) {
        error = to + ": " + sf_strerror(nullptr);
        return false;
    }
    sf_write_float(out, kept.data(), sf_count_t(kept.size()));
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
    // Each letter, and each tail on its own to find where it starts in the letter.
    std::vector<std::pair<QString, QString>> texts; // espeak-ng input, file
    for (const auto& sound : letters) {
        texts.emplace_back(sound.speech, work.filePath(QString(sound.key) + ".wav"));
        if (!sound.tail.isEmpty())
            texts.emplace_back("[[" + sound.tail + "]]",
                               work.filePath(QString(sound.key) + "-tail.wav"));
    }
    std::vector<std::unique_ptr<QProcess>> voices;
    for (const auto& [text, file] : texts) {
        auto voice = std::make_unique<QProcess>();
        voice->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        voice->start(espeak, {"-v", "en-gb", "-s", "140", "-w", file, text});
        voices.push_back(std::move(voice));
    }
    for (size_t i = 0; i < voices.size(); ++i) {
        QProcess& voice = *voices[i];
        if (!voice.waitForFinished(30000) || voice.exitStatus() != QProcess::NormalExit ||
            voice.exitCode() != 0) {
            error = espeak + " failed for " + texts[i].first + ": " + voice.errorString();
            return false;
        }
    }
    for (const auto& sound : letters) {
        const QString name = QString(sound.key) + ".wav";
        if (!tidy(sound, work.filePath(name), work.filePath(QString(sound.key) + "-tail.wav"),
                  phonicsDir + '/' + name, error))
            return false;
    }
    return true;
}

} // namespace Sounds
