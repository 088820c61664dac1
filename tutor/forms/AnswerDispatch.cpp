#include "forms/AnswerDispatch.h"

#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/TutorApplication.h"
#include "forms/frmSimpleKeyBoard.h"
#include "games/GameRule.h"

namespace {

// Only the 62 letters and digits of the keyboard's keys count as answers.
bool isKeyCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

// The rule of the game under way; none once its keyboard has gone.
GameRule* liveRule() {
    auto* keyboard = forms().ifLoaded<frmSimpleKeyBoard>();
    return keyboard ? keyboard->rule() : nullptr;
}

} // namespace

void CheckKey(const QString& typed) {
    if (typed.isEmpty() || !isKeyCharacter(typed.front())) return;
    if (!state().KeysLive) return; // nothing counts before Start
    if (GameRule* rule = liveRule()) databaseStep([&] { rule->typedKey(typed.first(1)); });
}

void CheckTypedText(const QString& text) {
    for (QChar c : text)
        CheckKey(QString(c));
}

// Keys are disabled until Start, so a click needs no further test.
void ClickKey(int keyIndex) {
    if (GameRule* rule = liveRule()) databaseStep([&] { rule->clickedKey(keyIndex); });
}

void DropTile(int tile, int keyIndex) {
    if (GameRule* rule = liveRule()) databaseStep([&] { rule->tileDropped(tile, keyIndex); });
}
