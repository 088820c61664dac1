#include "games/BuildKeyboardGame.h"

#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/frmSimpleKeyBoard.h"
#include "games/GameEnd.h"
#include "platform/Sound.h"
#include "platform/WindowStyle.h"
#include "widgets/KeyBox.h"
#include "widgets/OutlineBox.h"

using WindowStyle::twips;

namespace {

frmSimpleKeyBoard* keyboard() {
    return forms().ifLoaded<frmSimpleKeyBoard>();
}

// Tags are upper case, so the file asked for is, say, B.wav.
QString letterSound(const QString& tag) {
    return QStringLiteral("\\Phonics\\Lower_Case\\") + tag + QStringLiteral(".wav");
}

// The frame sits 2 twips up and left of the box and is larger than it: the box
// stays in front, so the strip beyond its right and bottom edges shows. That strip
// lies over the neighbouring keys, so the frame goes in front of them, and the box
// it frames in front of the frame.
void frameAround(frmSimpleKeyBoard* kb, QWidget* box) {
    kb->PanBorder()->setGeometry(
        QRect(box->pos() - QPoint(twips(2), twips(2)), QSize(twips(735), twips(675))));
    kb->PanBorder()->raise();
    box->raise();
    kb->PanBorder()->show();
}

} // namespace

void BuildKeyboardGame::typedKey(const QString& character) {
    frmSimpleKeyBoard* kb = keyboard();
    if (!kb) return;
    KeyBox* tile = kb->DragKey(0);
    // Once the first tile is gone its tag still holds the letter just placed: typed
    // keys place nothing more, and the tiles still out are dragged.
    if (tile->isHidden()) return;

    const QString upper = character.toUpper();
    if (upper != tile->tag()) {
        if (!state().PhonicsOn) PlaySoundFile(QStringLiteral("Steely~1.au"));
        return;
    }
    if (state().PhonicsOn) PlaySoundFile(letterSound(tile->tag()));
    for (int i = 1; i <= 36; ++i)
        if (kb->Keys(i)->tag() == upper) kb->Keys(i)->setPicture(tile->picture());
    if (countPlacement(kb, 0)) return;
    if (!state().PhonicsOn) PlaySoundFile(QStringLiteral("Cling.au"));
}

void BuildKeyboardGame::tileDropped(int t, int keyIndex) {
    frmSimpleKeyBoard* kb = keyboard();
    if (!kb) return;
    KeyBox* tile = kb->DragKey(t);
    KeyBox* key = kb->Keys(keyIndex);
    kb->PanBorder()->hide();
    if (tile->tag() != key->tag()) {
        if (state().PhonicsOn) PlaySoundFile(QStringLiteral("Steely~1.au"));
        return; // the tile keeps its letter and its place
    }
    key->setPicture(tile->picture());
    if (countPlacement(kb, t)) return;
    PlaySoundFile(state().PhonicsOn ? letterSound(key->tag()) : QStringLiteral("Cling.au"));
}

// Counts a placed tile; the tile then takes a new letter, or goes when every
// letter is out. Returns true when this placement completed the keyboard.
bool BuildKeyboardGame::countPlacement(frmSimpleKeyBoard* kb, int t) {
    auto& s = state();
    if (++s.KeysPlaced == 36) {
        complete(kb, t);
        return true;
    }
    if (s.KeysDealt == 36)
        kb->DragKey(t)->hide();
    else
        kb->DealTile(t, 36); // "A" can come now
    return false;
}

void BuildKeyboardGame::complete(frmSimpleKeyBoard* kb, int t) {
    PlaySoundFile(QStringLiteral("Applause.wav"));
    kb->DragKey(t)->hide();
    EndGame();
}

void BuildKeyboardGame::tileHovered(int t) {
    if (frmSimpleKeyBoard* kb = keyboard()) frameAround(kb, kb->DragKey(t));
}

void BuildKeyboardGame::dragEnteredKey(int keyIndex) {
    if (frmSimpleKeyBoard* kb = keyboard()) frameAround(kb, kb->Keys(keyIndex));
}

void BuildKeyboardGame::dragLeftKey(int) {
    if (frmSimpleKeyBoard* kb = keyboard()) kb->PanBorder()->hide();
}
