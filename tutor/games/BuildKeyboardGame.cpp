#include "games/BuildKeyboardGame.h"

#include "core/Random.h"
#include "core/SharedState.h"
#include "platform/Sound.h"

#include <algorithm>

namespace {

// Letters are capitals, so the file asked for is, say, B.wav.
QString letterSound(const QString& letter) {
    return QStringLiteral("\\Phonics\\Lower_Case\\") + letter + QStringLiteral(".wav");
}

} // namespace

BuildKeyboardGame::BuildKeyboardGame(KeyboardView& keyboard, bool typedPlaces)
    : keyboard_(keyboard), typedPlaces_(typedPlaces) {
    for (int i = 1; i <= 36; ++i)
        p_.Letters[i] = keyboard_.keyLetter(i);
    // Drawn from 1..35: the "A" key (36) never comes in the first deal.
    for (int k = 0; k < keyboard_.firstDealSize(); ++k) {
        DealTile(k, 35);
        keyboard_.showTile(k);
    }
}

int BuildKeyboardGame::DealTile(int k, int n) {
    auto& letters = p_.Letters;
    // Never draw for ever: with no letter left in 1..n nothing is dealt.
    if (std::all_of(letters.begin() + 1, letters.begin() + n + 1,
                    [](const QString& l) { return l.isEmpty(); }))
        return 0;
    int i;
    do {
        i = Random::pick(n);
    } while (letters[i].isEmpty());
    keyboard_.dealTile(k, i);
    p_.TileKeys[k] = i;
    letters[i].clear();
    ++p_.KeysDealt;
    return i;
}

void BuildKeyboardGame::typedKey(const QString& character) {
    // Once the first tile is gone typed keys place nothing more, and the tiles still
    // out are dragged.
    const int key = p_.TileKeys[0];
    if (!typedPlaces_ || key == 0) return;

    const QString letter = keyboard_.keyLetter(key);
    if (character.toUpper() != letter) {
        if (!state().PhonicsOn) PlaySoundFile(QStringLiteral("Steely~1.au"));
        return;
    }
    if (state().PhonicsOn) PlaySoundFile(letterSound(letter));
    keyboard_.placeTile(0, key);
    if (countPlacement(0)) return;
    if (!state().PhonicsOn) PlaySoundFile(QStringLiteral("Cling.au"));
}

void BuildKeyboardGame::tileDropped(int t, int keyIndex) {
    keyboard_.hideFrame();
    if (p_.TileKeys[t] != keyIndex) {
        if (state().PhonicsOn) PlaySoundFile(QStringLiteral("Steely~1.au"));
        return; // the tile keeps its letter and its place
    }
    keyboard_.placeTile(t, keyIndex);
    if (countPlacement(t)) return;
    PlaySoundFile(state().PhonicsOn ? letterSound(keyboard_.keyLetter(keyIndex))
                                    : QStringLiteral("Cling.au"));
}

// The placed tile then takes a new letter, or goes when every letter is out.
bool BuildKeyboardGame::countPlacement(int t) {
    if (++p_.KeysPlaced == 36) {
        PlaySoundFile(QStringLiteral("Applause.wav"));
        p_.TileKeys[t] = 0;
        keyboard_.hideTile(t);
        keyboard_.endGame();
        return true;
    }
    if (p_.KeysDealt == 36) {
        p_.TileKeys[t] = 0;
        keyboard_.hideTile(t);
    } else {
        DealTile(t, 36); // "A" can come now
    }
    return false;
}

void BuildKeyboardGame::tileHovered(int t) {
    keyboard_.frameTile(t);
}

void BuildKeyboardGame::dragEnteredKey(int keyIndex) {
    keyboard_.frameKey(keyIndex);
}

void BuildKeyboardGame::dragLeftKey(int) {
    keyboard_.hideFrame();
}
