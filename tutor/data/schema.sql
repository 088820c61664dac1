-- The tutor's database, data.mdb. Plain SQLite: the sqlite3 tool reads and writes it.
-- Text compares without regard to case (NOCASE here; the tutor also folds non-ASCII).
-- Counter keys are AUTOINCREMENT: an id is never given twice, even after a delete.

PRAGMA user_version = 1;

CREATE TABLE Pupils (
    Pupil_ID  INTEGER PRIMARY KEY AUTOINCREMENT,
    PupilName TEXT NOT NULL COLLATE NOCASE
);

CREATE TABLE templates (
    Template_id       INTEGER PRIMARY KEY,
    GameNumber        INTEGER NOT NULL,
    GameName          TEXT NOT NULL COLLATE NOCASE,
    Panels            INTEGER,          -- drag tiles minus 1
    dragtype          TEXT COLLATE NOCASE, -- picture-style folder of the tiles
    droptype          TEXT COLLATE NOCASE, -- picture-style folder of the keys
    backgroundletters INTEGER,          -- yes/no: the keys have pictures
    background        INTEGER,          -- yes/no: the keys show the pic fields
    Split             INTEGER,          -- yes/no: right-hand keys have their own style
    pic1 TEXT, pic2 TEXT, pic3 TEXT, pic4 TEXT, pic5 TEXT, pic6 TEXT,
    pic7 TEXT, pic8 TEXT, pic9 TEXT, pic10 TEXT, pic11 TEXT, pic12 TEXT,
    pic13 TEXT, pic14 TEXT, pic15 TEXT, pic16 TEXT, pic17 TEXT, pic18 TEXT,
    pic19 TEXT, pic20 TEXT, pic21 TEXT, pic22 TEXT, pic23 TEXT, pic24 TEXT,
    pic25 TEXT, pic26 TEXT, pic27 TEXT, pic28 TEXT, pic29 TEXT, pic30 TEXT,
    pic31 TEXT, pic32 TEXT, pic33 TEXT, pic34 TEXT, pic35 TEXT, pic36 TEXT
);

CREATE TABLE Hall_of_Fame (
    Result_id  INTEGER PRIMARY KEY AUTOINCREMENT,
    Pupil_id   INTEGER NOT NULL,
    TimeTaken  TEXT,     -- m:ss
    TheDate    TEXT,     -- YYYY-MM-DD
    TimeLimit  INTEGER NOT NULL, -- seconds; 0 for a typing test
    Points     INTEGER,  -- percent of the time left; seconds taken when TimeLimit is 0
    GameID     INTEGER NOT NULL, -- Template_id
    timeplayed TEXT,     -- HH:MM:SS
    -- Ranking within one game and limit: more points first, but fewer seconds
    -- first for a typing test.
    Rank INTEGER GENERATED ALWAYS AS (CASE WHEN TimeLimit = 0 THEN Points ELSE -Points END) VIRTUAL
);

-- The hall of fame reads the top ten of one game and limit.
CREATE INDEX Hall_of_Fame_ranking ON Hall_of_Fame (GameID, TimeLimit, Rank, Result_id);

-- Every row is a right answer when typed. Only the rows marked common (1) are drawn:
-- the word a round shows and the rhymes it asks for come from them, so a round never
-- needs a rarer word (0), which is still accepted.
CREATE TABLE Words_Keystage1 (
    word   TEXT NOT NULL COLLATE NOCASE,
    id     INTEGER NOT NULL, -- rhyme group
    "end"  TEXT NOT NULL COLLATE NOCASE,
    common INTEGER NOT NULL DEFAULT 1 -- yes/no: may be shown or needed
);
CREATE TABLE Words_Keystage2 (
    word   TEXT NOT NULL COLLATE NOCASE,
    id     INTEGER NOT NULL,
    "end"  TEXT NOT NULL COLLATE NOCASE,
    common INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX Words_Keystage1_word ON Words_Keystage1 (word);
CREATE INDEX Words_Keystage2_word ON Words_Keystage2 (word);

CREATE TABLE Sentences_Keystage1 (
    sen_id    INTEGER PRIMARY KEY AUTOINCREMENT,
    Sen       TEXT NOT NULL,
    Verb      TEXT NOT NULL,
    noun      TEXT NOT NULL,
    adjective TEXT NOT NULL
);
CREATE TABLE Sentences_Keystage2 (
    sen_id    INTEGER PRIMARY KEY AUTOINCREMENT,
    Sen       TEXT NOT NULL,
    Verb      TEXT NOT NULL,
    noun      TEXT NOT NULL,
    adjective TEXT NOT NULL
);

-- The chooser's names; its first row is the name shown after a fresh start.
CREATE VIEW SortedPupils AS
    SELECT PupilName AS Pupilname, Pupil_ID FROM Pupils ORDER BY PupilName COLLATE NOCASE, Pupil_ID;

-- The game list, in its order.
CREATE VIEW sortedgames AS
    SELECT GameNumber, GameName AS gamename, Template_id FROM templates ORDER BY GameNumber, Template_id;

-- Every result, best first within each game and time limit.
CREATE VIEW besttimes AS
    SELECT GameID, TimeLimit AS timelimit, Pupil_id, TimeTaken, Points, TheDate, timeplayed, Result_id
    FROM Hall_of_Fame ORDER BY GameID, TimeLimit, Rank, Result_id;
