#include "games/AnswerDispatch.h"

#include "core/SharedState.h"
#include "games/BuildKeyboardGame.h"

namespace {

// A game's rule, with one entry per kind of answer. An empty entry ignores that
// kind of answer.
struct GameRule {
    void (*typed)(const QString& character) = nullptr;
    void (*clicked)(int keyIndex) = nullptr;
};

// The rules of the game types. A game's rule is plugged in on its own line here.
constexpr GameRule NoRule{};
constexpr GameRule Rhymes{};               // 1, 14
constexpr GameRule SpellPictureWord{};     // 13
constexpr GameRule WordTypeInSentence{};   // 25, 29
constexpr GameRule FirstLetterOfPicture{}; // 26
// A click places nothing in the build games: tiles are dragged or typed.
constexpr GameRule BuildByTyping{&BuildKeyboardGame::typedKey, nullptr};

const GameRule& ruleFor(int templateId) {
    switch (templateId) {
    case 1:
    case 14:
        return Rhymes;
    case 13:
        return SpellPictureWord;
    case 25:
    case 29:
        return WordTypeInSentence;
    case 26:
        return FirstLetterOfPicture;
    case 7:
    case 8:
    case 10:
    case 11:
    case 12:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 30:
        return BuildByTyping;
    default: // 2 to 6, 9 and 24 are built by dragging alone; 27 and 28 are typing tests
        return NoRule;
    }
}

// Only the 62 letters and digits of the keyboard's keys count as answers.
bool isKeyCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

} // namespace

void CheckKey(const QString& typed) {
    if (typed.isEmpty() || !isKeyCharacter(typed.front())) return;
    if (!state().KeysLive) return; // nothing counts before Start
    if (auto typedRule = ruleFor(state().TemplateID).typed) typedRule(typed.first(1));
}

void CheckTypedText(const QString& text) {
    for (QChar c : text) CheckKey(QString(c));
}

// Keys are disabled until Start, so a click needs no further test.
void ClickKey(int keyIndex) {
    if (auto clickedRule = ruleFor(state().TemplateID).clicked) clickedRule(keyIndex);
}
