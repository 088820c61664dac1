#pragma once

#include <QString>
#include <memory>
#include <vector>

class GameRule;
class KeyboardView;

// The windows a game opens beside the pupil chooser and the game list: the keyboard,
// the stopwatch and the side windows of the word and picture games. Only their names:
// the windows' side (forms/GameWindows.h) shows and unloads them.
enum class GameWindow { Keyboard, Stopwatch, Word, WordsFound, PictureCard, Sentence };
using GameWindows = std::vector<GameWindow>;

// What each template id is: the kind of game, the rule that judges its answers, the
// side windows it opens and the tables and pictures it uses. Every screen and rule
// asks here, and no other place compares template ids; adding a game type is a row
// and its rule.
enum class GameKind {
    None,            // no rule: answers are ignored
    BuildByTyping,   // build the keyboard: type the first tile's letter, or drag
    BuildByDragging, // build the keyboard by dragging tiles only
    Rhymes,
    SpellPictureWord,
    FirstLetter,
    WordType,
    TypingTest, // runs in its own window, not on the keyboard
};

struct GameType {
    GameKind kind = GameKind::None;
    // Shown by the keyboard window after the stopwatch, in this order; its Close and
    // the game's end unload them in the same order.
    GameWindows sideWindows;

    bool wordGame() const; // no tiles: the answers are words, letters or a card
    bool typingTest() const { return kind == GameKind::TypingTest; }
};

// The type of a template id; an id with no row is of no kind and deals tiles.
const GameType& gameType(int templateId);

// The rule of a game of this template, made as its keyboard loads: the word games'
// rules, and for every other keyboard game the build rule (typed keys place tiles
// only in the typed build games; tiles are dragged in all of them).
std::unique_ptr<GameRule> makeRule(int templateId, KeyboardView& keyboard);

// Build games whose keyboard makes sure no side window is left loaded as it opens.
bool clearsSideWindows(int templateId);

// The hall of fame's title for a table that no game of the list names, or empty.
QString fixedTableTitle(int templateId);

// The table a rhyme game takes its words from, or empty for any other id.
QString rhymeWordTable(int templateId);
// The table a word-type game takes its sentences from, or empty for any other id.
QString sentenceTable(int templateId);
// The folder of the typing test's key pictures: "lower" or "upper".
QString keyPictureStyle(int templateId);
