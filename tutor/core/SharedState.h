#pragma once

// What the tutor's windows share along the way from the pupil chooser through a game
// to its score, for the life of the process. Each game's own state lives in its rule.
// Nothing here is saved: every start begins from these start values.
// Numbers are plain ints (the old 16-bit counters overflowed), flags are bools.
struct SharedState {
    int TemplateID = 0;     // game type of the game being played: selects every rule
    int ElapsedSecs = 0;    // seconds since Start, or the typing test's seconds
    int TimeLimit = 0;      // seconds allowed; 0 means untimed
    int PupilID = 0;        // Pupil_ID of the current pupil; 0 means none
    bool SoundOn = false;   // effects and letter sounds are played (on after start-up)
    bool PhonicsOn = false; // letter sounds replace some effects (on after start-up)
    bool KeysLive = false;  // typed keys are judged only while this is set (Start)
};

// The one instance. Tests reset it with `state() = SharedState{}`.
SharedState& state();
