#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

// The results of finished games: the table Hall_of_Fame, read back ranked
// through the view besttimes.
namespace Results {

// One finished game, as the score window saves it.
struct Result {
    int pupilId = 0;
    QString timeTaken; // "m:ss", as shown
    QDateTime played;  // stored as the date (TheDate) and the time of day (timeplayed)
    int timeLimit = 0; // 0 for an untimed typing test
    int points = 0;
    int gameId = 0; // the game's Template_id
};

// Adds the result as one row in one transaction: all of it or nothing.
// Throws DbError when the row cannot be written (locked, read-only, full).
void save(const Result& result);

// One ranked row of a game's table, fields as stored (Null stays Null).
struct Ranked {
    int pupilId = 0;
    QVariant timeTaken;
    QVariant points;
    QVariant theDate; // "YYYY-MM-DD" text, or Null
};

// The first `count` rows of besttimes for this game and time limit, best first.
QVector<Ranked> best(int gameId, int timeLimit, int count = 10);

// The query behind best(), with its three parameters (game, limit, count); it
// walks the index Hall_of_Fame_ranking, so its cost does not grow with the table.
extern const QString BestQuery;

} // namespace Results
