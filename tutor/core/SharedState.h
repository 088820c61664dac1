#pragma once

#include <QList>
#include <QString>
#include <array>

// Everything the tutor's windows and rules share for the life of the process.
// Nothing here is saved: every start begins from these start values.
// Numbers are plain ints (the old 16-bit counters overflowed), flags are bools.
struct SharedState {
    int TemplateID = 0;   // game type of the game being played: selects every rule
    int ElapsedSecs = 0;  // seconds since Start, or the typing test's seconds
    int TimeLimit = 0;    // seconds allowed; 0 means untimed
    int PupilID = 0;      // Pupil_ID of the current pupil; 0 means none
    bool SoundOn = false; // effects and letter sounds are played (on after start-up)
    bool PhonicsOn = false; // letter sounds replace some effects (on after start-up)
    bool KeysLive = false; // typed keys are judged only while this is set (Start)

    std::array<QString, 37> Letters{}; // character of each key index; empty = dealt
    std::array<int, 16> Rhand{};       // key indexes of the right hand
    int PanelCount = 0;                // the first deal fills tiles 0..PanelCount
    QString DragType;                  // picture-style folder of the tiles
    int KeysDealt = 0;                 // letters dealt to tiles; 36 = none left
    int KeysPlaced = 0;                // keys placed; 36 completes the keyboard

    // Word games.
    QString Typed;
    int TypedLen = 0;
    QString TargetWord;
    QString WordTable;
    int WordsToFind = 0;
    int RoundNo = 0;
    int UsedCount = 0;
    std::array<QString, 51> UsedLetters{};
    std::array<int, 9> GroupIds{};
    int SentenceNo = 0;
    QList<int> SentencesShown; // rows of the sentence table shown in this game
    std::array<QString, 27> PicWords{};
    int PicIndex = 0;
};

// The one instance. Tests reset it with `state() = SharedState{}`.
SharedState& state();
