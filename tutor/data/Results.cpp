/*
 * Writes one Hall_of_Fame row per finished game and reads ranked rows back from besttimes, both
 * through DB(), with the write inside a transaction.
 */
#include "data/Results.h"

#include "data/Database.h"
#include "data/Statement.h"

namespace Results {

// No ORDER BY of our own: the view's order is the ranking and carries over.
const QString BestQuery =
    QStringLiteral("SELECT Pupil_id, TimeTaken, Points, TheDate FROM besttimes "
                   "WHERE GameID = ?1 AND timelimit = ?2 LIMIT ?3");

void save(const Result& r) {
    DB().transaction([&] {
        DB().exec(
            QStringLiteral("INSERT INTO Hall_of_Fame (Pupil_id, TimeTaken, TheDate, TimeLimit, "
                           "Points, GameID, timeplayed) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {r.pupilId, r.timeTaken, r.played.date().toString(Qt::ISODate), r.timeLimit, r.points,
             r.gameId, r.played.time().toString(QStringLiteral("HH:mm:ss"))});
    });
}

QVector<Ranked> best(int gameId, int timeLimit, int count) {
    QVector<Ranked> rows;
    Statement st(DB(), BestQuery, {gameId, timeLimit, count});
    while (st.step())
        rows.push_back({st.value(0).toInt(), st.value(1), st.value(2), st.value(3)});
    return rows;
}

} // namespace Results
