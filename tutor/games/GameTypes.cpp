#include "games/GameTypes.h"

#include "games/BuildKeyboardGame.h"
#include "games/FirstLetterGame.h"
#include "games/RhymeGame.h"
#include "games/SpellPictureGame.h"
#include "games/WordTypeGame.h"

#include <algorithm>
#include <iterator>

namespace {

using W = GameWindow;

// The game types, one row each.
const GameType NoGame{};
const GameType BuildByTyping{GameKind::BuildByTyping, {&BuildKeyboardGame::typedKey, nullptr}, {}};
const GameType BuildByDragging{GameKind::BuildByDragging, {}, {}};
const GameType Rhymes{
    GameKind::Rhymes, {&RhymeGame::typedKey, &RhymeGame::clickedKey}, {W::Word, W::WordsFound}};
const GameType SpellPictureWord{GameKind::SpellPictureWord,
                                {&SpellPictureGame::typedKey, &SpellPictureGame::clickedKey},
                                {W::PictureCard, W::WordsFound}};
const GameType FirstLetter{GameKind::FirstLetter,
                           {&FirstLetterGame::typedKey, &FirstLetterGame::clickedKey},
                           {W::PictureCard}};
const GameType WordType{GameKind::WordType,
                        {&WordTypeGame::typedKey, &WordTypeGame::clickedKey},
                        {W::Sentence, W::WordsFound}};
const GameType TypingTest{GameKind::TypingTest, {}, {}};

// The template ids, one row each.
struct TemplateRow {
    int id;
    const GameType& type;
    bool clearsSideWindows = false;
    const char* fixedTitle = nullptr;
};
const TemplateRow Templates[] = {
    {1, Rhymes},
    {2, BuildByDragging},
    {3, BuildByDragging},
    {4, BuildByDragging},
    {5, BuildByDragging},
    {6, BuildByDragging},
    {7, BuildByTyping, true},
    {8, BuildByTyping},
    {9, BuildByDragging},
    {10, BuildByTyping, true},
    {11, BuildByTyping, true},
    {12, BuildByTyping, true},
    {13, SpellPictureWord},
    {14, Rhymes},
    {15, BuildByTyping, true},
    {16, BuildByTyping},
    {17, BuildByTyping},
    {18, BuildByTyping, true},
    {19, BuildByTyping, true},
    {20, BuildByTyping, true},
    {21, BuildByTyping, true},
    {22, BuildByTyping, true},
    {23, BuildByTyping, true},
    {24, BuildByDragging},
    {25, WordType},
    {26, FirstLetter},
    {27, TypingTest},
    {28, TypingTest},
    {29, WordType},
    {30, BuildByTyping, true},
    // Results of the typing test kept under an id of their own.
    {111, TypingTest, false, "Typing Test"},
};

const TemplateRow* rowOf(int templateId) {
    const auto it = std::find_if(std::begin(Templates), std::end(Templates),
                                 [templateId](const TemplateRow& r) { return r.id == templateId; });
    return it == std::end(Templates) ? nullptr : &*it;
}

} // namespace

bool GameType::wordGame() const {
    switch (kind) {
    case GameKind::Rhymes:
    case GameKind::SpellPictureWord:
    case GameKind::FirstLetter:
    case GameKind::WordType:
        return true;
    default:
        return false;
    }
}

const GameType& gameType(int templateId) {
    const TemplateRow* row = rowOf(templateId);
    return row ? row->type : NoGame;
}

bool clearsSideWindows(int templateId) {
    const TemplateRow* row = rowOf(templateId);
    return row && row->clearsSideWindows;
}

QString fixedTableTitle(int templateId) {
    const TemplateRow* row = rowOf(templateId);
    return row && row->fixedTitle ? QString::fromLatin1(row->fixedTitle) : QString();
}
