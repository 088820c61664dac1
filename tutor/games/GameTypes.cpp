/*
 * Maps each template id to its game type through one table of rows, and answers every per-id
 * question from that table. rowOf finds an id's row, and gameType, clearsSideWindows and the text
 * lookups all go through it, so an id without a row falls back to NoGame, to false, or to the
 * lookup's default text. makeRule switches on the kind of the row's type to build the rule the
 * keyboard window owns. Template rows hold their game type by reference to these static rows, so
 * the GameType a caller gets lives as long as the program.
 */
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
// No side windows: the build games show only the keyboard and the stopwatch.
const GameType BuildByTyping{GameKind::BuildByTyping, {}};
const GameType BuildByDragging{GameKind::BuildByDragging, {}};
// Order matters: the keyboard window shows these in turn, Word before WordsFound, and unloads them
// in the same order.
const GameType Rhymes{GameKind::Rhymes, {W::Word, W::WordsFound}};
const GameType SpellPictureWord{GameKind::SpellPictureWord, {W::PictureCard, W::WordsFound}};
const GameType FirstLetter{GameKind::FirstLetter, {W::PictureCard}};
const GameType WordType{GameKind::WordType, {W::Sentence, W::WordsFound}};
const GameType TypingTest{GameKind::TypingTest, {}};

// The template ids, one row each.
struct TemplateRow {
    int id;
    const GameType& type;
    // Set as the third value of a positional row such as {7, BuildByTyping, true}; rows that name
    // a table use designated initializers instead.
    bool clearsSideWindows = false;
    const char* wordTable = nullptr;       // the rhyme games' words
    const char* sentenceTable = nullptr;   // the word-type games' sentences
    const char* keyPictureStyle = nullptr; // the typing test's key pictures
    const char* fixedTitle = nullptr;
};
// Ids need not be contiguous or sorted, as rows are found by value; 111 stands apart from 1..30.
const TemplateRow Templates[] = {
    {.id = 1, .type = Rhymes, .wordTable = "Words_Keystage2"},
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
    {.id = 14, .type = Rhymes, .wordTable = "Words_Keystage1"},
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
    {.id = 25, .type = WordType, .sentenceTable = "Sentences_Keystage1"},
    {26, FirstLetter},
    {.id = 27, .type = TypingTest, .keyPictureStyle = "lower"},
    {.id = 28, .type = TypingTest, .keyPictureStyle = "upper"},
    {.id = 29, .type = WordType, .sentenceTable = "Sentences_Keystage2"},
    {30, BuildByTyping, true},
    // Results of the typing test kept under an id of their own.
    {.id = 111, .type = TypingTest, .keyPictureStyle = "upper", .fixedTitle = "Typing Test"},
};

const TemplateRow* rowOf(int templateId) {
    // A linear search from the top, so if two rows had one id, the first would win.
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
    // An id such as 999 finds no row and gets NoGame, of kind None.
    return row ? row->type : NoGame;
}

std::unique_ptr<GameRule> makeRule(int templateId, KeyboardView& keyboard) {
    switch (gameType(templateId).kind) {
    case GameKind::Rhymes:
        return std::make_unique<RhymeGame>(keyboard, rhymeWordTable(templateId));
    case GameKind::SpellPictureWord:
        return std::make_unique<SpellPictureGame>(keyboard);
    case GameKind::FirstLetter:
        return std::make_unique<FirstLetterGame>(keyboard);
    case GameKind::WordType:
        return std::make_unique<WordTypeGame>(keyboard, sentenceTable(templateId));
    case GameKind::BuildByTyping:
        return std::make_unique<BuildKeyboardGame>(keyboard, true);
    // Reached by None, BuildByDragging and TypingTest alike, so an id with no row still gets a
    // build rule whose typed keys place nothing.
    default:
        return std::make_unique<BuildKeyboardGame>(keyboard, false);
    }
}

bool clearsSideWindows(int templateId) {
    const TemplateRow* row = rowOf(templateId);
    return row && row->clearsSideWindows;
}

namespace {
// A text field of the row, or `absent` for an id without the field or without a row.
QString textOf(int templateId, const char* TemplateRow::*field, const char* absent = "") {
    const TemplateRow* row = rowOf(templateId);
    // The field is read through the member pointer; a missing row and a null field both give
    // `absent`.
    return QString::fromLatin1(row && row->*field ? row->*field : absent);
}
} // namespace

QString fixedTableTitle(int templateId) {
    return textOf(templateId, &TemplateRow::fixedTitle);
}

QString rhymeWordTable(int templateId) {
    return textOf(templateId, &TemplateRow::wordTable);
}

QString sentenceTable(int templateId) {
    return textOf(templateId, &TemplateRow::sentenceTable);
}

QString keyPictureStyle(int templateId) {
    // Only ids 27, 28 and 111 set a style; every other id reads "upper".
    return textOf(templateId, &TemplateRow::keyPictureStyle, "upper");
}
