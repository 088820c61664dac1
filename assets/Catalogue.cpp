#include "Catalogue.h"

namespace Catalogue {

QStringList keyCharacters() {
    QStringList keys;
    for (char c = 'A'; c <= 'Z'; ++c)
        keys << QString(QChar(c));
    for (char c = '0'; c <= '9'; ++c)
        keys << QString(QChar(c));
    return keys;
}

int keyboardRow(QChar c) {
    static const QString rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    for (int r = 0; r < 4; ++r)
        if (rows[r].contains(c.toUpper())) return r;
    return 0;
}

// Green is the right hand wherever a game splits the keyboard. The faint letters
// are lighter than those of the clear style but still read at 3:1 against their
// face (contrastChecks).
static const Look rightKey{QColor("#d6f5d2"), QColor("#7cc374"), QColor("#418639")};
static const Look rightTile{QColor("#ffffff"), QColor("#2e9d3a"), QColor("#1b6e25")};

std::vector<Style> keyStyles() {
    const Look grey{QColor("#f3f4f6"), QColor("#a3a9b3"), QColor("#78808e")};
    return {
        // As on a real keyboard: for the word games, where keys are clicked.
        {"Keys", false, false, {QColor("#ffffff"), QColor("#9097a3"), QColor("#1d2533")}, rightKey},
        {"Plain", false, true, grey, rightKey},
        {"Blue", false, true, {QColor("#d4e8ff"), QColor("#6f9fd6"), QColor("#4873b4")}, rightKey},
        {"Small", true, true, grey, rightKey},
        {"Hands", false, true, {QColor("#ffd9e8"), QColor("#e087ac"), QColor("#b54878")}, rightKey},
    };
}

std::vector<Style> tileStyles() {
    const Look cream{QColor("#fff6cf"), QColor("#f09a1a"), QColor("#1f3a93")};
    const Look pink{QColor("#ffffff"), QColor("#e0407f"), QColor("#b0185a")};
    return {
        {"Tiles", false, false, cream, rightTile},
        {"Small",
         true,
         false,
         {QColor("#e6f3ff"), QColor("#2f86dd"), QColor("#5b2a9e")},
         rightTile},
        {"Colour", false, false, {QColor("#ffffff"), QColor(), QColor(), true}, rightTile},
        // Left hand pink, as the keys of the Hands style.
        {"Hands", false, false, pink, rightTile},
        {"SmallHands", true, false, pink, rightTile},
    };
}

std::vector<PictureKey> pictureKeys() {
    // Things a five-year-old names with a word that starts with the letter (the
    // short sound the phonics option plays, but for the xylophone). A picture
    // that replaced another is saved under the old name too, so a game list from
    // an older release still finds its pictures until its content is upgraded.
    return {
        {'A', "Ant", "🐜", {}},
        {'B', "Bee", "🐝", {}},
        {'C', "Car", "🚗", {}},
        {'D', "Duck", "🦆", {}},
        {'E', "Elephant", "🐘", {}, 0.45},
        {'F', "Frog", "🐸", {}},
        {'G', "Grapes", "🍇", {}},
        {'H', "Hat", "🎩", {}},
        {'I', "Igloo", "", "Icecream"},
        {'J', "Jellyfish", "🪼", "Juice"},
        {'K', "Kite", "🪁", {}},
        {'L', "Lemon", "🍋", {}},
        {'M', "Moon", "🌙", {}},
        {'N', "Nest", "🪺", {}},
        {'O', "Octopus", "🐙", "Owl"},
        {'P', "Penguin", "🐧", {}},
        {'Q', "Queen", "", {}},
        {'R', "Rocket", "🚀", {}},
        {'S', "Snail", "🐌", {}},
        {'T', "Tiger", "🐯", {}},
        {'U', "Umbrella", "☂️", "Unicorn"},
        {'V', "Volcano", "🌋", {}},
        {'W', "Whale", "🐳", {}},
        {'X', "Xylophone", "", "Fox"},
        {'Y', "Yoyo", "", "Yacht"},
        {'Z', "Zebra", "🦓", {}},
        {'1', "One", "", {}},
        {'2', "Two", "", {}},
        {'3', "Three", "", {}},
        {'4', "Four", "", {}},
        {'5', "Five", "", {}},
        {'6', "Six", "", {}},
        {'7', "Seven", "", {}},
        {'8', "Eight", "", {}},
        {'9', "Nine", "", {}},
        {'0', "Zero", "", {}},
    };
}

std::vector<Card> cards() {
    const QColor red("#e53935"), orange("#fb8c00"), gold("#f9c80e"), green("#43a047"),
        teal("#00897b"), blue("#1e88e5"), purple("#8e24aa"), pink("#d81b60");
    // Drawn by our code where the emoji would be named otherwise (a football, one
    // puzzle piece, a clock, a princess, bones).
    return {
        {"apple", "🍎", green},  {"ball", "", blue},        {"cat", "🐱", orange},
        {"dog", "🐶", purple},   {"egg", "🥚", teal},     {"fish", "🐟", blue},
        {"gate", "", green},    {"horse", "🐴", red},       {"igloo", "", blue},
        {"jigsaw", "", purple}, {"key", "🔑", teal},        {"lion", "🦁", orange},
        {"mouse", "🐭", pink},   {"nail", "", red},         {"orange", "🍊", green},
        {"pig", "🐷", blue},     {"queen", "", purple},     {"rabbit", "🐰", teal},
        {"sun", "🌞", orange},   {"tree", "🌳", gold},       {"umbrella", "☂️", pink},
        {"violin", "🎻", green}, {"watch", "", red},        {"xray", "", blue},
        {"yoyo", "", purple},   {"zebra", "🦓", orange},
    };
}

std::vector<LetterSound> letterSounds() {
    // Phonic sounds as a class says them, with no "uh" after the consonant: short
    // vowels; held sounds (fff, lll, mmm); bare bursts for c, k, p, t; a breath for
    // h; and for the voiced b, d, g, j, w, y the shortest vowel that lets them be
    // heard. A burst is judged on its first 40 ms; j's burst runs into its buzz, and
    // the glide of w and y lasts longer.
    using K = LetterSound::Kind;
    return {
        {'a', "[[a]]", K::Vowel, {}, 0},       {'b', "[[b@]]", K::Voiced, "@", 0.04},
        {'c', "[[k]]", K::Burst, {}, 0.04},    {'d', "[[d@]]", K::Voiced, "@", 0.04},
        {'e', "[[E]]", K::Vowel, {}, 0},       {'f', "[[fff]]", K::Held, {}, 0},
        {'g', "[[g@]]", K::Voiced, "@", 0.04}, {'h', "[[h]]", K::Other, {}, 0},
        {'i', "[[I]]", K::Vowel, {}, 0},       {'j', "[[dZ@]]", K::Voiced, "@", 0.07},
        {'k', "[[k]]", K::Burst, {}, 0.04},    {'l', "[[lll]]", K::Held, {}, 0},
        {'m', "[[mmm]]", K::Held, {}, 0},      {'n', "[[nnn]]", K::Held, {}, 0},
        {'o', "[[0]]", K::Vowel, {}, 0},       {'p', "[[p]]", K::Burst, {}, 0.04},
        {'q', "[[kw]]", K::Other, {}, 0},      {'r', "[[rrr]]", K::Held, {}, 0},
        {'s', "[[sss]]", K::Held, {}, 0},      {'t', "[[t]]", K::Burst, {}, 0.04},
        {'u', "[[V]]", K::Vowel, {}, 0},       {'v', "[[vvv]]", K::Held, {}, 0},
        {'w', "[[w@]]", K::Voiced, "@", 0.09}, {'x', "[[ks]]", K::Other, {}, 0},
        {'y', "[[j@]]", K::Voiced, "@", 0.09}, {'z', "[[zzz]]", K::Held, {}, 0},
        {'0', "zero", K::Other, {}, 0},        {'1', "one", K::Other, {}, 0},
        {'2', "two", K::Other, {}, 0},         {'3', "three", K::Other, {}, 0},
        {'4', "four", K::Other, {}, 0},        {'5', "five", K::Other, {}, 0},
        {'6', "six", K::Other, {}, 0},         {'7', "seven", K::Other, {}, 0},
        {'8', "eight", K::Other, {}, 0},       {'9', "nine", K::Other, {}, 0},
    };
}

QString letterSoundFault(const LetterSound& sound) {
    static const QString vowels = "aeiou", consonantPhonemes = "bdfghjklmnprstvwzSZTDN";
    if (!sound.key.isLetter() || vowels.contains(sound.key)) return {};
    QString phonemes = sound.speech;
    if (!phonemes.startsWith("[[") || !phonemes.endsWith("]]")) return "not phoneme input";
    phonemes = phonemes.mid(2, phonemes.size() - 4);
    if (!phonemes.endsWith(sound.tail)) return "does not end in its tail " + sound.tail;
    phonemes.chop(sound.tail.size());
    if (phonemes.isEmpty()) return "no consonant";
    for (QChar c : phonemes)
        if (!consonantPhonemes.contains(c)) return QString("a vowel (%1) in the consonant").arg(c);
    return {};
}

QColor rowColour(int row) {
    static const QColor colours[4] = {QColor("#e53935"), QColor("#f57c00"), QColor("#2e9d3a"),
                                      QColor("#1e6fd9")};
    return colours[row];
}

} // namespace Catalogue
