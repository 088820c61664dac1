#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

// What the generator makes: every picture style that the games' templates name,
// the picture keys, the picture cards and the sounds. The content test checks
// that each file a template can ask for is among them.
namespace Catalogue {

// The 36 key characters, as the tutor names their pictures.
QStringList keyCharacters();

// Keyboard row of a key character: 0 digits, 1 QWERTY row, 2 home row, 3 bottom row.
int keyboardRow(QChar c);

// A look for a key or a tile: the cap, its rim and the letter on it.
struct Look {
    QColor face;
    QColor rim;
    QColor letter;
    bool rowColours = false; // letter and rim coloured by keyboard row
};

struct Style {
    QString name;   // the folder, as a template's droptype or dragtype names it
    bool lowerCase; // the picture shows the small letter
    bool faint;     // a hint of the letter to match rather than the letter itself
    Look look;      // left hand, and every key of a game without Split
    Look rightHand; // the right-hand keys of a game with Split
};

std::vector<Style> keyStyles();  // droptype: Back\<name> and RightHand\<name>
std::vector<Style> tileStyles(); // dragtype: <name> and Back\RightHand\<name>

// Picture keys (Back\Pictures): the picture name and what to draw for each key
// character. A letter's picture is an emoji; a digit's is that many dots.
struct PictureKey {
    QChar key;
    QString name;
    QString emoji;     // empty: drawn by our code
    QString former;    // the name a data.mdb made by an older release asks for
    double darken = 0; // 0 to 1: a pale emoji made darker, to stand out on the key
};
std::vector<PictureKey> pictureKeys();

// The 26 picture cards (Back\Pictures\Flash), a to z.
struct Card {
    QString word;
    QString emoji; // empty: drawn by our code
    QColor colour; // the card's frame
};
std::vector<Card> cards();

// Letter sounds: what espeak-ng says for each key character, a to z and 0 to 9,
// and how the generator shapes it.
struct LetterSound {
    enum class Kind {
        Vowel,  // a short vowel
        Held,   // a consonant a class holds (fff, mmm, sss): 0.45 to 0.7 s
        Burst,  // a stop (c, k, p, t): a burst and its breath, no vowel
        Voiced, // b, d, g, j, w, y: the consonant and the least vowel that lets it be heard
        Other,  // h (a breath), q (kw), x (ks) and the digits, spoken as they are
    };
    QChar key;
    QString speech; // "[[...]]" is espeak-ng phoneme input
    Kind kind;
    // The vowel at the end of `speech` that only makes a voiced consonant heard,
    // in phonemes; the generator keeps it short and quieter than the consonant.
    QString tail;
    // Burst and Voiced: seconds of consonant from the sound's onset; every short
    // window after them is quieter than they are.
    double consonant = 0;
};
std::vector<LetterSound> letterSounds();

// Why a letter sound is spelt wrong, or empty: a consonant's phonemes carry no
// vowel beside its tail.
QString letterSoundFault(const LetterSound& sound);

// Keyboard row colours of the Colour tiles (rim; the letter is a shade darker).
QColor rowColour(int row);

} // namespace Catalogue
