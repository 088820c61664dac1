#include "games/FirstLetterGame.h"

#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/frmPictureCard.h"
#include "forms/frmSimpleKeyBoard.h"
#include "games/GameEnd.h"
#include "platform/Pictures.h"
#include "platform/Sound.h"
#include "widgets/KeyBox.h"

namespace {

constexpr int CardsInAGame = 26;

// The letter as it came: in the case typed, or a clicked key's capital.
QString letterSound(const QString& letter) {
    return QStringLiteral("\\Phonics\\Lower_Case\\") + letter + QStringLiteral(".wav");
}

KeyBox* keyOf(frmSimpleKeyBoard* kb, const QString& letter) {
    for (int i = 1; i <= 36; ++i)
        if (kb->Keys(i)->tag().compare(letter, Qt::CaseInsensitive) == 0) return kb->Keys(i);
    return nullptr;
}

} // namespace

void FirstLetterGame::typedKey(const QString& character) {
    judge(character, nullptr);
}

void FirstLetterGame::clickedKey(int keyIndex) {
    if (frmSimpleKeyBoard* kb = forms().ifLoaded<frmSimpleKeyBoard>())
        judge(kb->Keys(keyIndex)->tag(), kb->Keys(keyIndex));
}

void FirstLetterGame::judge(const QString& letter, KeyBox* clicked) {
    frmSimpleKeyBoard* kb = forms().ifLoaded<frmSimpleKeyBoard>();
    frmPictureCard* card = forms().ifLoaded<frmPictureCard>();
    if (!kb || !card) return; // the game has ended
    auto& s = state();

    // Wrong: the same card stays. A wrong click is heard only without phonics.
    if (letter.compare(card->picTag(), Qt::CaseInsensitive) != 0) {
        if (!clicked)
            PlaySoundFile(QStringLiteral("donkey.au"));
        else if (!s.PhonicsOn)
            PlaySoundFile(QStringLiteral("Donkey.au"));
        return;
    }

    if (s.PhonicsOn) PlaySoundFile(letterSound(letter));
    // A letter's key: a right typed letter always has one.
    if (KeyBox* key = clicked ? clicked : keyOf(kb, letter)) {
        const QString shown = clicked ? card->picTag() : key->tag();
        key->setPicture(
            Pictures::load(QStringLiteral("KeyPictures\\Simple\\Lower\\") + shown + ".bmp"));
    }
    ++s.RoundNo;
    if (!s.PhonicsOn)
        PlaySoundFile(clicked ? QStringLiteral("Magic.au") : QStringLiteral("magic.au"));
    if (s.RoundNo == CardsInAGame) {
        EndGame();
        return;
    }
    card->setPicTag(card->DealCard().left(1));
}
