#include "games/SpellPictureGame.h"

#include "platform/Sound.h"

namespace {

constexpr int WordsInAGame = 26;

// A typed answer and a clicked one differ only in the letter case of the sounds'
// names and in the key that a complete word marks.
QString wrongSound(bool clicked) {
    return clicked ? QStringLiteral("Donkey.au") : QStringLiteral("donkey.au");
}
QString rightSound(bool clicked) {
    return clicked ? QStringLiteral("Magic.au") : QStringLiteral("magic.au");
}

// The key of a letter, in either case; 0 for none.
int keyOf(const KeyboardView& keyboard, const QString& letter) {
    for (int i = 1; i <= 36; ++i)
        if (keyboard.keyLetter(i).compare(letter, Qt::CaseInsensitive) == 0) return i;
    return 0;
}

} // namespace

SpellPictureGame::SpellPictureGame(KeyboardView& keyboard) : keyboard_(keyboard) {}

void SpellPictureGame::start(const SideViews& views) {
    card_ = views.card;
    strip_ = views.strip;
    if (!card_) return; // no card to spell
    p_.TargetWord = p_.cards.DealCard(*card_);
}

void SpellPictureGame::typedKey(const QString& character) {
    judge(character, 0);
}

void SpellPictureGame::clickedKey(int keyIndex) {
    judge(keyboard_.keyLetter(keyIndex), keyIndex);
}

void SpellPictureGame::judge(const QString& letter, int clickedKey) {
    if (!card_ || !strip_) return; // nothing to spell
    const bool clicked = clickedKey != 0;

    // The letter goes on the word, and shows in the strip as given.
    p_.Typed += letter.toUpper();
    ++p_.TypedLen;
    strip_->append(letter);
    strip_->refresh();

    // Not how the word goes on: refused, and the strip keeps the letters still right.
    if (p_.TargetWord.left(p_.TypedLen).toUpper() != p_.Typed) {
        PlaySoundFile(wrongSound(clicked));
        --p_.TypedLen;
        p_.Typed.truncate(p_.TypedLen);
        strip_->replace(p_.Typed);
        strip_->refresh();
    }

    if (p_.Typed.compare(p_.TargetWord, Qt::CaseInsensitive) == 0) {
        // A typed word marks the key of its first letter, a clicked one the key clicked.
        if (const int key = clicked ? clickedKey : keyOf(keyboard_, p_.TargetWord.left(1)))
            keyboard_.markKey(key);
        PlaySoundFile(rightSound(clicked));
        strip_->clear();
        if (++p_.RoundNo == WordsInAGame) {
            keyboard_.endGame();
            return;
        }
        p_.TargetWord = p_.cards.DealCard(*card_);
        p_.Typed.clear();
        p_.TypedLen = 0;
    }

    // A guard: a word of full length that is not the word starts again.
    if (!p_.Typed.isEmpty() && p_.Typed.size() >= p_.TargetWord.size()) {
        PlaySoundFile(wrongSound(clicked));
        p_.Typed.clear();
        p_.TypedLen = 0;
        strip_->clear();
    }
}
