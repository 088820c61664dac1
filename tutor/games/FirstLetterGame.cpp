#include "games/FirstLetterGame.h"

#include "core/SharedState.h"
#include "platform/Sound.h"

namespace {

constexpr int CardsInAGame = 26;

// The letter as it came: in the case typed, or a clicked key's capital.
QString letterSound(const QString& letter) {
    return QStringLiteral("\\Phonics\\Lower_Case\\") + letter + QStringLiteral(".wav");
}

// The key of a letter, in either case; 0 for none.
int keyOf(const KeyboardView& keyboard, const QString& letter) {
    for (int i = 1; i <= 36; ++i)
        if (keyboard.keyLetter(i).compare(letter, Qt::CaseInsensitive) == 0) return i;
    return 0;
}

} // namespace

FirstLetterGame::FirstLetterGame(KeyboardView& keyboard) : keyboard_(keyboard) {}

void FirstLetterGame::start(const SideViews& views) {
    card_ = views.card;
    if (!card_) return; // no card to name
    p_.PicTag = p_.cards.DealCard(*card_).left(1).toUpper();
}

void FirstLetterGame::typedKey(const QString& character) {
    judge(character, 0);
}

void FirstLetterGame::clickedKey(int keyIndex) {
    judge(keyboard_.keyLetter(keyIndex), keyIndex);
}

void FirstLetterGame::judge(const QString& letter, int clickedKey) {
    if (!card_) return; // no card on show
    const bool clicked = clickedKey != 0;
    const bool phonics = state().PhonicsOn;

    // Wrong: the same card stays. A wrong click is heard only without phonics.
    if (letter.compare(p_.PicTag, Qt::CaseInsensitive) != 0) {
        if (!clicked)
            PlaySoundFile(QStringLiteral("donkey.au"));
        else if (!phonics)
            PlaySoundFile(QStringLiteral("Donkey.au"));
        return;
    }

    if (phonics) PlaySoundFile(letterSound(letter));
    // A letter's key: a right typed letter always has one.
    if (const int key = clicked ? clickedKey : keyOf(keyboard_, letter)) keyboard_.markKey(key);
    ++p_.RoundNo;
    if (!phonics) PlaySoundFile(clicked ? QStringLiteral("Magic.au") : QStringLiteral("magic.au"));
    if (p_.RoundNo == CardsInAGame) {
        keyboard_.endGame();
        return;
    }
    p_.PicTag = p_.cards.DealCard(*card_).left(1);
}
