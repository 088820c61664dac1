#include "games/AnswerDispatch.h"

#include "core/SharedState.h"
#include "forms/TutorApplication.h"
#include "games/BuildKeyboardGame.h"
#include "games/GameTypes.h"

namespace {

// Only the 62 letters and digits of the keyboard's keys count as answers.
bool isKeyCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

const GameRule& currentRule() {
    return gameType(state().TemplateID).rule;
}

} // namespace

void CheckKey(const QString& typed) {
    if (typed.isEmpty() || !isKeyCharacter(typed.front())) return;
    if (!state().KeysLive) return; // nothing counts before Start
    if (auto typedRule = currentRule().typed) databaseStep([&] { typedRule(typed.first(1)); });
}

void CheckTypedText(const QString& text) {
    for (QChar c : text)
        CheckKey(QString(c));
}

// Keys are disabled until Start, so a click needs no further test.
void ClickKey(int keyIndex) {
    if (auto clickedRule = currentRule().clicked) databaseStep([&] { clickedRule(keyIndex); });
}

void DropTile(int tile, int keyIndex) {
    databaseStep([&] { BuildKeyboardGame::tileDropped(tile, keyIndex); });
}
