/*
 * Checks the generated pictures and sounds against fixed limits and returns each failure as a line
 * of text. The colour check walks both looks of every key and tile style over every key character.
 * The picture-key check renders each picture on its own and counts ink outside the key's face. The
 * sound checks read each file through SoundMeasures, build a line of figures per file and add a
 * fault for each limit broken. Each function starts its own fault list, and `figures` is written
 * only when it is not null.
 */
#include "Checks.h"

#include "Catalogue.h"
#include "Drawing.h"
#include "SoundMeasures.h"

#include <QDir>
#include <QFile>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace Checks {
namespace {

// Relative luminance: each channel is made linear (divided by 12.92 up to 0.03928, else raised to
// the 2.4 power), then weighted by the eye's sensitivity. White gives 1 and black 0.
double luminance(QColor c) {
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The face is drawn as a gradient from faceShades' lighter top to its darker bottom, so the letter
// must clear the limit against both ends and only the worse one is compared. letterColour gives
// row colours for rowColours looks, so each key character is checked on its own.
void check(QStringList& faults, const QString& what, const Catalogue::Look& look) {
    for (const QString& key : Catalogue::keyCharacters()) {
        const QColor ink = Drawing::letterColour(look, key[0]);
        const auto [top, bottom] = Drawing::faceShades(look.face);
        const double least = std::min(contrast(ink, top), contrast(ink, bottom));
        if (least < leastLetterContrast)
            faults << QString("%1 %2: letter %3 on face %4 is %5:1")
                          .arg(what, key, ink.name(), look.face.name())
                          .arg(least, 0, 'f', 2);
    }
}

} // namespace

// Symmetric in its arguments. For example, white on black is (1 + 0.05) / (0 + 0.05) = 21, and a
// colour on itself gives 1.
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Both looks of each style are checked, the left-hand or whole look and the right-hand one.
QStringList letterContrastFaults() {
    QStringList faults;
    for (const auto& style : Catalogue::keyStyles()) {
        check(faults, "key style " + style.name, style.look);
        check(faults, "key style " + style.name + ", right hand", style.rightHand);
    }
    for (const auto& style : Catalogue::tileStyles()) {
        check(faults, "tile style " + style.name, style.look);
        check(faults, "tile style " + style.name + ", right hand", style.rightHand);
    }
    return faults;
}

// pictureKeyPicture draws only the picture, on a transparent image the size of a key, so every
// opaque pixel is ink. Pixels of alpha 24 or less are not counted.
QStringList pictureKeyFaults() {
    QStringList faults;
    const QPainterPath face = Drawing::pictureKeyFace();
    for (const auto& picture : Catalogue::pictureKeys()) {
        const QImage drawn = Drawing::pictureKeyPicture(picture);
        int outside = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                // A pixel whose centre lies outside the face must be left clear.
                if (qAlpha(drawn.pixel(x, y)) > 24 && !face.contains(QPointF(x + 0.5, y + 0.5)))
                    ++outside;
        if (outside > 0)
            faults << QString("picture key %1 (%2): %3 pixels outside its key face")
                          .arg(picture.name, picture.key)
                          .arg(outside);
    }
    return faults;
}

// Each catalogue letter is read from phonicsDir as <key>.wav. A file that fails to read adds its
// read error and is skipped, so it takes no part in the loudness spread.
QStringList letterSoundFaults(const QString& phonicsDir, QStringList* figures) {
    using namespace SoundMeasures;
    using Kind = Catalogue::LetterSound::Kind;
    QStringList faults;
    // The infinite starting values let the first file read set both extremes. If no file reads,
    // the spread is negative infinity and adds no fault of its own.
    double quietest = HUGE_VAL, loudest = -HUGE_VAL;
    QString quietestKey, loudestKey;
    for (const auto& letter : Catalogue::letterSounds()) {
        const QString file = phonicsDir + '/' + QString(letter.key) + ".wav";
        Sound sound;
        QString error;
        if (!read(file, sound, error)) {
            faults << error;
            continue;
        }
        const QString name = QString("letter sound %1").arg(letter.key);
        // The 0.002 and 0.005 windows are the 2 ms and 5 ms of the limits below. leadSeconds is
        // turned into milliseconds to match the 3 ms limit.
        const double in = startLevel(sound, 0.002), out = endLevel(sound, 0.005),
                     offset = mean(sound.samples), lufs = loudness(sound),
                     lead = leadSeconds(sound) * 1000;
        QString line = QString("%1: %2 s, heard after %3 ms, first 2 ms %4 dB, last 5 ms %5 dB, "
                               "mean %6, %7 LUFS")
                           .arg(name)
                           .arg(double(sound.samples.size()) / sound.rate, 0, 'f', 3)
                           .arg(lead, 0, 'f', 1)
                           .arg(in, 0, 'f', 1)
                           .arg(out, 0, 'f', 1)
                           .arg(offset, 0, 'f', 4)
                           .arg(lufs, 0, 'f', 1);
        if (lead > 3)
            faults
                << QString("%1 is heard only %2 ms after it starts").arg(name).arg(lead, 0, 'f', 1);
        if (in > -20)
            faults << QString("%1 starts without a fade (%2 dB)").arg(name).arg(in, 0, 'f', 1);
        if (out > -40)
            faults << QString("%1 stops without a fade (%2 dB)").arg(name).arg(out, 0, 'f', 1);
        if (std::abs(offset) >= 0.005)
            faults << QString("%1 has an offset (mean %2)").arg(name).arg(offset, 0, 'f', 4);
        // Only Held letters are timed, as the catalogue's Kind says.
        if (letter.kind == Kind::Held) {
            const double held = heldSeconds(sound);
            line += QString(", held %1 s").arg(held, 0, 'f', 3);
            if (held < 0.45 || held > 0.7)
                faults
                    << QString("%1 is held %2 s, not 0.45 to 0.7 s").arg(name).arg(held, 0, 'f', 3);
        }
        // In the catalogue only Burst and Voiced letters have a consonant window (0.04 s, 0.07 s
        // for j, 0.09 s for w and y). Every other letter has 0 and skips this check. A positive
        // result means something after the window is louder than the consonant.
        if (letter.consonant > 0) {
            const double over = vowelOverConsonant(sound, letter.consonant);
            line += QString(", vowel %1 dB over the consonant").arg(over, 0, 'f', 1);
            if (over > 0)
                faults << QString("%1: a vowel %2 dB louder than its consonant")
                              .arg(name)
                              .arg(over, 0, 'f', 1);
        }
        // The comma operator sets the level and its key together.
        if (lufs < quietest) quietest = lufs, quietestKey = letter.key;
        if (lufs > loudest) loudest = lufs, loudestKey = letter.key;
        if (figures) *figures << line;
    }
    const double spread = loudest - quietest;
    const QString measured = QString("letter sounds: loudness from %1 LUFS (%2) to %3 LUFS (%4), "
                                     "%5 LU apart")
                                 .arg(quietest, 0, 'f', 1)
                                 .arg(quietestKey)
                                 .arg(loudest, 0, 'f', 1)
                                 .arg(loudestKey)
                                 .arg(spread, 0, 'f', 1);
    if (figures) *figures << measured;
    // The negated test also counts a NaN spread as a fault.
    if (!(spread <= 2)) faults << measured + ", more than 2";
    return faults;
}

// Looks only at .au and .wav files directly in soundDir, sorted by name. An empty folder is itself
// a fault.
QStringList effectFaults(const QString& soundDir, QStringList* figures) {
    using namespace SoundMeasures;
    QStringList faults;
    const QStringList names = QDir(soundDir).entryList({"*.au", "*.wav"}, QDir::Files, QDir::Name);
    if (names.isEmpty()) faults << soundDir + ": no effects";
    for (const QString& name : names) {
        const QString file = soundDir + '/' + name;
        Sound sound;
        QString error;
        if (!read(file, sound, error)) {
            faults << error;
            continue;
        }
        // An effect may start with a strike; it must not stop while it still sounds.
        const double out = endLevel(sound, 0.02), offset = mean(sound.samples);
        QString line = QString("%1: %2 s, last 20 ms %3 dB, mean %4, %5 LUFS")
                           .arg(name)
                           .arg(double(sound.samples.size()) / sound.rate, 0, 'f', 3)
                           .arg(out, 0, 'f', 1)
                           .arg(offset, 0, 'f', 4)
                           .arg(loudness(sound), 0, 'f', 1);
        if (out > -40)
            faults << QString("%1 is cut while it still sounds (last 20 ms at %2 dB)")
                          .arg(name)
                          .arg(out, 0, 'f', 1);
        if (std::abs(offset) >= 0.005)
            faults << QString("%1 has an offset (mean %2)").arg(name).arg(offset, 0, 'f', 4);
        if (name.endsWith(".au")) {
            // Sun audio: ".snd", then the offset of the data, big-endian.
            QFile au(file);
            // A file that cannot be opened, or holds fewer than 8 bytes, gives an offset of 0 and
            // so a fault below.
            const QByteArray head = au.open(QIODevice::ReadOnly) ? au.read(8) : QByteArray();
            // Bytes 4 to 7 are read as a big-endian number: 00 00 00 20 gives 32, and 00 00 00 18
            // gives 24, which is reported.
            const quint32 dataOffset =
                head.size() == 8 ? quint32(uchar(head[4])) << 24 | quint32(uchar(head[5])) << 16 |
                                       quint32(uchar(head[6])) << 8 | quint32(uchar(head[7]))
                                 : 0;
            line += QString(", header %1 bytes").arg(dataOffset);
            if (dataOffset < 28)
                faults << QString("%1: header of %2 bytes, fewer than the common 28")
                              .arg(name)
                              .arg(dataOffset);
        }
        if (figures) *figures << line;
    }
    return faults;
}

} // namespace Checks
