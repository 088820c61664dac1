#pragma once

#include <QString>

// How a finished game is scored: the time taken as text and the points.
namespace Scoring {

// Minutes and two-digit seconds, "m:ss"; minutes never roll over into hours
// (3600 s reads "60:00").
QString timeText(int seconds);

// A timed game scores the share of its limit left, in percent, truncated toward
// zero (negative once the limit is passed). An untimed game (limit 0) scores the
// seconds taken.
int points(int seconds, int timeLimit);

} // namespace Scoring
