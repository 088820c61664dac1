#include "games/SpellPictureGame.h"

#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/frmPictureCard.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmWordsUsed.h"
#include "games/GameEnd.h"
#include "platform/Pictures.h"
#include "platform/Sound.h"
#include "widgets/KeyBox.h"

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

// After a typed word, the key of the word's first letter.
KeyBox* keyOfFirstLetter(frmSimpleKeyBoard* kb) {
    const QString first = state().TargetWord.left(1);
    for (int i = 1; i <= 36; ++i)
        if (kb->Keys(i)->tag().compare(first, Qt::CaseInsensitive) == 0) return kb->Keys(i);
    return nullptr;
}

void markKey(KeyBox* key) {
    if (!key) return;
    key->setPicture(
        Pictures::load(QStringLiteral("KeyPictures\\Simple\\Lower\\") + key->tag() + ".bmp"));
}

} // namespace

void SpellPictureGame::typedKey(const QString& character) {
    judge(character, nullptr);
}

void SpellPictureGame::clickedKey(int keyIndex) {
    if (frmSimpleKeyBoard* kb = forms().ifLoaded<frmSimpleKeyBoard>())
        judge(kb->Keys(keyIndex)->tag(), kb->Keys(keyIndex));
}

void SpellPictureGame::judge(const QString& letter, KeyBox* clicked) {
    frmSimpleKeyBoard* kb = forms().ifLoaded<frmSimpleKeyBoard>();
    frmPictureCard* card = forms().ifLoaded<frmPictureCard>();
    frmWordsUsed* strip = forms().ifLoaded<frmWordsUsed>();
    if (!kb || !card || !strip) return; // the game has ended
    auto& s = state();

    // The letter goes on the word, and shows in the strip as given.
    s.Typed += letter.toUpper();
    ++s.TypedLen;
    strip->append(letter);
    strip->refresh();

    // Not how the word goes on: refused, and the strip keeps the letters still right.
    if (s.TargetWord.left(s.TypedLen).toUpper() != s.Typed) {
        PlaySoundFile(wrongSound(clicked));
        --s.TypedLen;
        s.Typed.truncate(s.TypedLen);
        strip->replace(s.Typed);
        strip->refresh();
    }

    if (s.Typed.compare(s.TargetWord, Qt::CaseInsensitive) == 0) {
        markKey(clicked ? clicked : keyOfFirstLetter(kb));
        PlaySoundFile(rightSound(clicked));
        strip->clear();
        if (++s.RoundNo == WordsInAGame) {
            EndGame();
            return;
        }
        s.TargetWord = card->DealCard();
        s.Typed.clear();
        s.TypedLen = 0;
    }

    // A guard: a word of full length that is not the word starts again.
    if (!s.Typed.isEmpty() && s.Typed.size() >= s.TargetWord.size()) {
        PlaySoundFile(wrongSound(clicked));
        s.Typed.clear();
        s.TypedLen = 0;
        strip->clear();
    }
}
