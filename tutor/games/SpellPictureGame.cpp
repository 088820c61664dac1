#include "games/SpellPictureGame.h"

#include "core/SharedState.h"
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

SpellPictureGame::SpellPictureGame(KeyboardView& keyboard) : keyboard_(keyboard) {
    state().Typed.clear();
}

void SpellPictureGame::start(const SideViews& views) {
    card_ = views.card;
    strip_ = views.strip;
    if (!card_) return; // no card to spell
    auto& s = state();
    s.TypedLen = 0;
    s.Typed.clear(); // the word starts with nothing typed, whatever the last game left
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
    auto& s = state();

    // The letter goes on the word, and shows in the strip as given.
    s.Typed += letter.toUpper();
    ++s.TypedLen;
    strip_->append(letter);
    strip_->refresh();

    // Not how the word goes on: refused, and the strip keeps the letters still right.
    if (p_.TargetWord.left(s.TypedLen).toUpper() != s.Typed) {
        PlaySoundFile(wrongSound(clicked));
        --s.TypedLen;
        s.Typed.truncate(s.TypedLen);
        strip_->replace(s.Typed);
        strip_->refresh();
    }

    if (s.Typed.compare(p_.TargetWord, Qt::CaseInsensitive) == 0) {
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
        s.Typed.clear();
        s.TypedLen = 0;
    }

    // A guard: a word of full length that is not the word starts again.
    if (!s.Typed.isEmpty() && s.Typed.size() >= p_.TargetWord.size()) {
        PlaySoundFile(wrongSound(clicked));
        s.Typed.clear();
        s.TypedLen = 0;
        strip_->clear();
    }
}
